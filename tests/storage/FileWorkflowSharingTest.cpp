// The data file shared with other programs: what the desktop program
// remembers of the file it loaded, the question before a save over another
// program's change, reading the file again, and a second window on a file
// that one already has open.

#include "storage/FileWorkflow.h"

#include "model/CalendarStore.h"
#include "model/Clock.h"
#include "model/HolidayList.h"
#include "model/LanguageModule.h"
#include "model/LastTaskId.h"
#include "model/ViewState.h"
#include "storage/DataFile.h"
#include "storage/DataFileLock.h"
#include "storage/DataFileSignature.h"
#include "storage/PasswordKey.h"
#include "storage/Planner.h"
#include "storage/Settings.h"
#include "support/CalendarFileContents.h"
#include "support/ScriptedPrompts.h"
#include "support/TestTables.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>

#include <sys/stat.h>
#include <utime.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using testtables::PrintTo;
using testtables::RowName;

// The day every test treats as today (SetUp passes it to Clock::SetToday), and the date AddTitled
// gives a task unless told otherwise.
const PackedDate kDay = MakeDate(2024, 3, 15);

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array rather than failing, so a missing file
    // can still be compared with earlier bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Being gtest ASSERTs in a void helper, a failure here returns from this helper only and
    // records a fatal failure for the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Replaces the file whole, as every save does: a new file renamed over it.
void ReplaceWith(const QString& path, const QByteArray& bytes)
{
    // The bytes go to a sibling file with the suffix ".new" first, so the shared file is never
    // seen half written.
    const QString fresh = path + u".new"_s;
    WriteBytes(fresh, bytes);
    // QFile::rename refuses to overwrite an existing file, so the old file is removed before the
    // new one takes its name.
    QFile::remove(path);
    ASSERT_TRUE(QFile::rename(fresh, path));
}

// The other program: loads the file, changes it and saves it, as
// orbelin-cli does.
void OtherProgramChanges(const QString& path, const std::function<void(CalendarStore&)>& change,
                         const QString& password = QString())
{
    CalendarStore store;
    HolidayList holidays;
    QString error;
    // The load uses the given password, so this helper can also stand in for a program editing a
    // protected file.
    ASSERT_TRUE(LoadCalendarFile(path, password, store, holidays, error));
    change(store);
    DataFileLock lock(path);
    // A zero wait asserts that nobody holds the file's lock at this moment; the lock object is
    // released when the helper returns.
    ASSERT_TRUE(lock.Lock(0ms));
    PasswordKey key;
    key.SetPassword(password);
    // The global last task id is saved here and restored after the save, so whatever this other
    // program's save does to it does not carry into the program under test.
    const quint32 lastId = LastTaskId::Value();
    ASSERT_TRUE(SaveDataFile(store, holidays, path, true, key.KeyBytes(), key.KeyBits(), false, error));
    LastTaskId::Set(lastId);
}

void AddTitled(CalendarStore& store, const QString& title, PackedDate date = kDay)
{
    TaskRecord task;
    task.Title = title;
    task.Date = date;
    // AddTask returns a negative value on failure, so the assert checks that the task really went
    // in.
    ASSERT_GE(store.AddTask(task, true), 0);
}

// One running program: its objects, prompts and file workflow.
struct Program
{
    // Tests that need a scripted prompt subclass pass it as asked; otherwise the program answers
    // from its own member. Members are built in declaration order, so the prompts reference is
    // bound before planner takes it, and planner exists before workflow.
    explicit Program(bool markOpenFile = true, ScriptedPrompts* asked = nullptr)
        : prompts(asked ? *asked : own), workflow(planner)
    {
        // The flag decides whether StartUp leaves a ".open" mark beside the file and asks when
        // another window already has one.
        workflow.SetMarkOpenFile(markOpenFile);
    }

