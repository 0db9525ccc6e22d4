/*
 * Drives a constructed main window through its menus, toolbar, shortcuts and command-state
 * queries. It checks that each command's enabled and checked state follows the shared view state,
 * settings and calendar store held in the fixture's objects. Tests change State(), Store() or the
 * settings directly. They then either ask StateOf for the computed state or read the QAction after
 * something has pushed states to it: UpdateCommandStates, a menu's aboutToShow, a command, or a
 * new set of dialogs. The later tests cover leaving: a modified named calendar is saved without a
 * question, an untitled one is asked about through scripted prompts, and the window size is kept
 * for the next start.
 */
#include "ViewFixture.h"

#include "storage/CCryptMemFile.h"

#include "model/DayMark.h"
#include "support/TestTables.h"
#include "views/CMainFrame.h"
#include "views/CMainView.h"
#include "views/MenuCommands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

namespace {

using testtables::PrintTo;
using testtables::RowName;

// Shortcuts to the fixture's shared view state and store and to the frame's per-id queries, so
// each test reads as a change to state followed by a check on a command id.
class MainFrameTest : public MainFrameTestBase
{
protected:
    ViewState& State() { return objects->view; }
    CalendarStore& Store() { return objects->store; }
    // StateOf computes enabled and checked from the current objects without touching the QAction,
    // while Action returns the QAction registered for the id, whose flags change when states are
    // pushed to it.
    CMainFrame::CommandState StateOf(int id) { return frame->StateOf(id); }
    QAction* Action(int id) { return frame->Action(id); }
};

TEST_F(MainFrameTest, MenuBarHasTheThreeMenusWithTheirCommands)
{
    const QList<QAction*> menus = frame->menuBar()->actions();
    ASSERT_EQ(menus.size(), 4); // and the desktop's Help menu
    EXPECT_EQ(menus[0]->text(), QStringLiteral("File"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("Edit"));
    EXPECT_EQ(menus[2]->text(), QStringLiteral("View"));

    // The File menu is found by object name rather than by position, and separators are skipped so
    // that first() and last() refer to real commands.
    const auto* file = frame->findChild<QMenu*>(QStringLiteral("menuFile"));
    ASSERT_NE(file, nullptr);
    QStringList texts;
    for (QAction* action : file->actions())
        if (!action->isSeparator())
            texts << action->text();
    EXPECT_EQ(texts.first(), QStringLiteral("New File"));
    EXPECT_EQ(texts.last(), QStringLiteral("Exit"));

    // Each action carries its command id in data(); the toolbar check below and the id-based
    // lookups rely on that.
    const auto* saveAs = frame->findChild<QAction*>(QStringLiteral("actionSaveAs"));
    ASSERT_NE(saveAs, nullptr);
    EXPECT_EQ(saveAs->data().toInt(), ID_SAVE_AS);
    EXPECT_EQ(saveAs->text(), QStringLiteral("Save As..."));
}

TEST_F(MainFrameTest, ToolbarAtTheBottomHasTheFiveButtons)
{
    // The id list gives the button order from left to right, and the icon size is compared
    // exactly, so a change to the toolbar images' size fails this test.
    auto* bar = frame->findChild<QToolBar*>(QStringLiteral("toolBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(frame->toolBarArea(bar), Qt::BottomToolBarArea);
    QList<int> ids;
    for (QAction* action : bar->actions())
        ids << action->data().toInt();
    EXPECT_EQ(ids, (QList<int>{ID_SAVE, ID_NEW_TASK, ID_MOVE_UP, ID_MOVE_DOWN, ID_DELETE_TASK}));
    EXPECT_EQ(bar->iconSize(), QSize(32, 30));
    EXPECT_FALSE(bar->actions().first()->icon().isNull());
}

TEST_F(MainFrameTest, AcceleratorsOfTheMainTable)
{
    // Each command id is paired with its expected shortcut, and the id is streamed on failure so
    // that a mismatch names the command.
    const std::pair<int, QKeySequence> keys[] = {
        {ID_NEW_TASK, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {ID_DUPLICATE_TASK, QKeySequence(Qt::CTRL | Qt::Key_D)},
        {ID_EXPAND_ALL, QKeySequence(Qt::CTRL | Qt::Key_Down)},
        {ID_COLLAPSE_ALL, QKeySequence(Qt::CTRL | Qt::Key_Up)},
        {ID_MOVE_UP, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up)},
        {ID_MOVE_DOWN, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down)},
    };
    for (const auto& [id, key] : keys)
        EXPECT_EQ(Action(id)->shortcut(), key) << id;
}

TEST_F(MainFrameTest, EntriesWithoutTheirDialogYetStayDisabled)
{
    // States are pushed first so the actions reflect the fixture as built. Commands in the first
    // list need a dialog the fixture has not supplied and stay off, while those in the second list
    // work without one.
    frame->UpdateCommandStates();
    for (int id : {ID_NEW_TASK, ID_PREFERENCE, ID_CATEGORIES, ID_HOLIDAYS, ID_SELECT_DATE, ID_FILTER, ID_SEARCH,
                   ID_RESCHEDULE, ID_DAILY_NOTE}) {
        // The null check stops the loop before a missing action would be dereferenced.
        ASSERT_NE(Action(id), nullptr) << id;
        EXPECT_FALSE(Action(id)->isEnabled()) << id;
    }
    for (int id : {ID_NEW_FILE, ID_OPEN_FILE, ID_SAVE_AS, ID_PASSWORD, ID_EXIT, ID_TODAY, ID_UPDATE_DUE_TASKS,
                   ID_EXPAND_ALL, ID_IMPORT_CSV, ID_EXPORT_CSV, ID_IMPORT_TASK_LIST, ID_EXPORT_TASK_LIST})
        EXPECT_TRUE(Action(id)->isEnabled()) << id;
}

TEST_F(MainFrameTest, EntriesComeAliveWhenTheirDialogArrives)
{
    // Only taskEditor and search are given. With no UpdateCommandStates call in between, handing
    // the dialogs over refreshes the actions by itself, and Filter stays off because its dialog is
    // still empty.
    MainViewDialogs dialogs;
    dialogs.taskEditor = [](TaskRecord&, int, bool&, QWidget*) { return false; };
    dialogs.search = [](QWidget*) { return false; };
    frame->MainView()->SetDialogs(dialogs);
    EXPECT_TRUE(Action(ID_NEW_TASK)->isEnabled());
    EXPECT_TRUE(Action(ID_SEARCH)->isEnabled());
    EXPECT_FALSE(Action(ID_FILTER)->isEnabled());
}

TEST_F(MainFrameTest, SaveIsEnabledOnlyWhileModified)
{
    // The store starts unmodified, so Save is off both in the computed state and on the action.
    frame->UpdateCommandStates();
    EXPECT_FALSE(StateOf(ID_SAVE).enabled);
    EXPECT_FALSE(Action(ID_SAVE)->isEnabled());
    // Menus are brought up to date before they show.
    Store().SetModified(true);
    // Emitting aboutToShow directly runs the same refresh that opening the menu would, which turns
    // Save on without an explicit UpdateCommandStates.
    emit frame->findChild<QMenu*>(QStringLiteral("menuFile"))->aboutToShow();
    EXPECT_TRUE(Action(ID_SAVE)->isEnabled());
}

TEST_F(MainFrameTest, HideCompleteIsCheckedPerTheFlagThatApplies)
{
    // The checked state reads one of several hide-complete flags, chosen by the mode and the
    // selection. In month mode with a plain day it follows HideCompMonth (true). Once kWeekFlag is
    // combined into SelectedDate it no longer does and reads false. NoDate reads HideCompNodate
    // and List reads HideCompAgenda.
    State().HideCompMonth = true;
    State().HideCompPlan = false;
    EXPECT_TRUE(StateOf(ID_HIDE_COMPLETE).checked);
    State().SelectedDate |= kWeekFlag;
    EXPECT_FALSE(StateOf(ID_HIDE_COMPLETE).checked);
    State().ViewMode = ViewState::NoDate;
    State().HideCompNodate = true;
    EXPECT_TRUE(StateOf(ID_HIDE_COMPLETE).checked);
    State().ViewMode = ViewState::List;
    State().HideCompAgenda = false;
    EXPECT_FALSE(StateOf(ID_HIDE_COMPLETE).checked);
}

TEST_F(MainFrameTest, DailyNoteStateFollowsTheViewAndTheSelectedDay)
{
    // In the cases shown, daily note is enabled in Month and Week mode with a selected day.
    // kNoDate disables it even in Month mode, and List and NoDate disable it even with a day
    // selected.
    State().ViewMode = ViewState::Month;
    EXPECT_TRUE(StateOf(ID_DAILY_NOTE).enabled);
    State().SelectedDate = kNoDate;
    EXPECT_FALSE(StateOf(ID_DAILY_NOTE).enabled);
    State().SelectedDate = kTestToday;
    State().ViewMode = ViewState::Week;
    EXPECT_TRUE(StateOf(ID_DAILY_NOTE).enabled);
    State().ViewMode = ViewState::List;
    EXPECT_FALSE(StateOf(ID_DAILY_NOTE).enabled);
    State().ViewMode = ViewState::NoDate;
    EXPECT_FALSE(StateOf(ID_DAILY_NOTE).enabled);
}

TEST_F(MainFrameTest, GroupingAndSortEntriesAreCheckedPerTheSettings)
{
    Settings& settings = objects->settings;
    // Table row = the value passed to SetGroupScheme, column = position in ids. Scheme 3 checks
    // both the category entry and ID_GROUP_SCHEME_3, so either category scheme shows the visible
    // category entry as checked.
    const int ids[] = {ID_FLAT, ID_GROUP_BY_DATE, ID_GROUP_BY_CATEGORY, ID_GROUP_SCHEME_3};
    // Rows: the scheme; columns: Flat, by date, by category, the hidden entry.
    const bool checked[4][4] = {
        {true, false, false, false},
        {false, true, false, false},
        {false, false, true, false},
        {false, false, true, true}, // the first start's category grouping
    };
    // StateOf is read directly here, so nothing needs pushing. The sort entry below is read from
    // the action, which is why UpdateCommandStates follows each change to it.
    for (int scheme = 0; scheme < 4; ++scheme) {
        settings.SetGroupScheme(scheme);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(StateOf(ids[i]).checked, checked[scheme][i]) << "scheme " << scheme << " entry " << i;
    }
    settings.SetSortComp(true);
    frame->UpdateCommandStates();
    EXPECT_TRUE(Action(ID_SORT_COMPLETE)->isChecked());
    settings.SetSortComp(false);
    frame->UpdateCommandStates();
    EXPECT_FALSE(Action(ID_SORT_COMPLETE)->isChecked());
}

TEST_F(MainFrameTest, ViewEntriesAreCheckedForTheShownMode)
{
    const int ids[] = {ID_VIEW_MONTH, ID_VIEW_WEEK, ID_VIEW_LIST, ID_VIEW_NO_DATE};
    for (int mode = 0; mode < 4; ++mode) {
        // Running a view command switches the mode and pushes states, so the actions are read
        // without a separate update. The mode index follows the order of ids, and exactly one of
        // the four entries must be checked after each switch.
        frame->OnCommand(ids[mode]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Action(ids[i])->isChecked(), i == mode) << "mode " << mode << " entry " << i;
    }
}

// One row of the day-mark table. The mode numbers follow the row names: 0 month, 1 week, 2 list, 3
// no-date view. Each CommandState is the expected {enabled, checked} pair for one command.
struct MarkStateRow
{
    const char* name;
    int mode;
    PackedDate selected;
    quint32 flags; // the selected day's mark, 0 = none
    CMainFrame::CommandState flight;
    CMainFrame::CommandState third;
    CMainFrame::CommandState holiday;
};

// The only day the table marks; rows with flags 0 leave it without any mark.
const PackedDate kMarked = MakeDate(2024, 5, 20);

// Reading the rows: flight and third mark are enabled with a selected day in month or week view,
// holiday is also enabled in list view, and nothing is enabled without a day or in no-date view.
// In ListHolidayStillApplies the flight flag is set but flight reports {false,false}, so a
// disabled command also reports unchecked. WeekOfSelectedWeek shows that a selection with
// kWeekFlag still finds the day's mark.
const MarkStateRow kMarkStateRows[] = {
    {"MonthNoMark", 0, kMarked, 0, {true, false}, {true, false}, {true, false}},
    {"MonthFlight", 0, kMarked, kMarkFlight, {true, true}, {true, false}, {true, false}},
    {"WeekAllFlags", 1, kMarked, kMarkFlight | kMarkThird | kMarkHoliday, {true, true}, {true, true}, {true, true}},
    {"WeekOfSelectedWeek", 1, kMarked | kWeekFlag, kMarkThird, {true, false}, {true, true}, {true, false}},
    {"MonthNoSelectedDay", 0, kNoDate, 0, {false, false}, {false, false}, {false, false}},
    {"ListHolidayStillApplies", 2, kMarked, kMarkFlight | kMarkHoliday, {false, false}, {false, false}, {true, true}},
    {"ListNoDay", 2, kNoDate, 0, {false, false}, {false, false}, {false, false}},
    {"NoDateView", 3, kMarked, kMarkFlight | kMarkHoliday, {false, false}, {false, false}, {false, false}},
};

class MarkStateTest : public MainFrameTest, public ::testing::WithParamInterface<MarkStateRow>
{
};

TEST_P(MarkStateTest, FlightThirdMarkAndHolidayFollowTheDayAndView)
{
    const MarkStateRow& row = GetParam();
    // Only rows with flags write a mark, so the zero rows test a day that has no mark at all.
    if (row.flags)
        Store().SetDayMark(DayMark{kMarked, row.flags, QString()});
    State().ViewMode = row.mode;
    State().SelectedDate = row.selected;
    // Compares the two fields separately and streams the id, so a failure names both the field and
    // the command.
    const auto expect = [&](int id, CMainFrame::CommandState wanted) {
        const CMainFrame::CommandState state = StateOf(id);
        EXPECT_EQ(state.enabled, wanted.enabled) << id;
        EXPECT_EQ(state.checked, wanted.checked) << id;
    };
    expect(ID_FLIGHT, row.flight);
    expect(ID_THIRD_MARK, row.third);
    expect(ID_HOLIDAY, row.holiday);
    // Once states are pushed, the actions must agree with StateOf; flight's enabled flag and
    // holiday's checked flag are sampled.
    frame->UpdateCommandStates();
    EXPECT_EQ(Action(ID_FLIGHT)->isEnabled(), row.flight.enabled);
    EXPECT_EQ(Action(ID_HOLIDAY)->isChecked(), row.holiday.checked);
}

INSTANTIATE_TEST_SUITE_P(Rows, MarkStateTest, ::testing::ValuesIn(kMarkStateRows), RowName<MarkStateRow>);

TEST_F(MainFrameTest, ThirdMarkCommandIsReachableByItsId)
{
    State().SelectedDate = kMarked;
    // OnCommand returns true for a handled id. On an unmarked day it creates a mark holding
    // kMarkThird alone and modifies the store, and the states pushed afterwards show on both the
    // check and Save.
    EXPECT_TRUE(frame->OnCommand(ID_THIRD_MARK));
    DayMark mark;
    ASSERT_TRUE(Store().GetDayMark(kMarked, mark));
    EXPECT_EQ(mark.Flags, kMarkThird);
    EXPECT_TRUE(Action(ID_THIRD_MARK)->isChecked());
    EXPECT_TRUE(Action(ID_SAVE)->isEnabled()) << "states follow every command";
}

TEST_F(MainFrameTest, ExitWithAnUnmodifiedCalendarClosesWithoutAQuestion)
{
    // With nothing to save, Exit hides the window and no prompt is recorded.
    frame->OnCommand(ID_EXIT);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(objects->prompts.messages.isEmpty());
}

TEST_F(MainFrameTest, ExitWithAModifiedNamedCalendarSavesSilently)
{
    // A named, modified calendar is written to its path on Exit with no question, leaving the
    // store unmodified; QTemporaryDir removes the folder when the test ends.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("exit.vrx"));
    Store().SetFilePath(path);
    AddTask(QStringLiteral("Keep"), kTestToday);
    frame->OnCommand(ID_EXIT);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(Store().Modified());
    EXPECT_TRUE(objects->prompts.messages.isEmpty());
}

TEST_F(MainFrameTest, ExitWithAModifiedUntitledCalendarAsks219)
{
    AddTask(QStringLiteral("Scratch"), kTestToday);
    // Each reply list supplies the answer for the next question. Cancel keeps the window, then No
    // leaves without saving, so the store stays modified and untitled.
    objects->prompts.messageReplies = {UserPrompts::Cancel};
    frame->OnCommand(ID_EXIT);
    ASSERT_EQ(objects->prompts.messages.size(), 1);
    EXPECT_EQ(objects->prompts.messages.first().text, GetText(219));
    EXPECT_EQ(objects->prompts.messages.first().buttons, UserPrompts::YesNoCancel);
    EXPECT_TRUE(frame->isVisible());

    objects->prompts.messageReplies = {UserPrompts::No};
    frame->OnCommand(ID_EXIT);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(Store().Modified());
    EXPECT_TRUE(Store().Untitled());
}

TEST_F(MainFrameTest, ClosingTheWindowOffersToSaveAnUntitledCalendarOnce)
{
    AddTask(QStringLiteral("Scratch"), kTestToday);
    objects->prompts.messageReplies = {UserPrompts::Cancel};
    // close() returns whether the close was accepted, which is false once the question is
    // cancelled.
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    ASSERT_EQ(objects->prompts.messages.size(), 1);
    EXPECT_EQ(objects->prompts.messages.first().text, GetText(219));

    objects->prompts.messageReplies = {UserPrompts::No};
    EXPECT_TRUE(frame->close());
    // Closing again as the program ends asks nothing more.
    frame->close();
    // The extra close and the frame's destruction must add no question: two messages in total and
    // nothing unexpected.
    frame.reset();
    EXPECT_EQ(objects->prompts.messages.size(), 2);
    EXPECT_TRUE(objects->prompts.unexpected.isEmpty());
}

TEST_F(MainFrameTest, ClosingTheWindowSavesANamedCalendarSilently)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("close.vrx"));
    Store().SetFilePath(path);
    AddTask(QStringLiteral("Keep"), kTestToday);
    EXPECT_TRUE(frame->close());
    // The frame is destroyed before the file check, so the check sees the state after the window
    // is gone.
    frame.reset();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(objects->prompts.messages.isEmpty());
}

TEST_F(MainFrameTest, AtTheFirstStartTheMenuShowsTheTreesGrouping)
{
    // Freshly built settings hold GroupByCategoryDayByDay, and of the three visible grouping
    // entries only the category one is checked.
    ASSERT_EQ(objects->settings.GroupScheme(), GroupByCategoryDayByDay);
    EXPECT_TRUE(Action(ID_GROUP_BY_CATEGORY)->isChecked());
    EXPECT_FALSE(Action(ID_FLAT)->isChecked());
    EXPECT_FALSE(Action(ID_GROUP_BY_DATE)->isChecked());
}

TEST_F(MainFrameTest, ANamedCalendarThatCannotBeSavedCanStillBeClosedLosingTheChanges)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("full.vrx"));
    Store().SetFilePath(path);
    AddTask(QStringLiteral("Lost"), kTestToday);
    // A full disk: every write stops after ten bytes, until the test ends.
    struct FullDisk
    {
        // The guard caps each CCryptMemFile write at ten bytes and restores -1 when the scope
        // ends, including when an assertion returns early.
        FullDisk() { CCryptMemFile::SetWriteLimitForTesting(10); }
        ~FullDisk() { CCryptMemFile::SetWriteLimitForTesting(-1); }
    } fullDisk;
    ScriptedPrompts& prompts = objects->prompts;

    // Each close shows the error, then asks; No keeps the window.
    prompts.messageReplies = {UserPrompts::No};
    // A failed save gives two messages: an error, then a YesNo question about closing and losing
    // the changes. No refuses the close and leaves the store modified.
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[0].icon, UserPrompts::Error);
    EXPECT_EQ(prompts.messages[1].text, GetText(TextId::CloseLosingChanges));
    EXPECT_EQ(prompts.messages[1].buttons, UserPrompts::YesNo);
    EXPECT_TRUE(Store().Modified());

    // Exit takes the same way; Yes leaves, and nothing tries to save again.
    prompts.messageReplies = {UserPrompts::Yes};
    // Exit asks the same question. Yes hides the window, and destruction asks nothing more, giving
    // four messages in all; the file path still does not exist afterwards.
    frame->OnCommand(ID_EXIT);
    EXPECT_FALSE(frame->isVisible());
    frame.reset();
    EXPECT_EQ(prompts.messages.size(), 4);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(prompts.unexpected.isEmpty());
}

TEST_F(MainFrameTest, FirstStartUsesTheDefaultSizeAndTheNextOneTheUsersSize)
{
    // The first size is FirstStartSize of the primary screen's available size and the minimum size
    // hint. With persistence on, closing keeps 620x500, and the next frame restores that size,
    // grown to at least its own minimum size hint.
    EXPECT_EQ(frame->size(), CMainFrame::FirstStartSize(QGuiApplication::primaryScreen()->availableSize(),
                                                        frame->minimumSizeHint()));
    frame->resize(620, 500);
    frame->SetPersistent(true);
    frame->close();
    frame.reset();

    CMainFrame again(objects->context, QString());
    again.SetPersistent(false);
    EXPECT_EQ(again.size(), QSize(620, 500).expandedTo(again.minimumSizeHint()));
}

} // namespace
