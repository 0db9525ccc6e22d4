// The main window and other programs on the same calendar file: a change made
// with the built orbelin-cli shows without any action of the user, a save
// over such a change asks which version to keep, and a second window on a
// file that one already has open opens it read-only and writes nothing.

#include "ViewFixture.h"

#include "lists/CTodoTreeCtrl.h"
#include "lists/CTodoTreeWnd.h"
#include "model/LastTaskId.h"
#include "storage/DataFile.h"
#include "support/CalendarFileContents.h"
#include "support/FileBytes.h"
#include "support/TestTables.h"
#include "views/CMainFrame.h"
#include "views/MenuCommands.h"

#include <QAction>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using testtables::PrintTo;
using testtables::RowName;

// Linear search by title over store indexes. It skips empty slots and returns the first match or
// -1. Indexes shift when tasks are added or reloaded, so tests look them up again rather than
// keeping them.
int IndexOf(const CalendarStore& store, const QString& title)
{
    for (int i = 0; i < store.TaskCount(); ++i)
        if (const TaskRecord* task = store.GetTask(i); task && task->Title == title)
            return i;
    return -1;
}

// The built tool, as a script or a shell would start it.
int Cli(const QStringList& arguments)
{
    // Allows 30 s to start and 60 s to finish, and kills the tool and returns -1 on a timeout. A
    // crash also gives -1, while a nonzero exit code is reported together with the tool's stderr
    // and then returned.
    QProcess process;
    process.start(QStringLiteral(ORBELIN_CLI_PATH), arguments);
    if (!process.waitForStarted(30000) || !process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// One running desktop program on a file.
struct Window
{
    Window() : objects(true) {}
    // Each window has its own store, settings and scripted prompts, as a separate running program
    // would.
    PlannerObjects objects;
    std::unique_ptr<CMainFrame> frame;

    CMainView& View() const { return *frame->MainView(); }
    bool Shows(const QString& title) const
    {
        // True only when the title is in the store and the tree has a row whose data is that store
        // index, so a task loaded into the store but not yet shown still counts as absent.
        const int index = IndexOf(objects.store, title);
        return index >= 0 && View().TodoTreeWnd()->TodoTree()->FindByData(quint32(index)) >= 0;
    }
    bool Enabled(int command) const
    {
        // States are pushed first so the action reflects the current store and the read-only mode.
        frame->UpdateCommandStates();
        return frame->Action(command)->isEnabled();
    }
};

class DataFileSharingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings for the application in native user scope are cleared so that each window starts
        // from defaults. The shared file is written with one task, and the last task id is saved
        // so TearDown can restore it after adds advance it.
        ASSERT_TRUE(m_dir.isValid());
        Clock::SetToday(kTestToday);
        ScreenClass::Force(true);
        m_lastId = LastTaskId::Value();
        QSettings(QSettings::NativeFormat, QSettings::UserScope, u"Corvane Software"_s, u"Orbelin Planner"_s).clear();
        CalendarStore store;
        store.ResetToDefaults();
        TaskRecord task;
        task.Title = u"Water plants"_s;
        task.Date = kTestToday;
        ASSERT_GE(store.AddTask(task, true), 0);
        QString error;
        ASSERT_TRUE(SaveDataFile(store, HolidayList(), File(), true, nullptr, 0, false, error));
    }
    void TearDown() override
    {
        // Any prompt the scripts did not expect fails the test. Frames are destroyed with
        // persistence off before the clock and the screen class are restored.
        for (Window* window : {&m_first, &m_second}) {
            EXPECT_TRUE(window->objects.prompts.unexpected.isEmpty())
                << window->objects.prompts.unexpected.join(u'\n').toStdString();
            if (window->frame) {
                window->frame->SetPersistent(false);
                window->frame.reset();
            }
        }
        LastTaskId::Set(m_lastId);
        ScreenClass::Reset();
        Clock::SetToday(0);
    }

    static void Start(Window& window, const QString& path)
    {
        // Constructing with a path opens that file, and the posted messages are run so that
        // whatever opening queued, such as the read-only question, has happened before the test
        // goes on.
        window.frame = std::make_unique<CMainFrame>(window.objects.context, path);
        window.frame->show();
        RunPostedMessages();
    }
    static void Run(Window& window, int command)
    {
        ASSERT_TRUE(window.Enabled(command));
        // Triggers the QAction as a click would, after asserting that the command is enabled.
        window.frame->Action(command)->trigger();
        RunPostedMessages();
    }
    // An unsaved task, as the task editor leaves it.
    static void AddUnsaved(Window& window, const QString& title)
    {
        TaskRecord task;
        task.Title = title;
        task.Date = kTestToday;
        ASSERT_GE(window.objects.store.AddTask(task, true), 0);
        // The refresh puts the new task in the tree; the store is left modified.
        window.View().Refresh();
    }
    bool CliAdd(const QString& title) const
    {
        // Adds a task to the shared file through the external tool; succeeds only on exit code 0.
        return Cli({u"--file"_s, File(), u"add"_s, title, u"--date"_s, u"2024-05-15"_s}) == 0;
    }
    static QString SettingsBytes()
    {
        // Raw bytes of the settings file, converted one byte per character, used to prove that a
        // window wrote no settings.
        return QString::fromLatin1(ReadFileBytes(
            QSettings(QSettings::NativeFormat, QSettings::UserScope, u"Corvane Software"_s, u"Orbelin Planner"_s)
                .fileName()));
    }

    QString File() const { return m_dir.filePath(u"Shared.vrx"_s); }

    QTemporaryDir m_dir;
    Window m_first;
    Window m_second;
    quint32 m_lastId = 0;
};

