/*
 * Drives the main frame's task, day-note, reschedule and picker commands through the program's
 * real dialogs, answering each one through a script set on DialogRunner and each drop-down menu
 * through a script set on MenuRunner. Each test builds its data with AddTask and NavigateTo and
 * sets its answers with Answer or ChooseFromMenus before acting. It then acts through a frame
 * action, a key, a click or a signal, and checks the store, the shared ViewState and the tree.
 * dialogsRun counts each dialog a script sees, so a test can check how many the command opened.
 */
#include "ViewFixture.h"

#include "controls/CBtnCate.h"
#include "controls/CBtnDate.h"
#include "controls/CBtnDateRange.h"
#include "controls/CBtnMonth.h"
#include "controls/CBtnYear.h"
#include "controls/CEditClr.h"
#include "controls/CMyDateCtrl.h"
#include "controls/CStaticClr.h"
#include "controls/CTabEditClr.h"
#include "dialogs/CDlgDayNote.h"
#include "dialogs/CDlgItem.h"
#include "dialogs/CDlgReschedule.h"
#include "dialogs/CDlgSelDate.h"
#include "dialogs/CDlgSelDateRange.h"
#include "dialogs/CDlgSelYear.h"
#include "dialogs/DialogRunner.h"
#include "lists/CTodoTreeCtrl.h"
#include "lists/CTodoTreeWnd.h"
#include "lists/TaskRowLayout.h"
#include "model/DayMark.h"
#include "model/HolidayList.h"
#include "platform/gui/MenuRunner.h"
#include "storage/DataFile.h"
#include "views/CMainFrame.h"
#include "views/CRenderWnd.h"
#include "views/CTitleWnd.h"
#include "views/MenuCommands.h"
#include "views/ProgramDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// The main frame with the program's own dialogs, each answered by filling
// in the real dialog the way a user would.
class TaskDialogsTest : public ViewTestBase
{
protected:
    void SetUp() override
    {
        // Settings and the default data file are wiped before the frame opens, so every test
        // starts from an empty store with kTestToday selected, which the tests assert on.
        ViewTestBase::SetUp();
        ForgetSettingsAndDataFile();
        Open(QString());
    }
    void TearDown() override
    {
        // The scripts are set through static calls and stay set until cleared, so without this
        // they would go on answering dialogs and menus in the next test.
        DialogRunner::ClearScript();
        MenuRunner::ClearScript();
        // Persistence and save-on-close are turned off before the frame is destroyed, so closing
        // it here writes nothing; View() is only reached when frame exists because it goes through
        // frame.
        if (frame)
            frame->SetPersistent(false);
        if (frame && View())
            View()->SetSaveOnClose(false);
        // The frame is built on objects->context, so it must go before ViewTestBase::TearDown
        // resets objects.
        frame.reset();
        ViewTestBase::TearDown();
    }

    void Open(const QString& path)
    {
        // An empty path opens an untitled calendar; a file path opens that file, as the last test
        // does after reopening.
        frame = std::make_unique<CMainFrame>(objects->context, path);
        InstallProgramDialogs(*frame->MainView());
        frame->show();
        // Queued start-up calls are delivered here, so the frame is fully started when Open
        // returns.
        RunPostedMessages();
    }

    // Every dialog the commands open goes to fill, in the order they open;
    // a dialog of another kind fails the test.
    template <class Dialog>
    void Answer(std::function<void(Dialog&)> fill)
    {
        // fill is copied into the script, so it outlives Answer; the script answers every later
        // dialog until it is cleared or replaced, not just the next one.
        DialogRunner::SetScript([this, fill](QDialog& shown) {
            ++dialogsRun;
            // qobject_cast matches only Dialog or a subclass of it; any other dialog is rejected
            // and reported, and the test goes on running.
            auto* dialog = qobject_cast<Dialog*>(&shown);
            if (!dialog) {
                ADD_FAILURE() << "unexpected dialog " << shown.metaObject()->className();
                shown.reject();
                return int(QDialog::Rejected);
            }
            fill(*dialog);
            // The command gets the dialog's own result, so fill decides OK or Cancel by pressing a
            // button or Return in the dialog.
            return dialog->result();
        });
    }
    // The menus the buttons drop, answered in order.
    void ChooseFromMenus(QList<int> choices)
    {
        // choices is captured by value and the lambda is mutable, so each menu takes the next
        // entry; once they run out every further menu gets 0. With {kMenuReschedule,
        // TomorrowCommand} the tree's context menu gets the first and the reschedule dialog's date
        // menu the second.
        MenuRunner::SetScript([choices](const MenuDesc&) mutable { return choices.isEmpty() ? 0 : choices.takeFirst(); });
    }

