#pragma once

#include "dialogs/DialogRunner.h"
#include "model/Clock.h"
#include "model/PackedDate.h"
#include "support/PlannerFixture.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

inline const PackedDate kDialogToday = MakeDate(2024, 5, 15); // a Wednesday

// A PlannerFixture for a dialog, with today fixed on kDialogToday: no
// scripted dialog and no fixed day is left behind.
class DialogFixture : public PlannerFixture
{
protected:
    void SetUp() override
    {
        Clock::SetToday(kDialogToday);
        PlannerFixture::SetUp();
    }
    void TearDown() override
    {
        DialogRunner::ClearScript();
        PlannerFixture::TearDown();
        Clock::SetToday(0);
    }

    bool Large() const { return GetParam(); }

    // The texts of the message boxes shown so far, and forgets them.
    QStringList TakeMessages()
    {
        QStringList texts;
        for (const ScriptedPrompts::Shown& shown : Prompts().messages)
            texts << shown.text;
        Prompts().messages.clear();
        return texts;
    }

    // Shows a dialog as the active window, so the focus moves as for the user.
    static void ShowActive(QWidget& dialog)
    {
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Delivers the posted reports, and the reports they post in turn.
    static void RunPosted()
    {
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
};

// Saves pictures of a dialog at its first size and at 240 x 320 into the
// folder named by ORBELIN_SHOT_DIR (the disabled screenshot tests; run them
// with --gtest_also_run_disabled_tests to look at a layout).
inline void SaveShots(QWidget& dialog, const QString& name, bool large)
{
    const QString folder = qEnvironmentVariable("ORBELIN_SHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "ORBELIN_SHOT_DIR names no folder";
    const QString screen = large ? QStringLiteral("large") : QStringLiteral("small");
    dialog.resize(dialog.sizeHint());
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(folder + u'/' + name + u'-' + screen + QStringLiteral("-default.png")));
    dialog.resize(240, 320);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(folder + u'/' + name + u'-' + screen + QStringLiteral("-240x320.png")));
}
