// The preferences as the program runs them: from the main frame's command,
// with the real sheet filled in by key and pen.
#include "FrameDialogScript.h"
#include "support/KeepShownDateFormat.h"

#include "controls/CBtnDateRange.h"
#include "controls/CEditClr.h"
#include "dialogs/CMyPropertySheet.h"
#include "dialogs/CPageData.h"
#include "dialogs/CPageGeneral.h"
#include "dialogs/CPageView.h"
#include "dialogs/DialogRunner.h"
#include "lists/CTodoTreeCtrl.h"
#include "lists/CTodoTreeWnd.h"
#include "model/DateFormat.h"
#include "model/LanguageModule.h"
#include "platform/gui/MenuRunner.h"
#include "views/CMainFrame.h"
#include "views/CRenderWnd.h"
#include "views/CTitleWnd.h"
#include "views/MenuCommands.h"
#include "views/ProgramDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

// Opens the frame with the program's dialogs and an M/d/yyyy date format, then runs the preference
// sheet the way a user does.
class MainFramePreferencesTest : public FrameTestBase
{
protected:
    void SetUp() override
    {
        ViewTestBase::SetUp();
        ForgetSettingsAndDataFile();
        // Setting the date format before the frame opens makes the first shown text predictable,
        // such as 5/15/2024.
        objects->settings.SetDateFormat(QStringLiteral("M/d/yyyy"));
        OpenFrame();
        State().SelectedDate = kTestToday;
        frame->MainView()->Refresh();
    }

    ViewState& State() { return objects->view; }
    CalendarStore& Store() { return objects->store; }
    CMainView* View() { return frame->MainView(); }
    CTodoTreeCtrl* Tree() { return View()->TodoTreeWnd()->TodoTree(); }

    // Runs "Preference..." with the sheet answered by fill, then OK or Cancel
    // pressed with the pen.
    void RunPreferences(const std::function<void(CMyPropertySheet&)>& fill, bool ok = true)
    {
        bool shown = false;
        // A dialog of another type fails the test and is rejected; otherwise OK or Cancel is
        // clicked, as chosen by ok, and the sheet's result goes back to the frame.
        DialogRunner::SetScript([&](QDialog& dialog) {
            auto* sheet = dynamic_cast<CMyPropertySheet*>(&dialog);
            EXPECT_NE(sheet, nullptr);
            if (!sheet)
                return int(QDialog::Rejected);
            shown = true;
            fill(*sheet);
            QTest::mouseClick(ok ? sheet->OkButton() : sheet->CancelButton(), Qt::LeftButton);
            return sheet->result();
        });
        ASSERT_TRUE(frame->StateOf(ID_PREFERENCE).enabled);
        frame->Action(ID_PREFERENCE)->trigger();
        RunPostedMessages();
        EXPECT_TRUE(shown);
        DialogRunner::ClearScript();
    }
    static void ClickTab(CMyPropertySheet& sheet, int page)
    {
        // The tab is clicked at its centre, and the assertion confirms the sheet really switched
        // to that page.
        QTest::mouseClick(sheet.Tabs(), Qt::LeftButton, Qt::NoModifier, sheet.Tabs()->tabRect(page).center());
        ASSERT_EQ(sheet.CurrentPage(), page);
    }
    // The rows of the tree, depth first: a group's text, a task's title.
    QStringList TreeTexts()
    {
        QStringList texts;
        const TaskTreeModel& model = Tree()->Model();
        std::function<void(int)> walk = [&](int node) {
            for (int row = 0; row < model.RowCount(node); ++row) {
                const int child = model.ChildAt(node, row);
                const quint32 data = model.Data(child);
                // Rows flagged as groups show the model's text; any other row's data is a task
                // index, and its title comes from the store.
                const TaskRecord* task = TaskTreeModel::IsGroup(data) ? nullptr : Store().GetTask(int(data));
                texts << (task ? task->Title : model.Text(child));
                walk(child);
            }
        };
        walk(TaskTreeModel::kRootNode);
        return texts;
    }
    // The task rows of the tree, each naming a live task.
    int TaskRows()
    {
        int rows = 0;
        const TaskTreeModel& model = Tree()->Model();
        std::function<void(int)> walk = [&](int node) {
            for (int row = 0; row < model.RowCount(node); ++row) {
                const int child = model.ChildAt(node, row);
                if (!TaskTreeModel::IsGroup(model.Data(child))) {
                    // A task row whose index is no longer live fails the test, so a stale row is
                    // caught as well as counted.
                    EXPECT_TRUE(Store().IsLive(int(model.Data(child)))) << "row for a deleted task";
                    ++rows;
                }
                walk(child);
            }
        };
        walk(TaskTreeModel::kRootNode);
        return rows;
    }
    // The picture of the tree's first row.
    QImage GroupRow()
    {
        // Only the strip of the viewport covering the first row is grabbed, so the images compare
        // just that row.
        const QRect row = Tree()->visualRect(Tree()->model()->index(0, 0));
        return Tree()->viewport()->grab(QRect(0, row.top(), Tree()->viewport()->width(), row.height())).toImage();
    }
    PackedDate FirstColumnDate() { return View()->RenderWnd()->Layout().Cells().front().date; }