    void Trigger(int id)
    {
        QAction* action = frame->Action(id);
        ASSERT_NE(action, nullptr);
        frame->UpdateCommandStates(); // as before a menu shows
        // A disabled command fails the test here, and the streamed id tells which one it was.
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }

    CMainView* View() const { return frame->MainView(); }
    CTodoTreeWnd* Tree() const { return View()->TodoTreeWnd(); }
    ViewState& State() { return objects->view; }
    CalendarStore& Store() { return objects->store; }

    // Shows day in the Month view and selects task's row there as a tap does.
    void SelectTask(PackedDate day, int task)
    {
        // Navigating fills the tree with that day's rows, which FindByData needs to find the task;
        // the assert confirms that moving the caret also updated the shared ViewState.
        View()->NavigateTo(day, NavigateCode::ToDate);
        CTodoTreeCtrl* tree = Tree()->TodoTree();
        tree->SetCaret(tree->FindByData(quint32(task)));
        ASSERT_EQ(State().SelectedTask, task);
    }
    // A right click on the tree: the press, then the context-menu request it raises.
    void RightClick(const QPoint& point)
    {
        // Both events go to the viewport, where the tree receives mouse input; the context-menu
        // event carries the same point in local and in global coordinates.
        QWidget* viewport = Tree()->TodoTree()->viewport();
        QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, point);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
        QCoreApplication::sendEvent(viewport, &menu);
        QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, point);
    }

    std::unique_ptr<CMainFrame> frame;
    // Counts every call of a script that increments it, whether or not the dialog matched,
    // including scripts a test sets itself.
    int dialogsRun = 0;
};

TEST_F(TaskDialogsTest, TheirMenuEntriesAreEnabledAsTheViewAllows)
{
    frame->UpdateCommandStates();
    // In the Month view, which the fixture starts in, all five commands are on.
    for (int id : {ID_NEW_TASK, ID_EDIT_TASK, ID_RESCHEDULE, ID_DAILY_NOTE, ID_SELECT_DATE})
        EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
    // Among the commands checked again, switching to List turns off only the daily note.
    View()->ActivateViewMode(ViewState::List);
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->Action(ID_DAILY_NOTE)->isEnabled());
    EXPECT_TRUE(frame->Action(ID_NEW_TASK)->isEnabled());
    EXPECT_TRUE(CBtnDate::HasDateDialog());
    EXPECT_TRUE(CBtnYear::HasYearDialog());
    EXPECT_TRUE(CBtnDateRange::HasRangeDialog());
}