    CalendarStore store;
    HolidayList holidays;
    ViewState view;
    Settings settings{true};
    PasswordKey password;
    ScriptedPrompts own;
    // Refers either to own or to an outside object, which must then outlive the Program.
    ScriptedPrompts& prompts;
    Planner planner{store, holidays, view, settings, password, prompts};
    FileWorkflow workflow;
};

class FileSharingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test saves and reads only inside this temporary directory, which is removed with
        // its contents when the fixture ends.
        ASSERT_TRUE(m_dir.isValid());
        Clock::SetToday(kDay);
        // The last task id is global, so it is saved here and put back in TearDown to keep one
        // test's ids from leaking into the next.
        m_lastId = LastTaskId::Value();
        // Clearing the stored user settings keeps anything a previous run remembered, such as a
        // last file, from affecting StartUp.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, u"Corvane Software"_s, u"Orbelin Planner"_s).clear();
        CalendarStore store;
        store.ResetToDefaults();
        AddTitled(store, u"Water plants"_s);
        AddTitled(store, u"Call bank"_s);
        QString error;
        // The shared file starts with two tasks on kDay, no holidays and no key (null bytes, zero
        // bits).
        ASSERT_TRUE(SaveDataFile(store, HolidayList(), File(), true, nullptr, 0, false, error));
    }
    void TearDown() override
    {
        LastTaskId::Set(m_lastId);
        Clock::SetToday(0);
    }

    QString File() const { return m_dir.filePath(u"Shared.vrx"_s); }
    QString SettingsFile() const
    {
        // The path of the native settings store, so tests can compare its bytes and prove that
        // nothing was written to it.
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, u"Corvane Software"_s, u"Orbelin Planner"_s)
            .fileName();
    }

    // A program that started on the file and has one unsaved task.
    std::unique_ptr<Program> StartedWithUnsavedTask()
    {
        auto program = std::make_unique<Program>();
        // EXPECT rather than ASSERT, because gtest's fatal asserts can only be used in functions
        // returning void.
        EXPECT_TRUE(program->workflow.StartUp(File()));
        AddTitled(program->store, u"Mine"_s);
        return program;
    }

    QTemporaryDir m_dir;
    quint32 m_lastId = 0;
};

TEST_F(FileSharingTest, TheSignatureTellsAChangeFromATouchOrTheSameBytesWrittenAgain)
{
    const QByteArray bytes = ReadBytes(File());
    // The signature is taken once and then compared against each later state of the file.
    const DataFileSignature seen = DataFileSignature::Of(File());
    ASSERT_TRUE(seen.Exists());
    EXPECT_EQ(seen.Size(), bytes.size());
    EXPECT_TRUE(seen.Matches(File()));

    // Only the time moved.
    struct utimbuf later{};
    // Access and modification time are both set to one fixed value, moving the time while leaving
    // the bytes alone.
    later.actime = later.modtime = 2000000000;
    ASSERT_EQ(::utime(QFile::encodeName(File()).constData(), &later), 0);
    EXPECT_TRUE(seen.Matches(File()));
    // Replaced by a new file with the same bytes.
    ReplaceWith(File(), bytes);
    EXPECT_TRUE(seen.Matches(File()));

    // One byte otherwise, the size and the time kept.
    QByteArray changed = bytes;
    // Flipping the lowest bit of the last byte keeps the size the same, so only the content tells
    // the two files apart.
    changed[changed.size() - 1] = char(changed.back() ^ 0x01);
    ReplaceWith(File(), changed);
    // The same time is applied again, so size and time both equal the touched original and only
    // the content differs.
    ASSERT_EQ(::utime(QFile::encodeName(File()).constData(), &later), 0);
    EXPECT_FALSE(seen.Matches(File()));

    QFile::remove(File());
    // A signature of an existing file does not match once the file is gone, while one taken of a
    // missing file matches it still being missing.
    EXPECT_FALSE(seen.Matches(File()));
    EXPECT_TRUE(DataFileSignature::Of(File()).Matches(File()));
    // Nothing seen (an untitled document): nothing differs.
    EXPECT_TRUE(DataFileSignature().Matches(File()));
}

