/*
 * Tests the five-page preferences sheet: its tabs and banner, OK writing every page's values into
 * Settings and Cancel writing none, the 0-64 check on the view page's numbers, and the data page's
 * actions that act at once. The fixture fixes today and a known date format, saves so
 * SettingsChanged starts false, and opens the sheet with a restore callback that counts its calls
 * and returns restoreSucceeds. Tests switch pages through the tab bar, as a user would, and read
 * prompts through the scripted message boxes.
 */
#include "dialogs/CMyPropertySheet.h"

#include "DialogFixture.h"
#include "support/KeepShownDateFormat.h"

#include "controls/CBtnColor.h"
#include "controls/CStaticClr.h"
#include "controls/CWndPopup.h"
#include "controls/CEditClr.h"
#include "dialogs/CPageContainer.h"
#include "dialogs/CPageData.h"
#include "dialogs/CPageGeneral.h"
#include "dialogs/CPagePrefColor.h"
#include "dialogs/CPagePrefFont.h"
#include "dialogs/CPageView.h"
#include "model/Clock.h"
#include "model/DateFormat.h"
#include "model/LanguageModule.h"
#include "model/TaskRecord.h"
#include "storage/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>

using namespace Qt::StringLiterals;

namespace {

class CMyPropertySheetTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        Clock::SetToday(MakeDate(2009, 3, 5));
        Settings().SetDateFormat(QStringLiteral("M/d/yyyy"));
        Settings().SetDateIncWeek(false);
        Settings().SetCubeH(30);
        // A fresh start would be saved once: what a test changes shows alone.
        Settings().SaveSettings(objects->view);
        // Opening happens after the settings are saved, so the pages load the fixed values.
        Open();
    }
    void TearDown() override
    {
        // The sheet goes first, while the settings, store and context it uses are still there; its
        // restore callback also points into this fixture.
        sheet.reset();
        Clock::SetToday(0);
        DialogFixture::TearDown();
    }

    ::Settings& Settings() { return objects->settings; }
    void Open()
    {
        // Each call to the restore callback counts in restores and reports restoreSucceeds as the
        // outcome.
        sheet = std::make_unique<CMyPropertySheet>(objects->context, [this] {
            ++restores;
            return restoreSucceeds;
        });
        // An active window is needed for the focus checks after a refused number.
        ShowActive(*sheet);
    }
    // Chooses a tab as the user does.
    void ChooseTab(int index) { sheet->Tabs()->setCurrentIndex(index); }
    // Adds a task dated today, completed or not, and returns the number the store gives it, which
    // IsLive later checks.
    int AddTask(const QString& title, bool completed)
    {
        TaskRecord task;
        task.Title = title;
        task.Date = Today();
        task.Completed = completed ? 1 : 0;
        return Store().AddTask(task, true);
    }

    std::unique_ptr<CMyPropertySheet> sheet;
    int restores = 0;
    bool restoreSucceeds = true;
    // Member of the fixture, so it lives from before SetUp until after TearDown.
    KeepShownDateFormat m_keepShownDates;
};

TEST_P(CMyPropertySheetTest, ShowsFivePagesWithTheirTitlesStartingWithGeneral)
{
    QStringList tabs;
    for (int tab = 0; tab < sheet->Tabs()->count(); ++tab)
        tabs << sheet->Tabs()->tabText(tab);
    // Tab order fixes the page indices: General 0, View 1, Data 2, Font 3, Color 4.
    EXPECT_EQ(tabs, (QStringList{GetText(TextId::PageGeneral), GetText(TextId::PageView), GetText(TextId::PageData),
                                 GetText(TextId::PageFont), GetText(TextId::PageColor)}));
    EXPECT_EQ(sheet->CurrentPage(), CMyPropertySheet::General);
    EXPECT_TRUE(sheet->GeneralPage()->isVisible());
    EXPECT_EQ(sheet->Banner()->Text(), GetText(TextId::PageGeneral));
    ChooseTab(CMyPropertySheet::Font);
    EXPECT_TRUE(sheet->FontPage()->isVisible());
    EXPECT_FALSE(sheet->GeneralPage()->isVisible());
    EXPECT_EQ(sheet->Banner()->Text(), GetText(TextId::PageFont));
    // The tabs sit at the bottom, below the container.
    EXPECT_GE(sheet->Tabs()->geometry().top(), sheet->Container()->geometry().bottom());
}