TEST_F(TaskDialogsTest, NewTaskOutsideTheSelectedDayMovesTheSelectionThereAndSelectsIt)
{
    ASSERT_EQ(State().SelectedDate, kTestToday);
    const PackedDate later = MakeDate(2024, 6, 3);
    // The date button's last item opens the date picker on the task's day.
    ChooseFromMenus({CBtnDate::SelectDateCommand});
    // One script answers both dialogs: the editor opens first, its date button drops a menu whose
    // select-date item opens the picker from inside the editor's fill, and the picker moves the
    // date to 3 June; so dialogsRun ends at 2.
    DialogRunner::SetScript([&](QDialog& shown) {
        ++dialogsRun;
        if (auto* picker = qobject_cast<CDlgSelDate*>(&shown)) {
            EXPECT_EQ(picker->Calendar()->Date(), kTestToday);
            picker->Calendar()->SetDate(later);
            picker->PressOk();
            return picker->result();
        }
        // Any dialog that is not the picker is taken to be the editor.
        auto& editor = *qobject_cast<CDlgItem*>(&shown);
        QTest::keyClicks(editor.TitleEdit(), QStringLiteral("Dentist"));
        QTest::mouseClick(editor.DateButton(), Qt::LeftButton);
        EXPECT_EQ(editor.DateButton()->Date(), later);
        // Return in the title accepts the editor just as OK does.
        QTest::keyClick(editor.TitleEdit(), Qt::Key_Return);
        return editor.result();
    });

    Trigger(ID_NEW_TASK);

    EXPECT_EQ(dialogsRun, 2);
    ASSERT_EQ(Store().TaskCount(), 1);
    EXPECT_EQ(Store().GetTask(0)->Title, QStringLiteral("Dentist"));
    EXPECT_EQ(Store().GetDate(0), later);
    // The new task's day, 3 June, differs from the selected 15 May, so the selection moves there,
    // the view stays Month, the new task is selected and the month button shows 6.
    EXPECT_EQ(State().SelectedDate, later);
    EXPECT_EQ(State().ViewMode, ViewState::Month);
    EXPECT_EQ(State().SelectedTask, 0);
    EXPECT_EQ(Tree()->CaretTask(), 0);
    EXPECT_EQ(View()->TitleWnd()->MonthButton()->Month(), 6);
}

TEST_F(TaskDialogsTest, NewTaskWithAllCategoriesShownGoesToTheDefaultCategory)
{
    // kAllCategories is the starting selection, and the editor opened under it offers category 0.
    ASSERT_EQ(Store().CategorySelection(), CalendarStore::kAllCategories);
    Answer<CDlgItem>([](CDlgItem& editor) {
        EXPECT_EQ(editor.CategoryButton()->Category(), 0);
        QTest::keyClicks(editor.TitleEdit(), QStringLiteral("Anything"));
        editor.PressOk();
    });
    Trigger(ID_NEW_TASK);
    ASSERT_EQ(Store().TaskCount(), 1);
    EXPECT_EQ(Store().GetCategory(0), 0);
    EXPECT_EQ(Tree()->CaretTask(), 0) << "on the selected day: inserted and selected";
}

TEST_F(TaskDialogsTest, EditTaskChangesTheTitleTheTreeShows)
{
    const int task = AddTask(QStringLiteral("Draft"), kTestToday);
    SelectTask(kTestToday, task);
    Answer<CDlgItem>([](CDlgItem& editor) {
        EXPECT_EQ(editor.TitleEdit()->Text(), QStringLiteral("Draft"));
        // ClearAllCommand empties the title, so the typed text replaces Draft instead of extending
        // it.
        editor.TitleEdit()->RunCommand(CEditClr::ClearAllCommand);
        QTest::keyClicks(editor.TitleEdit(), QStringLiteral("Final"));
        QTest::keyClick(editor.TitleEdit(), Qt::Key_Return);
    });

    Trigger(ID_EDIT_TASK);

    EXPECT_EQ(Store().GetTask(task)->Title, QStringLiteral("Final"));
    // Rows are painted from the store: the caret row is the edited task.
    EXPECT_EQ(Tree()->CaretTask(), task);
    // The day still holds one row after the edit.
    EXPECT_EQ(Tree()->TodoTree()->model()->rowCount(), 1);
    EXPECT_EQ(State().SelectedTask, task);
}

TEST_F(TaskDialogsTest, EditFromTheTreesDoubleTapOpensTheEditor)
{
    const int task = AddTask(QStringLiteral("Tap me"), kTestToday);
    SelectTask(kTestToday, task);
    Answer<CDlgItem>([](CDlgItem& editor) {
        EXPECT_EQ(editor.TitleEdit()->Text(), QStringLiteral("Tap me"));
        editor.PressCancel();
    });
    // The signal is emitted straight on the tree, the way the tree reports a double tap;
    // RunPostedMessages delivers it if the connection is queued, and Cancel closes the editor.
    emit Tree()->TodoTree()->EditTaskRequested(task);
    RunPostedMessages();
    EXPECT_EQ(dialogsRun, 1);
}