TEST_F(DataFileSharingTest, AnAddFromTheCommandLineShowsInTheTreeWithoutAnyAction)
{
    Start(m_first, File());
    m_first.View().ActivateViewMode(ViewState::Week);
    ASSERT_TRUE(m_first.Shows(u"Water plants"_s));
    // Selected as a click selects it.
    m_first.objects.view.SelectedTask = IndexOf(m_first.objects.store, u"Water plants"_s);
    m_first.View().TodoTreeWnd()->SelectByData(m_first.objects.view.SelectedTask);
    const PackedDate selectedDate = m_first.objects.view.SelectedDate;

    // The window must pick the change up within 10 s with no user action. The store stays
    // unmodified, the mode and the date are kept, the selection follows the task to its new index,
    // and the title shows the reloaded status.
    ASSERT_TRUE(CliAdd(u"From the shell"_s));

    EXPECT_TRUE(QTest::qWaitFor([&] { return m_first.Shows(u"From the shell"_s); }, 10000));
    EXPECT_FALSE(m_first.objects.store.Modified());
    EXPECT_EQ(m_first.objects.view.ViewMode, int(ViewState::Week));
    EXPECT_EQ(m_first.objects.view.SelectedDate, selectedDate);
    // The selected task is still the one it was, at its new index.
    const int plants = IndexOf(m_first.objects.store, u"Water plants"_s);
    EXPECT_EQ(m_first.objects.view.SelectedTask, plants);
    EXPECT_EQ(m_first.View().TodoTreeWnd()->CaretTask(), plants);
    EXPECT_TRUE(m_first.frame->windowTitle().contains(GetText(TextId::ReloadedStatus)))
        << m_first.frame->windowTitle().toStdString();

    // Its own save is no news; another program's next one is.
    AddUnsaved(m_first, u"Mine"_s);
    Run(m_first, ID_SAVE);
    ASSERT_TRUE(CliAdd(u"Again"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_first.Shows(u"Again"_s); }, 10000));
    EXPECT_EQ(TaskTitles(m_first.objects.store),
              (QStringList{u"Again"_s, u"From the shell"_s, u"Mine"_s, u"Water plants"_s}));
    // No conflict choice was asked, so the window's own save was not taken for an outside change.
    EXPECT_TRUE(m_first.objects.prompts.choices.isEmpty());
}