TEST_P(CMyPropertySheetTest, OkWithNothingChangedLeavesTheSettingsAsTheyWere)
{
    // Each page is shown once, so every page loads its controls before OK writes them back.
    for (int page = 0; page < CMyPropertySheet::PageCount; ++page)
        ChooseTab(page);
    sheet->PressOk();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    // Writing back unchanged values still leaves SettingsChanged false.
    EXPECT_FALSE(Settings().SettingsChanged());
}

TEST_P(CMyPropertySheetTest, OkWritesTheValuesOfEveryPage)
{
    // Week start combo index 1 is stored as 2 below.
    sheet->GeneralPage()->WeekStart()->setCurrentIndex(1);
    sheet->GeneralPage()->AgendaNoDate()->setChecked(true);
    sheet->GeneralPage()->AutoSip()->setChecked(true);
    ChooseTab(CMyPropertySheet::View);
    CPageView* view = sheet->ViewPage();
    view->DateFormat()->setEditText(QStringLiteral("yyyy-MM-dd"));
    view->IncWeek()->setChecked(true);
    // 0 and 64 are the two ends of the accepted range, so both must pass.
    view->CubeH()->SetText(QStringLiteral("0"));
    view->TabSize()->SetText(QStringLiteral("8"));
    view->TreeLineSpace()->SetText(QStringLiteral("64"));
    view->ShowIcon()->setChecked(false);
    view->ShowCheckBox()->setChecked(false);
    ChooseTab(CMyPropertySheet::Data);
    sheet->DataPage()->Backup()->setChecked(false);
    ChooseTab(CMyPropertySheet::Color);
    sheet->ColorPage()->Highlight()->SetColor(0x112233);
    sheet->ColorPage()->Current()->SetColor(0x445566);
    sheet->ColorPage()->AgendaComp()->SetColor(0x778899);
    sheet->ColorPage()->ColorComp()->setChecked(true);
    sheet->PressOk();

    ASSERT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(Settings().StartWeekDay(), 2);
    EXPECT_TRUE(Settings().AgendaNoDate());
    EXPECT_TRUE(Settings().AutoSIPUp());
    EXPECT_EQ(Settings().DateFormat(), QStringLiteral("yyyy-MM-dd"));
    EXPECT_TRUE(Settings().DateIncWeek());
    EXPECT_EQ(Settings().CubeH(), 0);
    EXPECT_EQ(Settings().TabSize(), 8);
    EXPECT_EQ(Settings().TreeLineSpace(), 64);
    EXPECT_FALSE(Settings().ShowIcon());
    EXPECT_FALSE(Settings().ShowCheckBox());
    EXPECT_FALSE(Settings().Backup());
    // Colours are compared as unsigned 0xRRGGBB values.
    EXPECT_EQ(Settings().Highlight(), 0x112233u);
    EXPECT_EQ(Settings().Current(), 0x445566u);
    EXPECT_EQ(Settings().AgendaComp(), 0x778899u);
    EXPECT_TRUE(Settings().ColorComp());
    EXPECT_TRUE(Settings().SettingsChanged());
    // Shown dates follow at once.
    EXPECT_EQ(FormatDateShown(MakeDate(2009, 3, 5)), QStringLiteral("2009-03-05 ") + DayNameOf(MakeDate(2009, 3, 5)));
}

TEST_P(CMyPropertySheetTest, CancelChangesNoSetting)
{
    sheet->GeneralPage()->WeekStart()->setCurrentIndex(1);
    ChooseTab(CMyPropertySheet::View);
    sheet->ViewPage()->DateFormat()->setEditText(QStringLiteral("yy/MM/dd"));
    sheet->PressCancel();
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
    // The values edited on two pages are all dropped.
    EXPECT_EQ(Settings().StartWeekDay(), kWeekStartsSunday);
    EXPECT_EQ(Settings().DateFormat(), QStringLiteral("M/d/yyyy"));
    EXPECT_FALSE(Settings().SettingsChanged());
}