TEST_F(TaskDialogsTest, DayNoteOfAHolidayShowsTheHolidayAndIsStored)
{
    HolidayRecord holiday;
    // Only the masked part of the packed date is stored as MonthDay, and the check below shows the
    // name on 25 December 2024, so the record applies across years.
    holiday.MonthDay = MakeDate(2000, 12, 25) & 0xFFF;
    holiday.Name = QStringLiteral("Christmas Day");
    objects->holidays.Add(holiday);
    const PackedDate christmas = MakeDate(2024, 12, 25);
    View()->NavigateTo(christmas, NavigateCode::ToDate);
    Answer<CDlgDayNote>([](CDlgDayNote& note) {
        // The banner ends with the holiday's name in parentheses; the full text is printed on
        // failure.
        EXPECT_TRUE(note.BannerText().endsWith(QStringLiteral(" (Christmas Day)"))) << note.BannerText().toStdString();
        QTest::keyClicks(note.NoteEdit(), QStringLiteral("Family lunch"));
        note.PressOk();
    });

    Trigger(ID_DAILY_NOTE);

    DayMark mark;
    ASSERT_TRUE(Store().GetDayMark(christmas, mark));
    EXPECT_EQ(mark.Note, QStringLiteral("Family lunch"));
    // Storing the note marks the store as modified.
    EXPECT_TRUE(Store().Modified());
}

TEST_F(TaskDialogsTest, EnterOnTheCalendarOpensTheDayNote)
{
    View()->NavigateTo(kTestToday, NavigateCode::ToDate);
    Answer<CDlgDayNote>([](CDlgDayNote& note) {
        QTest::keyClicks(note.NoteEdit(), QStringLiteral("Gym"));
        note.PressOk();
    });
    // Return on the render window, with no menu command, opens the same day-note dialog.
    QTest::keyClick(View()->RenderWnd(), Qt::Key_Return);
    EXPECT_EQ(dialogsRun, 1);
    DayMark mark;
    ASSERT_TRUE(Store().GetDayMark(kTestToday, mark));
    EXPECT_EQ(mark.Note, QStringLiteral("Gym"));
}

TEST_F(TaskDialogsTest, RescheduleWithAllCategoriesMovesOpenTasksAndLeavesCompletedOnes)
{
    const int work = AddTask(QStringLiteral("Report"), kTestToday);
    // Two tasks get categories 1 and 2, the third keeps its category and has high priority, and
    // the fourth is completed, so the move covers mixed categories.
    Store().SetCategory(work, 1);
    const int home = AddTask(QStringLiteral("Plants"), kTestToday);
    Store().SetCategory(home, 2);
    const int plain = AddTask(QStringLiteral("Call"), kTestToday, kPriorityHigh);
    const int done = AddTask(QStringLiteral("Done already"), kTestToday, kPriorityNormal, true);
    View()->NavigateTo(kTestToday, NavigateCode::ToDate);
    // The dialog's date button drops this menu on the click below, and Tomorrow sets 16 May.
    ChooseFromMenus({CBtnDate::TomorrowCommand});
    Answer<CDlgReschedule>([](CDlgReschedule& reschedule) {
        EXPECT_EQ(reschedule.CategoryButton()->Category(), CalendarStore::kAllCategories);
        QTest::mouseClick(reschedule.DateButton(), Qt::LeftButton);
        reschedule.PressOk();
    });

    Trigger(ID_RESCHEDULE);

    const PackedDate tomorrow = NextDay(kTestToday);
    EXPECT_EQ(Store().GetDate(work), tomorrow);
    EXPECT_EQ(Store().GetDate(home), tomorrow);
    EXPECT_EQ(Store().GetDate(plain), tomorrow);
    // Of the four tasks only the completed one stays on 15 May.
    EXPECT_EQ(Store().GetDate(done), kTestToday);
    // The tree of today keeps only the completed task.
    EXPECT_EQ(Tree()->TodoTree()->model()->rowCount(), 1);
}

