/*
 * Drives the main frame through real key presses and direct calls to check four things: each
 * desktop accelerator reaches its command, the Help menu has its entries, buttons and day cells
 * have tooltips, and the window's sizing rules hold. Press activates the frame and sends the key
 * to whichever widget has focus. It then drains posted messages, so the command's effects are in
 * place before the assertions run. The scripted prompts record every message and file request and
 * answer from a preset list, so a test sets its replies first and reads what was asked afterwards.
 * FirstStartSize and FitOntoScreens are checked with fixed numbers and also against the live
 * primary screen.
 */
#include "ViewFixture.h"

#include "lists/CTodoTreeWnd.h"
#include "model/LanguageModule.h"
#include "views/CMainFrame.h"
#include "model/DayMark.h"
#include "model/HolidayList.h"
#include "views/CMainView.h"
#include "views/CRenderWnd.h"
#include "views/CTitleWnd.h"
#include "views/MenuCommands.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// The desktop's keys, the Help menu and the window's sizes.
class MainFrameDesktopTest : public MainFrameTestBase
{
protected:
    // A key pressed in the active window, as the user presses it.
    void Press(const QKeySequence& key)
    {
        // A key click only reaches a window shortcut once the frame is active; waiting for
        // activation keeps the press from arriving before the frame can take it.
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        // Only the first chord of the sequence is sent, and every key used in these tests is a
        // single chord.
        const QKeyCombination combination = key[0];
        // With no focused widget, for example right after the window is shown, the key goes to the
        // frame itself so its shortcuts still see it.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : frame.get();
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
        // Commands may post part of their work, so the posted messages are run here to let the
        // effects land before the caller checks them.
        RunPostedMessages();
    }

    ScriptedPrompts& Prompts() { return objects->prompts; }
    CalendarStore& Store() { return objects->store; }
};

// One expected binding: a label that only appears in failure output, the command's id, and the key
// that command must carry.
struct KeyRow
{
    const char* name;
    int id;
    QKeySequence key;
};