    KeepShownDateFormat m_keepShownDates;
};

TEST_F(MainFramePreferencesTest, ChangingOnlyTheWeekStartMovesTheMonthGridsFirstColumn)
{
    // Sunday is first by default; one Down step in the list picks Monday, the value 2.
    ASSERT_EQ(DayOfWeek(FirstColumnDate()), 1); // Sunday
    RunPreferences([](CMyPropertySheet& sheet) {
        QComboBox* weekStart = sheet.GeneralPage()->WeekStart();
        weekStart->setFocus();
        QTest::keyClick(weekStart, Qt::Key_Down);
    });
    EXPECT_EQ(objects->settings.StartWeekDay(), 2);
    EXPECT_EQ(DayOfWeek(FirstColumnDate()), 2); // Monday
    // A settings-changed flag that is cleared after OK shows that the settings were written out.
    EXPECT_FALSE(objects->settings.SettingsChanged()) << "saved";
}

TEST_F(MainFramePreferencesTest, OkWithNothingChangedStillSavesTheSettingsAndRebuildsTheTree)
{
    // The task is added to the store without a refresh, so the tree does not list it yet.
    const int task = AddTask(QStringLiteral("Added behind the tree's back"), kTestToday);
    State().SelectedTask = task;
    ASSERT_FALSE(TreeTexts().contains(QStringLiteral("Added behind the tree's back")));
    const QString file = QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane Software"),
                                   QStringLiteral("Orbelin Planner"))
                             .fileName();
    // The native settings file is removed first, so finding it afterwards proves that OK wrote it.
    QFile::remove(file);

    RunPreferences([](CMyPropertySheet&) {});
    EXPECT_TRUE(TreeTexts().contains(QStringLiteral("Added behind the tree's back")));
    // OK with no change still rebuilds the tree, which then lists the task, and the selected task
    // is reset to -1.
    EXPECT_EQ(State().SelectedTask, -1);
    EXPECT_TRUE(QFile::exists(file));
    // The prompts must have recorded a wait depth of at least one while the work ran.
    EXPECT_GE(objects->prompts.maxWaitDepth, 1);
}

TEST_F(MainFramePreferencesTest, ASettingsFileThatCannotBeWrittenIsReported)
{
    // A folder in place of the settings file cannot be written, whoever runs the test.
    const QString file = QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane Software"),
                                   QStringLiteral("Orbelin Planner"))
                             .fileName();
    QFile::remove(file);
    // A directory at the file's path makes the write fail, whatever the file permissions are.
    ASSERT_TRUE(QDir().mkpath(file));
    RunPreferences([](CMyPropertySheet& sheet) { sheet.GeneralPage()->AgendaNoDate()->setChecked(true); });
    ASSERT_EQ(objects->prompts.messages.size(), 1);
    EXPECT_EQ(objects->prompts.messages.front().text, GetText(TextId::SettingsNotSaved));
    // The change stays in memory and stays marked unsaved, so the next save tries again.
    EXPECT_TRUE(objects->settings.SettingsChanged()) << "tried again at the next save";
    EXPECT_TRUE(objects->settings.AgendaNoDate());
    QDir(file).removeRecursively();
}