TEST_F(TaskDialogsTest, RescheduleOfADayOntoItselfChangesNothing)
{
    const int task = AddTask(QStringLiteral("Stay"), kTestToday);
    // Modified is cleared after the add, so the last check shows that moving a day onto itself
    // marks nothing.
    Store().SetModified(false);
    View()->NavigateTo(kTestToday, NavigateCode::ToDate);
    Answer<CDlgReschedule>([](CDlgReschedule& reschedule) {
        EXPECT_EQ(reschedule.DateButton()->Date(), kTestToday) << "the dialog starts on today";
        reschedule.PressOk();
    });
    Trigger(ID_RESCHEDULE);
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_EQ(Store().GetDate(task), kTestToday);
    EXPECT_FALSE(Store().Modified());
}

TEST_F(TaskDialogsTest, RescheduleFromACategoryGroupRowMovesThatCategoryOnly)
{
    // Grouping by category gives one group row per category used on the day, here 1 and 2.
    objects->settings.SetGroupScheme(GroupByCategory);
    const int work = AddTask(QStringLiteral("Report"), kTestToday);
    Store().SetCategory(work, 1);
    const int home = AddTask(QStringLiteral("Plants"), kTestToday);
    Store().SetCategory(home, 2);
    View()->NavigateTo(kTestToday, NavigateCode::ToDate);
    CTodoTreeCtrl* tree = Tree()->TodoTree();
    ASSERT_EQ(tree->model()->rowCount(), 2) << "a group per category";
    // Row 0 is the group that the right click targets; the dialog then starting on category 1
    // shows it is the work group.
    const QRect workGroup = tree->visualRect(tree->model()->index(0, 0));

    // The first choice answers the tree's context menu and the second the dialog's date menu.
    ChooseFromMenus({CTodoTreeCtrl::kMenuReschedule, CBtnDate::TomorrowCommand});
    Answer<CDlgReschedule>([](CDlgReschedule& reschedule) {
        EXPECT_EQ(reschedule.CategoryButton()->Category(), 1);
        QTest::mouseClick(reschedule.DateButton(), Qt::LeftButton);
        reschedule.PressOk();
    });
    RightClick(workGroup.center());
    RunPostedMessages();

    EXPECT_EQ(dialogsRun, 1);
    // Only the category-1 task moves; the category-2 task stays on today.
    EXPECT_EQ(Store().GetDate(work), NextDay(kTestToday));
    EXPECT_EQ(Store().GetDate(home), kTestToday);
}

TEST_F(TaskDialogsTest, SelectDateGoesToTheChosenDay)
{
    // With no day shown the picker starts on today; choosing 4 July selects that day and switches
    // the view to Week.
    View()->ActivateViewMode(ViewState::NoDate);
    Answer<CDlgSelDate>([](CDlgSelDate& picker) {
        EXPECT_EQ(picker.Calendar()->Date(), kTestToday) << "no day shown: today";
        picker.Calendar()->SetDate(MakeDate(2024, 7, 4));
        picker.PressOk();
    });
    Trigger(ID_SELECT_DATE);
    EXPECT_EQ(State().SelectedDate, MakeDate(2024, 7, 4));
    EXPECT_EQ(State().ViewMode, ViewState::Week);
}

TEST_F(TaskDialogsTest, TheTreesDateMenuEndsInTheDatePicker)
{
    const int task = AddTask(QStringLiteral("Move me"), kTestToday);
    SelectTask(kTestToday, task);
    CTodoTreeCtrl* tree = Tree()->TodoTree();
    const QRect row = tree->visualRect(tree->currentIndex());
    int first = 0;
    int last = 0;
    // ZoneSpan gives the x range of the date zone in a row; a click midway between first and last
    // on the selected row drops the tree's date menu, whose select item opens the picker.
    tree->RowLayout().ZoneSpan(TaskRowLayout::Zone::Date, first, last);
    ChooseFromMenus({CTodoTreeCtrl::kDateSelect});
    Answer<CDlgSelDate>([](CDlgSelDate& picker) {
        EXPECT_EQ(picker.Calendar()->Date(), kTestToday);
        picker.Calendar()->SetDate(MakeDate(2024, 5, 31));
        picker.PressOk();
    });
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint((first + last) / 2, row.center().y()));
    RunPostedMessages();
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_EQ(Store().GetDate(task), MakeDate(2024, 5, 31));
}

