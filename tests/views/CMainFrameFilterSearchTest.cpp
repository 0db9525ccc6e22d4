// The filter and the search as the program runs them: from the main frame's
// commands, with the real dialogs filled in by key and pen.
#include "FrameDialogScript.h"

#include "controls/CEditClr.h"
#include "dialogs/CDlgFilter.h"
#include "dialogs/CDlgSearch.h"
#include "dialogs/DialogRunner.h"
#include "lists/CTodoListCtrl.h"
#include "lists/CTodoTreeCtrl.h"
#include "lists/CTodoTreeWnd.h"
#include "lists/TaskTreeModel.h"
#include "model/LanguageModule.h"
#include "platform/gui/MenuRunner.h"
#include "views/CMainFrame.h"
#include "views/MenuCommands.h"
#include "views/ProgramDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// Opens the frame with the program's dialogs and a flat tree, so TreeTasks sees exactly the tasks
// the view's filter lets through.
class MainFrameFilterSearchTest : public FrameTestBase
{
protected:
    void SetUp() override
    {
        ViewTestBase::SetUp();
        ForgetSettingsAndDataFile();
        objects->settings.SetGroupScheme(0); // flat: every row a task
        OpenFrame();
    }

    ViewState& State() { return objects->view; }
    CalendarStore& Store() { return objects->store; }
    CTodoTreeCtrl* Tree() { return frame->MainView()->TodoTreeWnd()->TodoTree(); }

    template <class Dialog>
    void RunWithDialog(int command, std::function<void(Dialog&)> fill)
    {
        // Triggers the command and answers the dialog it opens through the shared frame helper.
        RunFrameCommandWithDialog<Dialog>(*frame, command, fill);
    }

    // The tasks the tree lists, sorted.
    QList<int> TreeTasks()
    {
        QList<int> tasks;
        const TaskTreeModel& model = Tree()->Model();
        // The walk is recursive so it also reaches tasks nested under groups; TaskOfNode is
        // negative for rows that are not tasks.
        std::function<void(int)> walk = [&](int node) {
            for (int row = 0; row < model.RowCount(node); ++row) {
                const int child = model.ChildAt(node, row);
                if (const int task = Tree()->TaskOfNode(child); task >= 0)
                    tasks << task;
                walk(child);
            }
        };
        walk(TaskTreeModel::kRootNode);
        // Sorting lets the result be compared with a list regardless of the order the tree shows.
        std::sort(tasks.begin(), tasks.end());
        return tasks;
    }

};

TEST_F(MainFrameFilterSearchTest, TheAllWeekBoxGovernsTheTreeWhenAWholeWeekIsSelected)
{
    const int open = AddTask(QStringLiteral("Open"), kTestToday);
    // The done task falls on the following day, so it shows only while the whole week is selected.
    const int done = AddTask(QStringLiteral("Done"), kTestToday + 1, kPriorityNormal, true);
    for (const int mode : {ViewState::Month, ViewState::Week}) {
        SCOPED_TRACE(mode);
        frame->MainView()->ActivateViewMode(mode);
        // The single-day hide flags are set and the week flag is cleared, so only the week's flag
        // can decide what the tree shows.
        State().HideCompMonth = State().HideCompWeek = true; // the single day's flags, against the week's
        State().HideCompPlan = false;
        // Adding kWeekFlag to the date selects the whole week around today instead of the day.
        State().SelectedDate = kTestToday | kWeekFlag;
        frame->MainView()->Refresh();
        ASSERT_EQ(TreeTasks(), (QList<int>{open, done}));

        RunWithDialog<CDlgFilter>(ID_FILTER, [](CDlgFilter& filter) {
            QCheckBox* box = filter.Box(CDlgFilter::kAllWeekId);
            // The click lands near the left edge, on the box's indicator, at half its height.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        });
        // Ticking the all-week box sets the week's flag and drops the completed task from the
        // tree.
        EXPECT_TRUE(State().HideCompPlan);
        EXPECT_EQ(TreeTasks(), QList<int>{open});

        RunWithDialog<CDlgFilter>(ID_FILTER, [](CDlgFilter& filter) {
            QCheckBox* box = filter.Box(CDlgFilter::kAllWeekId);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        });
        // A second click clears the box, so both tasks are listed again.
        EXPECT_EQ(TreeTasks(), (QList<int>{open, done}));
    }
}

TEST_F(MainFrameFilterSearchTest, ASearchResultOpensInTheViewsTaskEditorAndTheViewShowsTheChange)
{
    const int task = AddTask(QStringLiteral("Renew passport"), kTestToday);
    State().SelectedDate = kTestToday;
    frame->MainView()->Refresh();
    ASSERT_EQ(TreeTasks(), QList<int>{task});
    // The view's task editor, as the program installs it.
    MainViewDialogs dialogs = frame->MainView()->Dialogs();
    QList<int> edited;
    // The replacement editor records which task it was opened on and moves the task to tomorrow
    // under a new title.
    dialogs.taskEditor = [&](TaskRecord& record, int index, bool& categoriesChanged, QWidget*) {
        edited << index;
        categoriesChanged = false;
        record.Title = QStringLiteral("Renew passport and visa");
        record.Date = kTestToday + 1;
        return true;
    };
    frame->MainView()->SetDialogs(dialogs);

    RunWithDialog<CDlgSearch>(ID_SEARCH, [&](CDlgSearch& search) {
        // The query differs in case from the title, so finding exactly one row shows that the
        // search ignores case.
        QTest::keyClicks(search.TextField(), QStringLiteral("PASSPORT"));
        QTest::keyClick(search.TextField(), Qt::Key_Return);
        // The search runs in the background; the test waits up to ten seconds for it to finish
        // before reading the list.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !search.Searching(); }, 10000));
        ASSERT_EQ(search.List()->RowCount(), 1);
        // Double-clicking the result's second column opens the task through the view's editor, not
        // through a separate one.
        QTest::mouseDClick(search.List()->viewport(), Qt::LeftButton, Qt::NoModifier,
                           search.List()->CellRect(0, 1).center());
    });

    EXPECT_EQ(edited, QList<int>{task});
    EXPECT_EQ(Store().GetTask(task)->Title, QStringLiteral("Renew passport and visa"));
    // The only message shown is the one that ends the search; the edit itself adds none.
    EXPECT_EQ(objects->prompts.messages.size(), 1) << "only the search's end";
    // The view refreshed: the task moved off the selected day.
    EXPECT_EQ(TreeTasks(), QList<int>{});
}

} // namespace