TEST_F(FileSharingTest, OwnSavesAreNoChangeAnotherProgramsSaveIsAndAGoneFileIsMissing)
{
    Program program;
    ASSERT_TRUE(program.workflow.StartUp(File()));
    // Straight after StartUp, the program remembers exactly what it loaded.
    EXPECT_EQ(program.workflow.CheckDisk(), FileWorkflow::DiskState::Same);

    AddTitled(program.store, u"Mine"_s);
    ASSERT_TRUE(program.workflow.SaveCurrent());
    // The program's own save updates the remembered signature, so the next check reports no
    // change.
    EXPECT_EQ(program.workflow.CheckDisk(), FileWorkflow::DiskState::Same);

    OtherProgramChanges(File(), [](CalendarStore& store) { AddTitled(store, u"Theirs"_s); });
    EXPECT_EQ(program.workflow.CheckDisk(), FileWorkflow::DiskState::Changed);

    QFile::remove(File());
    EXPECT_EQ(program.workflow.CheckDisk(), FileWorkflow::DiskState::Missing);
    // Writing a file that is gone loses nothing: no question.
    AddTitled(program.store, u"More"_s);
    ASSERT_TRUE(program.workflow.SaveCurrent());
    // Here and in the other expected lists, titles appear in alphabetical order.
    EXPECT_EQ(TaskTitlesIn(File()), (QStringList{u"Call bank"_s, u"Mine"_s, u"More"_s, u"Water plants"_s}));
    // No choice was offered for the save over a missing file.
    EXPECT_TRUE(program.prompts.choices.isEmpty());
    EXPECT_TRUE(program.prompts.unexpected.isEmpty()) << program.prompts.unexpected.join(u'\n').toStdString();
}

struct AnswerCase
{
    // Used by RowName to name the parameterised test row.
    const char* name;
    int answer; // 0 Reload, 1 Keep Mine, 2 Save Mine As, 3 Cancel
    // Titles the shared file holds after the save, while documentAfter lists those in the
    // program's store.
    QStringList fileAfter;
    QStringList documentAfter;
    // The value SaveCurrent is expected to return; modifiedAfter is the store's Modified flag
    // afterwards.
    bool saved;
    bool modifiedAfter;
};

class SaveOverAChangeTest : public FileSharingTest, public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(SaveOverAChangeTest, AsksOnceAndTheAnswerDecidesWhatTheFileHolds)
{
    const AnswerCase& c = GetParam();
    auto program = StartedWithUnsavedTask();
    OtherProgramChanges(File(), [](CalendarStore& store) { AddTitled(store, u"Theirs"_s); });
    const QString copy = m_dir.filePath(u"Mine.vrx"_s);
    // A single reply is queued, and the size check below proves the question was asked exactly
    // once.
    program->prompts.choiceReplies = {c.answer};
    // Save Mine As also opens a file dialog, answered here with acceptance and the copy's path.
    if (c.answer == 2)
        program->prompts.fileReplies = {{true, copy}};

    EXPECT_EQ(program->workflow.SaveCurrent(), c.saved);

    ASSERT_EQ(program->prompts.choices.size(), 1);
    const ScriptedPrompts::Choice& asked = program->prompts.choices.front();
    // The question names the file by its name alone, not its full path.
    EXPECT_EQ(asked.text, GetText(TextId::ChangedOnDiskQuestion).arg(u"Shared.vrx"_s));
    EXPECT_EQ(asked.choices, (QStringList{GetText(TextId::ChoiceReload), GetText(TextId::ChoiceKeepMine),
                                          GetText(TextId::ChoiceSaveMineAs), GetText(TextId::ChoiceCancel)}));
    EXPECT_EQ(TaskTitlesIn(File()), c.fileAfter);
    EXPECT_EQ(TaskTitles(program->store), c.documentAfter);
    EXPECT_EQ(program->store.Modified(), c.modifiedAfter);
    EXPECT_EQ(program->workflow.SaveCancelled(), c.answer == 3);
    if (c.answer == 2) {
        EXPECT_EQ(TaskTitlesIn(copy), (QStringList{u"Call bank"_s, u"Mine"_s, u"Water plants"_s}));
        // After Save Mine As the document belongs to the copy, so later saves go there and not to
        // the shared file.
        EXPECT_EQ(program->store.FilePath(), copy);
    } else {
        EXPECT_EQ(program->store.FilePath(), File());
    }
    // Whatever the answer, the file in place is no news any more, or (after
    // Cancel) still is.
    EXPECT_EQ(program->workflow.CheckDisk(),
              c.answer == 3 ? FileWorkflow::DiskState::Changed : FileWorkflow::DiskState::Same);
}