TEST_F(MainFramePreferencesTest, ClearCompleteThenCancelTakesTheTasksOutOfTheTree)
{
    AddTask(QStringLiteral("Finished"), kTestToday, kPriorityNormal, true);
    AddTask(QStringLiteral("Still open"), kTestToday);
    View()->Refresh();
    ASSERT_EQ(TaskRows(), 2);
    // The Yes reply confirms the question that the clear-complete button asks.
    objects->prompts.messageReplies = {UserPrompts::Yes};

    RunPreferences(
        [](CMyPropertySheet& sheet) {
            ClickTab(sheet, CMyPropertySheet::Data);
            QTest::mouseClick(sheet.DataPage()->ClearCompleteButton(), Qt::LeftButton);
        },
        false);
    EXPECT_EQ(TaskRows(), 1) << "the deleted task's row is gone";
    EXPECT_TRUE(TreeTexts().contains(QStringLiteral("Still open")));
    EXPECT_TRUE(Store().Modified());
}

TEST_F(MainFramePreferencesTest, AChosenDateFormatShowsAtOnceAndIsInTheSettingsFileAfterTheProgramEnds)
{
    objects->settings.SetAgendaStartDate(kTestToday);
    objects->settings.SetAgendaEndDate(AddDays(kTestToday, 7));
    // The tree is grouped by date, so its first row is a day group whose text uses the shown date
    // format.
    objects->settings.SetGroupScheme(1); // by date
    AddTask(QStringLiteral("Dentist"), kTestToday);
    View()->ActivateViewMode(ViewState::List);
    View()->TitleWnd()->RefreshRange();
    CBtnDateRange* range = View()->TitleWnd()->DateRangeButton();
    // Under the starting format, the date range button begins with today written as 5/15/2024.
    ASSERT_TRUE(range->ShownText().startsWith(QStringLiteral("5/15/2024")));
    const QImage groupBefore = GroupRow();

    RunPreferences([](CMyPropertySheet& sheet) {
        ClickTab(sheet, CMyPropertySheet::View);
        QLineEdit* format = sheet.ViewPage()->DateFormat()->lineEdit();
        QTest::mouseClick(format, Qt::LeftButton);
        // The whole format text is selected so the typed format replaces it instead of joining it.
        format->selectAll();
        QTest::keyClicks(format, QStringLiteral("yyyy-MM-dd"));
        // Space on the box clears it, turning off the weekday in shown dates.
        QTest::keyClick(sheet.ViewPage()->IncWeek(), Qt::Key_Space); // weekday off
    });

    // The range button shows the new format and the week range as soon as OK is pressed.
    EXPECT_EQ(range->ShownText(), QStringLiteral("2024-05-15 - 2024-05-22"));
    // The tree draws its day group with the shown format: the row looks
    // different now.
    ASSERT_EQ(Tree()->Model().RowCount(TaskTreeModel::kRootNode), 1);
    // The only root row is today's date group: the date with kDateGroupBit set.
    EXPECT_EQ(Tree()->Model().Data(Tree()->Model().ChildAt(TaskTreeModel::kRootNode, 0)),
              kTestToday | TaskTreeModel::kDateGroupBit);
    EXPECT_EQ(FormatDateShown(kTestToday), QStringLiteral("2024-05-15"));
    // The group row's pixels differ from the image taken before the change, so the tree redrew it
    // with the new format.
    EXPECT_NE(GroupRow(), groupBefore);

    // Destroying the frame ends the program's session, and the settings are written at that point.
    frame.reset(); // the program ends
    QSettings stored(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane Software"),
                     QStringLiteral("Orbelin Planner"));
    // The setting is checked twice: read straight from the native file, then loaded through
    // Settings the way a new run would load it.
    EXPECT_EQ(stored.value(QStringLiteral("Settings/DateFormat")).toString(), QStringLiteral("yyyy-MM-dd"));
    Settings reread(true);
    ViewState view;
    reread.LoadSettings(view);
    EXPECT_EQ(reread.DateFormat(), QStringLiteral("yyyy-MM-dd"));
    EXPECT_FALSE(reread.DateIncWeek());
}

} // namespace