TEST_F(MainFrameDesktopTest, DesktopKeysBelongToTheirCommandsAndShowInTheMenus)
{
    // NewTask comes last so that its Ctrl+N, one modifier short of NewFile's Ctrl+Shift+N, is
    // checked separately from the file keys.
    const KeyRow rows[] = {
        {"NewFile", ID_NEW_FILE, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
        {"Open", ID_OPEN_FILE, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Save", ID_SAVE, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"SaveAs", ID_SAVE_AS, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"Quit", ID_EXIT, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"Find", ID_SEARCH, QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"Delete", ID_DELETE_TASK, QKeySequence(Qt::Key_Delete)},
        {"Help", ID_ABOUT, QKeySequence(Qt::Key_F1)},
        // The stated accelerators stay first.
        {"NewTask", ID_NEW_TASK, QKeySequence(Qt::CTRL | Qt::Key_N)},
    };
    for (const KeyRow& row : rows) {
        // Action returns null for an id the frame never built, and the test stops on that row.
        QAction* action = frame->Action(row.id);
        ASSERT_NE(action, nullptr) << row.name;
        // shortcuts() is searched, not just shortcut(), because an action may carry several keys
        // and only its first is shown in the menu.
        EXPECT_TRUE(action->shortcuts().contains(row.key)) << row.name;
        // The menu shows the key beside the entry.
        EXPECT_FALSE(action->shortcut().isEmpty()) << row.name;
        // Every action in the frame is counted, the row's own included, so a count of exactly 1
        // means no other action also holds the key; two owners would make Qt treat the shortcut as
        // ambiguous.
        int owners = 0;
        for (QAction* other : frame->findChildren<QAction*>())
            owners += other->shortcuts().contains(row.key) ? 1 : 0;
        EXPECT_EQ(owners, 1) << row.name;
    }
    // Ctrl+N must be NewTask's primary shortcut, the one its menu entry shows.
    EXPECT_EQ(frame->Action(ID_NEW_TASK)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
}

TEST_F(MainFrameDesktopTest, CtrlShiftNStartsANewFileWithItsOfferToSave)
{
    // An unsaved task gives the new-file command something to offer to save first.
    AddTask(QStringLiteral("Scratch"), kTestToday);
    // The Cancel reply abandons the new file, so the task stays and the count remains 1.
    Prompts().messageReplies = {UserPrompts::Cancel};
    Press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    ASSERT_EQ(Prompts().messages.size(), 1);
    EXPECT_EQ(Prompts().messages.first().text, GetText(TextId::SaveUntitledQuestion));
    EXPECT_EQ(Store().TaskCount(), 1);
}

TEST_F(MainFrameDesktopTest, CtrlOAndCtrlShiftSOpenTheFilePicker)
{
    // Open asks for a file to read, so its request is not marked for saving.
    Press(QKeySequence(Qt::CTRL | Qt::Key_O));
    ASSERT_EQ(Prompts().fileRequests.size(), 1);
    EXPECT_FALSE(Prompts().fileRequests.first().forSaving);

    AddTask(QStringLiteral("Keep"), kTestToday);
    // The command states are refreshed after the task is added so the Save As action reflects the
    // changed calendar before the key is pressed.
    frame->UpdateCommandStates();
    Press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ASSERT_EQ(Prompts().fileRequests.size(), 2);
    EXPECT_TRUE(Prompts().fileRequests.last().forSaving);
}

TEST_F(MainFrameDesktopTest, CtrlSSavesANamedCalendar)
{
    // The temporary folder and the file written into it are removed when the test ends.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("keys.vrx"));
    // With a path already set, Ctrl+S writes straight to it and asks for no file name.
    Store().SetFilePath(path);
    AddTask(QStringLiteral("Keep"), kTestToday);
    frame->UpdateCommandStates();
    Press(QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_TRUE(QFile::exists(path));
    // A successful save clears the modified flag.
    EXPECT_FALSE(Store().Modified());
}

TEST_F(MainFrameDesktopTest, CtrlQLeaves)
{
    Press(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Quit closes the frame, so it is no longer visible afterwards.
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(MainFrameDesktopTest, CtrlFOpensTheSearch)
{
    int searches = 0;
    // The dialog table is copied, only its search entry is replaced with a counter, and the table
    // is installed back, so every other dialog stays as it was.
    MainViewDialogs dialogs = frame->MainView()->Dialogs();
    dialogs.search = [&searches](QWidget*) {
        ++searches;
        return false;
    };
    frame->MainView()->SetDialogs(dialogs);
    frame->UpdateCommandStates();
    Press(QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(searches, 1);
}

TEST_F(MainFrameDesktopTest, DeleteOnASelectedTaskAsksAndDeletes)
{
    const int task = AddTask(QStringLiteral("Drop"), kTestToday);
    CTodoTreeWnd* tree = frame->MainView()->TodoTreeWnd();
    tree->Rebuild(false);
    // The selection is set both in the view state and in the tree so the delete command finds the
    // task wherever it looks.
    objects->view.SelectedTask = task;
    tree->SelectByData(task);
    frame->UpdateCommandStates();

    // A No reply must show the question and still keep the task with its title.
    Prompts().messageReplies = {UserPrompts::No};
    Press(QKeySequence(Qt::Key_Delete));
    ASSERT_EQ(Prompts().messages.size(), 1);
    EXPECT_EQ(Prompts().messages.first().text, GetText(235));
    EXPECT_NE(Store().GetTask(task), nullptr);
    EXPECT_FALSE(Store().GetTask(task)->Title.isEmpty());

    // The task is selected again so the second press acts on the same row.
    tree->SelectByData(task);
    Prompts().messageReplies = {UserPrompts::Yes};
    Press(QKeySequence(Qt::Key_Delete));
    ASSERT_EQ(Prompts().messages.size(), 2);
    // A deleted task may be gone from the store or left behind with an empty title; either counts
    // as deleted.
    EXPECT_TRUE(Store().GetTask(task) == nullptr || Store().GetTask(task)->Title.isEmpty());
}

TEST_F(MainFrameDesktopTest, F1ShowsTheAboutBoxWithTheFilesInUse)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("about.vrx"));
    // The about text lists the data file in use, so a known path is set before F1 is pressed.
    Store().SetFilePath(path);
    Press(QKeySequence(Qt::Key_F1));
    ASSERT_EQ(Prompts().messages.size(), 1);
    const QString text = Prompts().messages.first().text;
    EXPECT_EQ(Prompts().messages.first().caption, QStringLiteral("About Orbelin Planner"));
    EXPECT_TRUE(text.contains(GetText(TextId::AboutVersion).arg(QStringLiteral(ORBELIN_TEST_VERSION)))) << text.toStdString();
    // The path is shown with the platform's own separators.
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("README.md"))) << text.toStdString();
    // The settings file's suffix differs by platform, so either suffix is accepted.
    EXPECT_TRUE(text.contains(QStringLiteral(".conf")) || text.contains(QStringLiteral(".ini"))) << text.toStdString();
}

TEST_F(MainFrameDesktopTest, HelpMenuComesLastWithAboutAndAboutQt)
{
    const QList<QAction*> menus = frame->menuBar()->actions();
    // The menu bar has four menus, and Help must be the last of them.
    ASSERT_EQ(menus.size(), 4);
    EXPECT_EQ(menus.last()->text(), QStringLiteral("Help"));
    const auto* help = frame->findChild<QMenu*>(QStringLiteral("menuHelp"));
    ASSERT_NE(help, nullptr);
    // Help holds exactly two entries: the program's own About action, then About Qt.
    ASSERT_EQ(help->actions().size(), 2);
    EXPECT_EQ(help->actions()[0], frame->Action(ID_ABOUT));
    EXPECT_EQ(help->actions()[1]->text(), QStringLiteral("About Qt"));
    EXPECT_TRUE(frame->Action(ID_ABOUT_QT)->isEnabled());
}

TEST_F(MainFrameDesktopTest, ToolbarAndTitleBarButtonsHaveTooltips)
{
    auto* bar = frame->findChild<QToolBar*>(QStringLiteral("toolBar"));
    const QList<QToolButton*> buttons = bar->findChildren<QToolButton*>();
    int tools = 0;
    for (QToolButton* button : buttons) {
        // Buttons without an action, such as the toolbar's own extension button, and hidden
        // buttons are skipped, so only the five tool buttons are counted.
        if (!button->defaultAction() || !button->isVisibleTo(bar))
            continue;
        ++tools;
        EXPECT_FALSE(button->toolTip().isEmpty()) << button->defaultAction()->objectName().toStdString();
    }
    EXPECT_EQ(tools, 5);
    EXPECT_EQ(frame->Action(ID_MOVE_UP)->toolTip(), GetText(TextId::MoveUpTip));

    // The title bar shows different buttons in each view, so every view is switched to and its
    // visible buttons are checked in turn.
    for (int id : {ID_VIEW_MONTH, ID_VIEW_WEEK, ID_VIEW_LIST}) {
        frame->OnCommand(id);
        CTitleWnd* title = frame->MainView()->TitleWnd();
        for (QWidget* button : title->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (button->isVisibleTo(title)) {
                EXPECT_FALSE(button->toolTip().isEmpty()) << id << ' ' << button->objectName().toStdString();
            }
        }
    }
    frame->OnCommand(ID_VIEW_WEEK);
    // The back and forward tooltips follow the view: week mode speaks of weeks, month mode of
    // months.
    EXPECT_EQ(frame->findChild<QWidget*>(QStringLiteral("backButton"))->toolTip(), GetText(TextId::LastWeek));
    frame->OnCommand(ID_VIEW_MONTH);
    EXPECT_EQ(frame->findChild<QWidget*>(QStringLiteral("forwardButton"))->toolTip(), GetText(TextId::NextMonth));

    // The design's words for the shared task list stay; the tooltip names
    // the desktop's.
    for (int id : {ID_IMPORT_TASK_LIST, ID_EXPORT_TASK_LIST}) {
        // The menu text keeps the design's name for the task list, while the tooltip names the
        // file format used on the desktop.
        EXPECT_TRUE(frame->Action(id)->text().contains(QStringLiteral("Outlook Task")));
        EXPECT_TRUE(frame->Action(id)->toolTip().contains(QStringLiteral("iCalendar"))) << id;
    }
}

TEST_F(MainFrameDesktopTest, DayCellTooltipNamesTheDayHolidayMarksNoteAndCounts)
{
    // Today gets three tasks, one of them done, which gives the tooltip's count line its "3 tasks,
    // 1 done".
    AddTask(QStringLiteral("One"), kTestToday);
    AddTask(QStringLiteral("Two"), kTestToday, kPriorityHigh, true);
    AddTask(QStringLiteral("Three"), kTestToday);
    HolidayRecord holiday;
    holiday.Name = QStringLiteral("Founders' Day");
    holiday.MonthDay = quint32(kTestToday) & 0xFFF;
    objects->holidays.Add(holiday);
    DayMark mark;
    mark.Date = kTestToday;
    mark.Flags = kMarkFlight;
    // The note has two lines, but the tooltip carries only its first, so the total stays at five
    // lines.
    mark.Note = QStringLiteral("Gate 12\nsecond line");
    Store().SetDayMark(mark);

    // The five lines come in a fixed order: the day itself, the holiday's name, the mark, the
    // note's first line, then the counts.
    const QStringList lines = frame->MainView()->RenderWnd()->DayToolTip(kTestToday).split(u'\n');
    ASSERT_EQ(lines.size(), 5) << lines.join(u'|').toStdString();
    EXPECT_FALSE(lines[0].isEmpty());
    EXPECT_EQ(lines[1], QStringLiteral("Founders' Day"));
    EXPECT_EQ(lines[2], GetText(TextId::FlightMark));
    EXPECT_EQ(lines[3], GetText(TextId::DailyNote) + QStringLiteral(": Gate 12"));
    EXPECT_EQ(lines[4], QStringLiteral("3 tasks, 1 done"));
    // The next day has no holiday, mark, note or task, so its tooltip is the date line alone.
    EXPECT_EQ(frame->MainView()->RenderWnd()->DayToolTip(NextDay(kTestToday)).split(u'\n').size(), 1);
}

// At its minimum size every child of the window keeps a usable size in
// every view.
TEST_F(MainFrameDesktopTest, AtTheMinimumSizeEveryChildStaysUsable)
{
    // QWidget::resize never goes below the minimum size, so asking for 100x100 leaves the frame at
    // its minimum, which is then read back.
    frame->resize(100, 100);
    RunPostedMessages();
    const QSize minimum = frame->size();
    EXPECT_GE(minimum.width(), 480);
    for (int id : {ID_VIEW_MONTH, ID_VIEW_WEEK, ID_VIEW_LIST, ID_VIEW_NO_DATE}) {
        frame->OnCommand(id);
        RunPostedMessages();
        // Only the main view's direct children are checked; each visible one must have a non-empty
        // size and lie wholly inside the view in every view mode.
        for (QWidget* child : frame->MainView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisibleTo(frame.get()))
                continue;
            EXPECT_FALSE(child->size().isEmpty()) << id << ' ' << child->objectName().toStdString();
            EXPECT_TRUE(frame->MainView()->rect().contains(child->geometry()))
                << id << ' ' << child->objectName().toStdString();
        }
        // The tree keeps rows below its header.
        CTodoTreeWnd* tree = frame->MainView()->TodoTreeWnd();
        // Twice the header height leaves room for rows below the header, not just the header
        // itself.
        EXPECT_GT(tree->height(), 2 * tree->HeaderHeight()) << id;
        CTitleWnd* title = frame->MainView()->TitleWnd();
        for (QWidget* button : title->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (button->isVisibleTo(title)) {
                // A title-bar button pushed partly outside the bar at this width fails the test.
                EXPECT_TRUE(title->rect().contains(button->geometry()))
                    << id << ' ' << button->objectName().toStdString();
            }
        }
    }
    auto* bar = frame->findChild<QToolBar*>(QStringLiteral("toolBar"));
    EXPECT_FALSE(bar->size().isEmpty());
}

TEST_F(MainFrameDesktopTest, FirstStartTakesTwoThirdsOfTheScreenCentred)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The expected size comes from the same function fed the live screen area and the frame's size
    // hint; the centre is allowed one pixel of rounding in each direction.
    const QSize expected = CMainFrame::FirstStartSize(area.size(), frame->minimumSizeHint());
    EXPECT_EQ(frame->size(), expected);
    EXPECT_LE(std::abs(frame->geometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(frame->geometry().center().y() - area.center().y()), 1);

    // 1920x1080 times two thirds gives 1280x720, which is above the 480x500 minimum.
    EXPECT_EQ(CMainFrame::FirstStartSize(QSize(1920, 1080), QSize(480, 500)), QSize(1280, 720));
    // Two thirds of 600x600 is 400x400, which is below the minimum, so 480x500 is used; it still
    // fits on the screen.
    EXPECT_EQ(CMainFrame::FirstStartSize(QSize(600, 600), QSize(480, 500)), QSize(480, 500));
    // The screen itself is smaller than the minimum, so the result is capped at the screen's
    // 400x400.
    EXPECT_EQ(CMainFrame::FirstStartSize(QSize(400, 400), QSize(480, 500)), QSize(400, 400));
}

// A saved window rectangle with the rectangle FitOntoScreens must turn it into, plus a label for
// failure output.
struct FitRow
{
    const char* name;
    QRect place;
    QRect fitted;
};

TEST_F(MainFrameDesktopTest, ASavedPlaceIsFittedOntoTheScreensThereAreNow)
{
    const QSize minimum(480, 500);
    const QList<QRect> screens = {QRect(0, 0, 1280, 770), QRect(1280, 0, 1920, 1050)};
    // savedBigger is trimmed to the screen's height of 770. belowTheScreen ends at y 1100, so it
    // is moved up to 770-600=170. onAScreenGone lies on no screen, so it is clamped into the first
    // one: x 1280-800=480, y 170. mostlyOnTheSecond has only 80 of its 900 pixels on the first
    // screen, so it moves to x 1280. leftOfEverything is clamped to 0,0.
    const FitRow rows[] = {
        {"fits", QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},
        {"savedBigger", QRect(0, 0, 1280, 1000), QRect(0, 0, 1280, 770)},
        {"belowTheScreen", QRect(200, 500, 800, 600), QRect(200, 170, 800, 600)},
        {"onAScreenGoneTheFirstTakesIt", QRect(4000, 300, 800, 600), QRect(480, 170, 800, 600)},
        {"mostlyOnTheSecond", QRect(1200, 100, 900, 600), QRect(1280, 100, 900, 600)},
        {"leftOfEverything", QRect(-900, -50, 800, 600), QRect(0, 0, 800, 600)},
    };
    for (const FitRow& row : rows)
        EXPECT_EQ(CMainFrame::FitOntoScreens(row.place, minimum, screens), row.fitted) << row.name;
    // A screen smaller than the minimum keeps the minimum at its corner.
    EXPECT_EQ(CMainFrame::FitOntoScreens(QRect(50, 50, 800, 800), minimum, {QRect(0, 0, 400, 400)}),
              QRect(0, 0, 480, 500));
}

TEST_F(MainFrameDesktopTest, APlaceSavedOnALargerScreenComesBackOnThisOne)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The saved place is 400x300 larger than the available area and offset from its corner;
    // SetPersistent(true) makes the close store it.
    frame->setGeometry(QRect(area.topLeft() + QPoint(200, 300), area.size() + QSize(400, 300)));
    frame->SetPersistent(true);
    frame->close();
    // Destroying the frame ends this session, and the next frame reads back the stored place.
    frame.reset();

    CMainFrame again(objects->context, QString());
    // Turning persistence off keeps this second frame from storing its own place in turn.
    again.SetPersistent(false);
    // The oversized saved place must come back shrunk and moved so that it lies entirely within
    // the current screen's area.
    EXPECT_TRUE(area.contains(again.geometry())) << again.geometry().x() << ',' << again.geometry().y() << ' '
                                                 << again.width() << 'x' << again.height();
}

} // namespace