const QStringList kTheirs{u"Call bank"_s, u"Theirs"_s, u"Water plants"_s};
const QStringList kMine{u"Call bank"_s, u"Mine"_s, u"Water plants"_s};

// Reload takes their tasks and clears Modified; Keep Mine overwrites theirs; Save Mine As leaves
// theirs in place and writes mine to the copy; Cancel writes nothing, returns false and leaves the
// document modified.
INSTANTIATE_TEST_SUITE_P(Answers, SaveOverAChangeTest,
                         ::testing::Values(AnswerCase{"Reload", 0, kTheirs, kTheirs, true, false},
                                           AnswerCase{"KeepMine", 1, kMine, kMine, true, false},
                                           AnswerCase{"SaveMineAs", 2, kTheirs, kMine, true, false},
                                           AnswerCase{"Cancel", 3, kTheirs, kMine, false, true}),
                         RowName<AnswerCase>);

// The other program saves again while the question is up.
struct RacingPrompts : ScriptedPrompts
{
    QString file;
    int AskChoice(const QString& text, const QString& caption, const QStringList& offered, Icon icon) override
    {
        // The list of asked choices is empty only at the first question, before the base call
        // records it, so the other program saves exactly once, while the question is still up.
        if (choices.isEmpty())
            OtherProgramChanges(file, [](CalendarStore& store) { AddTitled(store, u"Later"_s); });
        return ScriptedPrompts::AskChoice(text, caption, offered, icon);
    }
};

TEST_F(FileSharingTest, KeepMineAsksAgainWhenTheFileChangedOnceMoreWhileAsking)
{
    RacingPrompts racing;
    racing.file = File();
    // Both questions are answered Keep Mine: the second question comes because the file changed
    // again while the first was up.
    racing.choiceReplies = {1, 1};
    Program program(true, &racing);
    ASSERT_TRUE(program.workflow.StartUp(File()));
    AddTitled(program.store, u"Mine"_s);
    OtherProgramChanges(File(), [](CalendarStore& store) { AddTitled(store, u"Theirs"_s); });

    EXPECT_TRUE(program.workflow.SaveCurrent());
    EXPECT_EQ(racing.choices.size(), 2);
    // Both "Theirs" and "Later" are gone, since the final Keep Mine overwrote the file.
    EXPECT_EQ(TaskTitlesIn(File()), (QStringList{u"Call bank"_s, u"Mine"_s, u"Water plants"_s}));
}