TEST_F(TaskDialogsTest, TheYearButtonsLastItemOpensTheYearPicker)
{
    // The year starts at 2024 from kTestToday; two presses of Next make 2026, and Return accepts
    // it, moving both the button and the selected date's year.
    ChooseFromMenus({CBtnYear::kSelectYearCommand});
    Answer<CDlgSelYear>([](CDlgSelYear& picker) {
        EXPECT_EQ(picker.Year(), 2024);
        QTest::mouseClick(picker.NextButton(), Qt::LeftButton);
        QTest::mouseClick(picker.NextButton(), Qt::LeftButton);
        QTest::keyClick(picker.YearEdit(), Qt::Key_Return);
    });
    QTest::mouseClick(View()->TitleWnd()->YearButton(), Qt::LeftButton);
    RunPostedMessages();
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_EQ(View()->TitleWnd()->YearButton()->Year(), 2026);
    EXPECT_EQ(YearOf(State().SelectedDate), 2026);
}

TEST_F(TaskDialogsTest, TheDateRangeButtonsCustomItemOpensTheRangeDialog)
{
    View()->ActivateViewMode(ViewState::List);
    ChooseFromMenus({CBtnDateRange::CustomCommand});
    Answer<CDlgSelDateRange>([](CDlgSelDateRange& range) {
        QTest::mouseClick(range.NoLimit(), Qt::LeftButton); // the start: today
        // The same NoLimit box is clicked again on the end side before that side's calendar is set
        // to 31 May, giving the range 15 May to 31 May.
        range.Tabs()->setCurrentIndex(CDlgSelDateRange::EndSide);
        QTest::mouseClick(range.NoLimit(), Qt::LeftButton);
        range.Calendar()->SetDate(MakeDate(2024, 5, 31));
        range.PressOk();
    });
    QTest::mouseClick(View()->TitleWnd()->DateRangeButton(), Qt::LeftButton);
    RunPostedMessages();
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_EQ(objects->settings.AgendaStartDate(), kTestToday);
    EXPECT_EQ(objects->settings.AgendaEndDate(), MakeDate(2024, 5, 31));
}

TEST_F(TaskDialogsTest, ANewTaskTypedIntoTheEditorIsInTheNamedCalendarAfterClosing)
{
    // A file saved from a freshly reset store gives an empty named calendar to open; the temporary
    // folder is removed when the test ends.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("named.vrx"));
    {
        CalendarStore empty;
        HolidayList none;
        empty.ResetToDefaults();
        QString error;
        ASSERT_TRUE(SaveDataFile(empty, none, path, true, nullptr, 0, false, error)) << error.toStdString();
    }
    // The first frame goes without saving before the named one opens, since both are built on the
    // same objects.
    frame->SetPersistent(false);
    View()->SetSaveOnClose(false);
    frame.reset();
    Open(path);
    ASSERT_FALSE(Store().Untitled());
    const PackedDate day = State().SelectedDate;

    Answer<CDlgItem>([](CDlgItem& editor) {
        QTest::keyClicks(editor.TitleEdit(), QStringLiteral("Water the plants"));
        QTest::keyClick(editor.TitleEdit(), Qt::Key_Return);
    });
    Trigger(ID_NEW_TASK);
    // Closing the frame, with persistence left at its default, writes the new task to path;
    // loading the file below into fresh objects checks that it is there.
    frame->close();
    frame.reset();

    CalendarStore loaded;
    HolidayList holidays;
    ViewState view;
    QString error;
    ASSERT_TRUE(LoadDataFile(loaded, holidays, view, path, nullptr, 0, error)) << error.toStdString();
    ASSERT_EQ(loaded.TaskCount(), 1);
    EXPECT_EQ(loaded.GetTask(0)->Title, QStringLiteral("Water the plants"));
    EXPECT_EQ(loaded.GetDate(0), day);
    // The opened file selects today, so the task is stored on 15 May.
    EXPECT_EQ(day, kTestToday);
}

} // namespace