TEST_P(CMyPropertySheetTest, ANumberOutsideZeroToSixtyFourIsRefusedAndThePageStays)
{
    // Each case names a view page field through a member function pointer, plus a bad text: 65 is
    // one past the top, -1 one below the bottom, and the third is not a number.
    const struct
    {
        const char* name;
        CEditClr* (CPageView::*field)() const;
        const char* text;
    } cases[] = {
        {"row height 65", &CPageView::CubeH, "65"},
        {"tab size -1", &CPageView::TabSize, "-1"},
        {"line spacing not a number", &CPageView::TreeLineSpace, "six"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh sheet per case, so a refusal in one case cannot carry into the next.
        Open();
        ChooseTab(CMyPropertySheet::View);
        CEditClr* field = (sheet->ViewPage()->*c.field)();
        field->SetText(QString::fromLatin1(c.text));

        ChooseTab(CMyPropertySheet::Data); // leaving the page checks it
        EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Enter an integer between 0 and 64.")});
        // The refused change of page is undone in the sheet, in the tab bar and in what is shown,
        // and the focus is put on the bad field.
        EXPECT_EQ(sheet->CurrentPage(), CMyPropertySheet::View);
        EXPECT_EQ(sheet->Tabs()->currentIndex(), CMyPropertySheet::View);
        EXPECT_TRUE(sheet->ViewPage()->isVisible());
        EXPECT_TRUE(field->hasFocus());

        sheet->PressOk(); // so does OK
        EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Enter an integer between 0 and 64.")});
        EXPECT_TRUE(sheet->isVisible());
        // The sheet stays open and is not accepted, and nothing was written.
        EXPECT_EQ(sheet->result(), QDialog::Rejected);
        EXPECT_FALSE(Settings().SettingsChanged());

        // 64 is allowed, so the same change of page now goes through without a message.
        field->SetText(QStringLiteral("64"));
        ChooseTab(CMyPropertySheet::Data);
        EXPECT_EQ(sheet->CurrentPage(), CMyPropertySheet::Data);
        EXPECT_TRUE(TakeMessages().isEmpty());
    }
}

TEST_P(CMyPropertySheetTest, ClearCompleteDeletesTheCompletedTasksAtOnceAndSurvivesCancel)
{
    const int done = AddTask(QStringLiteral("Done"), true);
    const int open = AddTask(QStringLiteral("Open"), false);
    // Clearing the modified flag lets the test see that clearing completed tasks sets it again.
    Store().SetModified(false);
    ChooseTab(CMyPropertySheet::Data);

    // The first answer is No: the question is shown and the completed task stays.
    Prompts().messageReplies = {UserPrompts::No};
    QTest::mouseClick(sheet->DataPage()->ClearCompleteButton(), Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), QStringList{GetText(TextId::ClearCompleteQuestion)});
    EXPECT_TRUE(Store().IsLive(done));
    EXPECT_FALSE(sheet->DataPage()->CompletedTasksDeleted());

    Prompts().messageReplies = {UserPrompts::Yes};
    QTest::mouseClick(sheet->DataPage()->ClearCompleteButton(), Qt::LeftButton);
    EXPECT_FALSE(Store().IsLive(done));
    EXPECT_TRUE(Store().IsLive(open));
    EXPECT_TRUE(Store().Modified());
    // Cancel does not bring the deleted task back, and the page still records that tasks were
    // deleted.
    sheet->PressCancel();
    EXPECT_FALSE(Store().IsLive(done));
    EXPECT_TRUE(sheet->DataPage()->CompletedTasksDeleted());
}

TEST_P(CMyPropertySheetTest, EditTellsOfDeletedTasksOnCancel)
{
    AddTask(QStringLiteral("Done"), true);
    // The fixture's sheet is dropped so that only the one that Edit opens is shown.
    sheet.reset();
    Prompts().messageReplies = {UserPrompts::Yes};
    // The scripted run clears the completed tasks, then cancels, in place of a user.
    DialogRunner::SetScript([](QDialog& dialog) {
        auto& shown = dynamic_cast<CMyPropertySheet&>(dialog);
        shown.Tabs()->setCurrentIndex(CMyPropertySheet::Data);
        shown.DataPage()->ClearComplete();
        shown.PressCancel();
        return shown.result();
    });
    bool deleted = false;
    // Edit reports the cancel in its result, yet still sets deleted through its out argument.
    EXPECT_FALSE(CMyPropertySheet::Edit(objects->context, {}, deleted, nullptr));
    EXPECT_TRUE(deleted);
}