TEST_F(FileSharingTest, ReloadKeepsTheModeTheDayAndTheSelectedTaskByItsId)
{
    Program program;
    ASSERT_TRUE(program.workflow.StartUp(File()));
    program.view.SetViewMode(ViewState::Week);
    const PackedDate selectedDay = MakeDate(2024, 3, 20);
    program.view.SelectedDate = selectedDay;
    int bank = -1;
    // Looks up the index of "Call bank", the task whose selection must survive the reload.
    for (int i = 0; i < program.store.TaskCount(); ++i)
        if (program.store.GetTask(i)->Title == u"Call bank"_s)
            bank = i;
    ASSERT_GE(bank, 0);
    program.view.SelectedTask = bank;
    const quint32 bankId = program.store.GetTask(bank)->Id;

    // An earlier day's task comes first in the file: every index moves.
    OtherProgramChanges(File(), [](CalendarStore& store) {
        AddTitled(store, u"Earlier"_s, MakeDate(2024, 3, 1));
        AddTitled(store, u"Earliest"_s, MakeDate(2024, 2, 1));
    });
    QString error;
    ASSERT_TRUE(program.workflow.Reload(error)) << error.toStdString();

    EXPECT_EQ(TaskTitles(program.store),
              (QStringList{u"Call bank"_s, u"Earlier"_s, u"Earliest"_s, u"Water plants"_s}));
    EXPECT_EQ(program.view.ViewMode, int(ViewState::Week));
    EXPECT_EQ(program.view.SelectedDate, selectedDay);
    ASSERT_GE(program.view.SelectedTask, 0);
    // The selection is found again by Id: a new index, yet the same task.
    EXPECT_NE(program.view.SelectedTask, bank);
    EXPECT_EQ(program.store.GetTask(program.view.SelectedTask)->Id, bankId);
    EXPECT_FALSE(program.store.Modified());
    EXPECT_EQ(program.workflow.CheckDisk(), FileWorkflow::DiskState::Same);

    // A selected task the other program deleted leaves none selected.
    OtherProgramChanges(File(), [bankId](CalendarStore& store) {
        for (int i = 0; i < store.TaskCount(); ++i)
            if (store.GetTask(i) && store.GetTask(i)->Id == bankId)
                store.DeleteTask(i);
    });
    ASSERT_TRUE(program.workflow.Reload(error));
    EXPECT_EQ(program.view.SelectedTask, -1);
}

