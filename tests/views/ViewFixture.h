/*
 * Gives the view tests a fixed day and screen class: ViewTestBase pins today to kTestToday, forces
 * the screen class from Large, and builds the PlannerObjects that tests reach through objects.
 * MainFrameTestBase and MainViewTest wipe settings and the data file, then show a CMainFrame or a
 * CMainView. Their TearDown turns off saving and destroys the window before ViewTestBase's
 * TearDown drops the objects that window was built on. RunPostedMessages delivers queued signal
 * calls, so start-up work done through them is finished before a test goes on.
 */
#pragma once

#include "model/CalendarStore.h"
#include "model/Clock.h"
#include "model/LanguageModule.h"
#include "model/TaskRecord.h"
#include "model/ViewState.h"
#include "platform/gui/ScreenClass.h"
#include "support/PlannerObjects.h"
#include "views/CMainFrame.h"
#include "views/CMainView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <memory>

inline const PackedDate kTestToday = MakeDate(2024, 5, 15);

// Fixes today and the screen class; undoes both afterwards.
class ViewTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clock and screen class are fixed before PlannerObjects is built, so it starts from that
        // day and class; TearDown undoes them in reverse order, and SetToday(0) is how the fixed
        // day is lifted.
        Clock::SetToday(kTestToday);
        ScreenClass::Force(Large());
        objects = std::make_unique<PlannerObjects>(Large());
    }
    void TearDown() override
    {
        objects.reset();
        ScreenClass::Reset();
        Clock::SetToday(0);
    }
    // A fixture can override this to run with the other screen class; the value feeds both Force
    // and PlannerObjects.
    virtual bool Large() const { return true; }

    // A task added to the store; returns its index.
    int AddTask(const QString& title, PackedDate date, int priority = kPriorityNormal, bool completed = false)
    {
        TaskRecord task;
        task.Title = title;
        task.Date = date;
        task.Priority = priority;
        task.Completed = completed ? 1 : 0;
        return objects->store.AddTask(task, true);
    }

    // No settings and no data file in the test's private folders.
    static void ForgetSettingsAndDataFile()
    {
        // Clears the user-scope settings under the program's organization and application names,
        // then deletes the default data file in the app data folder.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane Software"),
                  QStringLiteral("Orbelin Planner"))
            .clear();
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QFile::remove(folder + QStringLiteral("/Orbelin.vrx"));
    }

    std::unique_ptr<PlannerObjects> objects;
};

// Delivers every posted report (the queued signals).
inline void RunPostedMessages()
{
    // Only QEvent::MetaCall events are sent, the kind Qt posts for queued slot calls; other posted
    // events stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// The program's window after its start-up, at its first-start size; it
// writes nothing when it goes.
class MainFrameTestBase : public ViewTestBase
{
protected:
    void SetUp() override
    {
        ViewTestBase::SetUp();
        ForgetSettingsAndDataFile();
        // An empty path opens an untitled calendar.
        frame = std::make_unique<CMainFrame>(objects->context, QString());
        frame->show();
        RunPostedMessages();
    }
    void TearDown() override
    {
        if (frame)
            frame->SetPersistent(false);
        frame.reset();
        ViewTestBase::TearDown();
    }

    std::unique_ptr<CMainFrame> frame;
};

// A main view after its start-up, shown at 480 x 640.
class MainViewTest : public ViewTestBase
{
protected:
    void SetUp() override
    {
        ViewTestBase::SetUp();
        ForgetSettingsAndDataFile();
        // Font heights and CubeH are pinned, so the view's layout at 480 x 640 does not depend on
        // stored defaults.
        FontSettings fonts = objects->settings.Fonts();
        fonts.FontHCtrl = 20;
        fonts.FontHDateNum = 18;
        objects->settings.SetFonts(fonts);
        objects->settings.SetCubeH(30);
        view = std::make_unique<CMainView>(objects->context, QString());
        view->resize(480, 640);
        view->show();
        RunPostedMessages();
    }
    void TearDown() override
    {
        if (view)
            view->SetSaveOnClose(false);
        view.reset();
        ViewTestBase::TearDown();
    }

    ViewState& State() { return objects->view; }
    CalendarStore& Store() { return objects->store; }
    ScriptedPrompts& Prompts() { return objects->prompts; }
    // Runs id through the view's own OnCommand, with no frame involved, and returns its result.
    int Command(int id) { return view->OnCommand(id); }

    std::unique_ptr<CMainView> view;
};