TEST_P(CMyPropertySheetTest, RestoreFileAssociationSaysHowItWent)
{
    ChooseTab(CMyPropertySheet::Data);
    QTest::mouseClick(sheet->DataPage()->RestoreAssociationButton(), Qt::LeftButton);
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(TakeMessages(), QStringList{GetText(TextId::AssociationRestored)});
    // The message box is counted as waited on exactly once for this click.
    EXPECT_EQ(Prompts().maxWaitDepth, 1);

    restoreSucceeds = false;
    QTest::mouseClick(sheet->DataPage()->RestoreAssociationButton(), Qt::LeftButton);
    EXPECT_EQ(restores, 2);
    EXPECT_EQ(TakeMessages(), QStringList{GetText(TextId::AssociationNotRestored)});
    // Cancel closes the sheet once the restore checks are done.
    sheet->PressCancel();
}

TEST_P(CMyPropertySheetTest, CtrlTabStepsThroughThePages)
{
    // Ctrl+Tab moves forward from General to View.
    QTest::keyClick(sheet.get(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(sheet->CurrentPage(), CMyPropertySheet::View);
    QTest::keyClick(sheet.get(), Qt::Key_PageUp, Qt::ControlModifier);
    // Ctrl+PageUp moves back and wraps: View to General, then General to the last page, Color.
    QTest::keyClick(sheet.get(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(sheet->CurrentPage(), CMyPropertySheet::Color);
}

TEST_P(CMyPropertySheetTest, PagesTallerThanTheWindowScrollAndAFocusedControlComesIntoView)
{
    sheet->resize(240, 320);
    QCoreApplication::processEvents();
    ChooseTab(CMyPropertySheet::View);
    // Posted calls are delivered so that the container has laid out the new page before it is
    // measured.
    RunPosted();
    CPageContainer* container = sheet->Container();
    CPageView* page = sheet->ViewPage();
    QScrollBar* down = container->verticalScrollBar();
    // The parameter is true for the large screen class.
    if (!GetParam()) { // the small layout fits
        EXPECT_LE(page->height(), container->viewport()->height());
        EXPECT_EQ(down->maximum(), 0);
        return;
    }
    ASSERT_GT(page->height(), container->viewport()->height());
    // The scroll range is exactly the part of the page that does not fit.
    EXPECT_EQ(down->maximum(), page->height() - container->viewport()->height());
    EXPECT_GT(container->horizontalScrollBar()->maximum(), 0); // the large coordinates are wider too
    page->ShowCheckBox()->setFocus();
    QCoreApplication::processEvents();
    const int top = page->ShowCheckBox()->mapTo(container->viewport(), QPoint()).y();
    EXPECT_GE(top, 0);
    // The focused checkbox lies wholly inside the visible viewport.
    EXPECT_LE(top + page->ShowCheckBox()->height(), container->viewport()->height());
    page->CubeH()->setFocus(); // and back up
    QCoreApplication::processEvents();
    EXPECT_GE(page->CubeH()->mapTo(container->viewport(), QPoint()).y(), 0);
}

TEST_P(CMyPropertySheetTest, DISABLED_Screenshots)
{
    const QString screen = GetParam() ? QStringLiteral("large") : QStringLiteral("small");
    for (int page = 0; page < CMyPropertySheet::PageCount; ++page) {
        ChooseTab(page);
        RunPosted();
        // SaveShots saves the sheet at its size hint and at 240 x 320, and skips the test when no
        // folder is given.
        SaveShots(*sheet, u"preference-"_s + QString::number(page), GetParam());
        // The bottom of a page that scrolls.
        sheet->Container()->verticalScrollBar()->setValue(sheet->Container()->verticalScrollBar()->maximum());
        sheet->Container()->horizontalScrollBar()->setValue(sheet->Container()->horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        // A third picture at 240 x 320 with both scroll bars at their ends shows the last part of
        // a page.
        sheet->grab().save(qEnvironmentVariable("ORBELIN_SHOT_DIR") + u"/preference-"_s + QString::number(page) +
                           u'-' + screen + u"-240x320-end.png"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, CMyPropertySheetTest, ::testing::Bool(), ScreenClassName);

} // namespace