TEST_F(FileSharingTest, AFileThatNoLongerOpensWithThePasswordLeavesTheCalendarShown)
{
    Program program;
    ASSERT_TRUE(program.workflow.StartUp(File()));
    // Another window gave the file a password.
    CalendarStore store;
    AddTitled(store, u"Secret"_s);
    PasswordKey key;
    ASSERT_TRUE(key.SetPassword(u"sesame"_s));
    QString error;
    // Saved with a key derived from a password the program does not know, so its next Reload
    // cannot read the file.
    ASSERT_TRUE(SaveDataFile(store, HolidayList(), File(), true, key.KeyBytes(), key.KeyBits(), false, error));

    // Reload fails with an error text, but the store keeps the calendar already shown and its
    // path, and no password is asked for.
    EXPECT_FALSE(program.workflow.Reload(error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(TaskTitles(program.store), (QStringList{u"Call bank"_s, u"Water plants"_s}));
    EXPECT_EQ(program.store.FilePath(), File());
    EXPECT_TRUE(program.prompts.passwordPrompts.isEmpty());
}

TEST_F(FileSharingTest, ASecondWindowOnAnOpenFileOffersReadOnlyOrNothing)
{
    Program first;
    ASSERT_TRUE(first.workflow.StartUp(File()));
    // The first window's StartUp leaves a ".open" mark beside the file, which later windows
    // detect.
    EXPECT_TRUE(QFileInfo::exists(File() + u".open"_s));
    EXPECT_FALSE(first.workflow.ReadOnly());
    const QByteArray settingsBefore = ReadBytes(SettingsFile());

    // Not at all: nothing opened, nothing stored.
    Program declined;
    // Answering No to the read-only question opens nothing: StartUp returns false, the store stays
    // untitled and the settings file stays byte for byte the same.
    declined.prompts.messageReplies = {UserPrompts::No};
    EXPECT_FALSE(declined.workflow.StartUp(File()));
    EXPECT_TRUE(declined.workflow.Declined());
    EXPECT_TRUE(declined.store.Untitled());
    ASSERT_EQ(declined.prompts.messages.size(), 1);
    EXPECT_EQ(declined.prompts.messages.front().text, GetText(TextId::OpenReadOnlyQuestion).arg(u"Shared.vrx"_s));
    EXPECT_EQ(declined.prompts.messages.front().buttons, int(UserPrompts::YesNo));
    EXPECT_EQ(ReadBytes(SettingsFile()), settingsBefore);

    Program viewer;
    viewer.prompts.messageReplies = {UserPrompts::Yes};
    ASSERT_TRUE(viewer.workflow.StartUp(File()));
    EXPECT_TRUE(viewer.workflow.ReadOnly());
    EXPECT_TRUE(viewer.planner.readOnly);
    EXPECT_EQ(TaskTitles(viewer.store), (QStringList{u"Call bank"_s, u"Water plants"_s}));

    // Whatever marks it modified, nothing is ever written.
    const QByteArray bytes = ReadBytes(File());
    AddTitled(viewer.store, u"Not kept"_s);
    // Toggling a setting marks the settings as changed too, so both the document and the settings
    // have something to save.
    viewer.settings.SetSortComp(!viewer.settings.SortComp());
    // QuerySave and Save report success without writing, while SaveAs returns false and shows no
    // file dialog.
    EXPECT_TRUE(viewer.workflow.QuerySave(true));
    EXPECT_TRUE(viewer.workflow.Save());
    EXPECT_FALSE(viewer.workflow.SaveAs());
    viewer.workflow.SaveOnExit();
    EXPECT_EQ(ReadBytes(File()), bytes);
    // No backup file is made next to the shared file either.
    EXPECT_FALSE(QFileInfo::exists(File() + u"BAK"_s));
    EXPECT_EQ(ReadBytes(SettingsFile()), settingsBefore);
    EXPECT_TRUE(viewer.prompts.fileRequests.isEmpty());

    // The viewer follows the other window's saves.
    AddTitled(first.store, u"From the first"_s);
    ASSERT_TRUE(first.workflow.SaveCurrent());
    EXPECT_EQ(viewer.workflow.CheckDisk(), FileWorkflow::DiskState::Changed);
    QString error;
    // Reloading the first window's save keeps the viewer read-only.
    ASSERT_TRUE(viewer.workflow.Reload(error));
    EXPECT_TRUE(viewer.workflow.ReadOnly());
    EXPECT_EQ(TaskTitles(viewer.store), (QStringList{u"Call bank"_s, u"From the first"_s, u"Water plants"_s}));

    // A new document is the viewer's own.
    viewer.prompts.passwordReplies = {{false, QString()}};
    ASSERT_TRUE(viewer.workflow.NewFile());
    EXPECT_FALSE(viewer.workflow.ReadOnly());
    EXPECT_TRUE(viewer.prompts.unexpected.isEmpty()) << viewer.prompts.unexpected.join(u'\n').toStdString();
}

TEST_F(FileSharingTest, TheOpenMarkOfAKilledWindowIsTakenOverWithoutAQuestion)
{
    // The block runs in a child process, which takes the open mark and is killed by SIGKILL, so
    // its mark stays on disk without being cleaned up. If the mark cannot be taken, _Exit(1) ends
    // the child without that signal and the death test fails.
    EXPECT_EXIT(
        {
            DataFileLock marker(File(), DataFileLock::kOpenSuffix);
            if (marker.Lock(0ms))
                std::raise(SIGKILL);
            std::_Exit(1);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    ASSERT_TRUE(QFileInfo::exists(File() + u".open"_s));

    Program program;
    // The mark left by the dead process is taken over: the window opens read-write and shows no
    // message.
    ASSERT_TRUE(program.workflow.StartUp(File()));
    EXPECT_FALSE(program.workflow.ReadOnly());
    EXPECT_TRUE(program.prompts.messages.isEmpty());
    // A window that marks nothing (the command-line tool, a picture) asks nothing either.
    Program quiet(false);
    ASSERT_TRUE(quiet.workflow.StartUp(File()));
    EXPECT_FALSE(quiet.workflow.ReadOnly());
    EXPECT_TRUE(quiet.prompts.messages.isEmpty());
}

} // namespace