struct ConflictCase
{
    const char* name;
    // fileAfter lists the shared file's task titles after the save or the close.
    int answer; // 0 Reload, 1 Keep Mine, 2 Save Mine As
    bool byClosing;
    QStringList fileAfter;
};

class SaveOverAnOutsideChangeTest : public DataFileSharingTest, public ::testing::WithParamInterface<ConflictCase>
{
};

TEST_P(SaveOverAnOutsideChangeTest, AsksOnceAndEachAnswerKeepsWhatItSays)
{
    const ConflictCase& c = GetParam();
    Start(m_first, File());
    AddUnsaved(m_first, u"Mine"_s);
    ASSERT_TRUE(CliAdd(u"Theirs"_s));
    // The window notices and says that the next save asks.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return m_first.frame->windowTitle().contains(GetText(TextId::ChangedOnDiskStatus)); }, 10000));
    // The outside change is noted in the title but not loaded, so the unsaved task remains in the
    // store.
    EXPECT_FALSE(m_first.Shows(u"Theirs"_s));

    const QString copy = m_dir.filePath(u"Mine.vrx"_s);
    ScriptedPrompts& prompts = m_first.objects.prompts;
    prompts.choiceReplies = {c.answer};
    if (c.answer == 2)
        prompts.fileReplies = {{true, copy}};
    if (c.byClosing) {
        // Closing asks the same single question as Save, and the window is hidden afterwards.
        m_first.frame->close();
        RunPostedMessages();
        EXPECT_FALSE(m_first.frame->isVisible());
    } else {
        Run(m_first, ID_SAVE);
    }

    // One question either way. Reload leaves theirs in the file and removes Mine from the store.
    // Keep Mine overwrites theirs. Save Mine As writes Mine to the copy, leaves the shared file
    // with theirs, and moves the window to the copy, as its title shows.
    ASSERT_EQ(prompts.choices.size(), 1);
    EXPECT_EQ(prompts.choices.front().caption, GetText(TextId::ChangedOnDiskCaption));
    EXPECT_EQ(TaskTitlesIn(File()), c.fileAfter);
    EXPECT_FALSE(m_first.objects.store.Modified());
    if (c.answer == 0) {
        EXPECT_TRUE(m_first.Shows(u"Theirs"_s));
        EXPECT_EQ(IndexOf(m_first.objects.store, u"Mine"_s), -1);
    }
    if (c.answer == 2) {
        EXPECT_EQ(TaskTitlesIn(copy), (QStringList{u"Mine"_s, u"Water plants"_s}));
        EXPECT_TRUE(m_first.frame->windowTitle().startsWith(u"Mine.vrx"_s));
    }
    // The question is answered: the note goes with it.
    if (!c.byClosing) {
        EXPECT_FALSE(m_first.frame->windowTitle().contains(GetText(TextId::ChangedOnDiskStatus)));
    }
}

// Expected contents of the shared file per answer; Save Mine As also leaves kTheirs there.
const QStringList kTheirs{u"Theirs"_s, u"Water plants"_s};
const QStringList kMine{u"Mine"_s, u"Water plants"_s};

INSTANTIATE_TEST_SUITE_P(Answers, SaveOverAnOutsideChangeTest,
                         ::testing::Values(ConflictCase{"Reload", 0, false, kTheirs},
                                           ConflictCase{"KeepMine", 1, false, kMine},
                                           ConflictCase{"SaveMineAs", 2, false, kTheirs},
                                           ConflictCase{"KeepMineOnClosing", 1, true, kMine}),
                         RowName<ConflictCase>);

TEST_F(DataFileSharingTest, ASecondWindowOpensTheFileReadOnlyAndWritesNothing)
{
    Start(m_first, File());
    // The second Start finds the file already open in the first window and asks once. Yes opens it
    // read-only, and the status appears in the second window's title only.
    m_second.objects.prompts.messageReplies = {UserPrompts::Yes};
    Start(m_second, File());
    ASSERT_EQ(m_second.objects.prompts.messages.size(), 1);
    EXPECT_EQ(m_second.objects.prompts.messages.front().text,
              GetText(TextId::OpenReadOnlyQuestion).arg(u"Shared.vrx"_s));
    EXPECT_TRUE(m_second.Shows(u"Water plants"_s));
    EXPECT_TRUE(m_second.frame->windowTitle().contains(u"(%1)"_s.arg(GetText(TextId::ReadOnlyStatus))))
        << m_second.frame->windowTitle().toStdString();
    EXPECT_FALSE(m_first.frame->windowTitle().contains(GetText(TextId::ReadOnlyStatus)));

    // Every command that changes the calendar is off there, not here.
    for (const int command : {ID_SAVE_AS, ID_IMPORT_CSV, ID_IMPORT_TASK_LIST, ID_PASSWORD, ID_DELETE_TASK,
                              ID_UPDATE_DUE_TASKS, ID_FLIGHT, ID_HOLIDAY, ID_CLEAR_CURRENT, ID_MOVE_UP}) {
        EXPECT_FALSE(m_second.Enabled(command)) << command;
        EXPECT_TRUE(m_first.Enabled(command)) << command;
    }
    EXPECT_TRUE(m_second.Enabled(ID_TODAY));
    EXPECT_TRUE(m_second.Enabled(ID_EXPORT_CSV));

    // The tree's check box and the child windows' reports change nothing.
    const int plants = IndexOf(m_second.objects.store, u"Water plants"_s);
    // These calls bypass the command layer, yet the task's completion, its priority and the
    // modified flag all stay unchanged.
    m_second.View().TodoTreeWnd()->TodoTree()->ToggleTaskComplete(plants);
    m_second.View().SetTaskPriority(plants, kPriorityHigh);
    m_second.View().DeleteTask(plants);
    EXPECT_EQ(m_second.objects.store.GetTask(plants)->Completed, 0u);
    EXPECT_EQ(m_second.objects.store.GetTask(plants)->Priority, kPriorityNormal);
    EXPECT_FALSE(m_second.objects.store.Modified());

    // The first window's save shows there too.
    AddUnsaved(m_first, u"From the first"_s);
    Run(m_first, ID_SAVE);
    // The read-only window also reloads after the first window's save.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_second.Shows(u"From the first"_s); }, 10000));
    // Snapshots of the calendar, its BAK backup and the settings, taken after that save, to
    // compare once the second window has closed.
    const QByteArray saved = ReadFileBytes(File());
    const QByteArray backup = ReadFileBytes(File() + u"BAK"_s);
    const QString settings = SettingsBytes();

    // Closing the second window, even with a change made behind the
    // commands' back, writes nothing: no calendar, no backup, no settings.
    m_second.objects.settings.SetSortComp(!m_second.objects.settings.SortComp());
    m_second.objects.store.SetCategorySelection(1);
    m_second.frame->close();
    m_second.frame.reset();
    EXPECT_EQ(ReadFileBytes(File()), saved);
    EXPECT_EQ(ReadFileBytes(File() + u"BAK"_s), backup);
    EXPECT_EQ(SettingsBytes(), settings);
    EXPECT_TRUE(m_second.objects.prompts.fileRequests.isEmpty());
}

TEST_F(DataFileSharingTest, ASecondWindowToldNotToOpenTheFileLeavesWritingNothing)
{
    Start(m_first, File());
    const QByteArray file = ReadFileBytes(File());
    const QString settings = SettingsBytes();
    // No leaves the second window hidden and untitled; destroying it changes neither the file nor
    // the settings.
    m_second.objects.prompts.messageReplies = {UserPrompts::No};
    Start(m_second, File());
    EXPECT_FALSE(m_second.frame->isVisible());
    EXPECT_TRUE(m_second.objects.store.Untitled());
    m_second.frame.reset();
    EXPECT_EQ(ReadFileBytes(File()), file);
    EXPECT_EQ(SettingsBytes(), settings);
    // The first window still has the file marked as open.
    EXPECT_TRUE(QFileInfo::exists(File() + u".open"_s));
}

} // namespace
