/*
 * Exercises the file workflow's document operations against a real temporary folder and the
 * user-scope settings store: start-up, opening, the offer to save, Save As, save failures,
 * password changes, new files and file association. One fixture builds a Planner over a calendar
 * store, holidays, view, settings, password key and scripted prompts, and builds the FileWorkflow
 * on that Planner. Each test queues replies on the prompts before a call, then checks the
 * messages, file requests and password prompts that were recorded. SetUp and TearDown clear both
 * settings stores and the program folder and pin today's date, so no run depends on an earlier
 * one.
 */
#include "storage/FileWorkflow.h"

#include "model/CalendarStore.h"
#include "model/Clock.h"
#include "model/HolidayList.h"
#include "model/LanguageModule.h"
#include "model/LastTaskId.h"
#include "model/ViewState.h"
#include "storage/CCryptMemFile.h"
#include "storage/DataFile.h"
#include "storage/DataFileLock.h"
#include "storage/DesktopAssociation.h"
#include "storage/PasswordKey.h"
#include "storage/Planner.h"
#include "storage/RegistryKey.h"
#include "storage/Settings.h"
#include "support/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using Button = UserPrompts::Button;
using Icon = UserPrompts::Icon;

// Empties every key of the named application's user-scope settings and syncs them to disk, so a
// Settings object read afterwards sees nothing left by an earlier test.
void ClearStore(const QString& application)
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, u"Corvane Software"_s, application);
    store.clear();
    store.sync();
}

// The task date is fixed and falls before the pinned today of 2024-03-20, so the written calendars
// are the same on every run.
TaskRecord Task(const QString& title)
{
    TaskRecord task;
    task.Title = title;
    task.Date = MakeDate(2024, 3, 15);
    return task;
}

// Writes a calendar holding one task, protected when password is not empty.
void WriteCalendar(const QString& path, const QString& password, const QString& title)
{
    // Reset first, so the file holds the default categories plus exactly the one task.
    CalendarStore store;
    store.ResetToDefaults();
    HolidayList holidays;
    // An ASSERT inside a void helper ends only this helper, not the calling test; the caller goes
    // on with whatever was written so far.
    ASSERT_GE(store.AddTask(Task(title), true), 0);
    PasswordKey key;
    ASSERT_TRUE(key.SetPassword(password));
    QString error;
    // The key's bytes and bit count are passed through, so an empty password gives a plain file
    // and any other password gives an enciphered one, as HeaderKind later tells.
    ASSERT_TRUE(SaveDataFile(store, holidays, path, true, key.KeyBytes(), key.KeyBits(), false, error)) << error.toStdString();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Both steps are asserted so a short write fails here rather than in a later, harder to read
    // check; QFile closes and flushes when it goes out of scope.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so callers cannot tell it from an empty file;
    // HeaderKind then reports -1.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Byte 3 of the file's header: 0x00 plain, 0x65 enciphered; -1 without a header.
int HeaderKind(const QString& path)
{
    const QByteArray bytes = ReadBytes(path);
    // The byte goes through quint8 first so that values above 0x7F widen to positive ints and
    // compare equal to 0x65.
    return bytes.size() >= 4 ? int(quint8(bytes.at(3))) : -1;
}

bool HasTask(const CalendarStore& store, const QString& title)
{
    // Only live slots count, so a removed task that still has the title does not match.
    for (int i = 0; i < store.TaskCount(); ++i) {
        if (store.IsLive(i) && store.GetTask(i)->Title == title)
            return true;
    }
    return false;
}

// Counts live slots only, which is what ExpectEmptyUntitled needs after a reset.
int LiveTasks(const CalendarStore& store)
{
    int count = 0;
    for (int i = 0; i < store.TaskCount(); ++i)
        count += store.IsLive(i) ? 1 : 0;
    return count;
}

// Notes whether a question came up under the wait cursor: the user is never
// asked anything while the program shows it is busy.
struct Prompts : ScriptedPrompts
{
    // Deepest wait depth seen at any question; ExpectNoSurprises requires it to stay 0.
    int waitAtQuestion = 0;
    Button ShowMessage(const QString& text, const QString& caption, int buttons, Icon icon) override
    {
        // Noted before the scripted reply, so the depth recorded is the one in force when the
        // dialog would appear.
        Note();
        return ScriptedPrompts::ShowMessage(text, caption, buttons, icon);
    }
    bool AskPassword(const QString& prompt, QString& password) override
    {
        Note();
        // A freshly assigned Prompts has no store until a test sets one; without it no paths are
        // recorded.
        if (store)
            pathsAtPassword << store->FilePath();
        return ScriptedPrompts::AskPassword(prompt, password);
    }
    bool AskNewPassword(QString& password) override
    {
        Note();
        return ScriptedPrompts::AskNewPassword(password);
    }
    bool PickFile(FileKind kind, bool forSaving, const QString& folder, const QString& name,
                  QString& chosenPath) override
    {
        Note();
        return ScriptedPrompts::PickFile(kind, forSaving, folder, name, chosenPath);
    }
    // max keeps the worst case over all questions, so a single question under the wait cursor is
    // enough to fail the check.
    void Note() { waitAtQuestion = std::max(waitAtQuestion, waitDepth); }
    // The document's path whenever the password is asked for: the password
    // dialog names that file.
    const CalendarStore* store = nullptr;
    // One entry per AskPassword call, holding the document path at that moment.
    QStringList pathsAtPassword;
};

// A file that exists but that the system does not let anyone read, root
// included: a socket.
bool MakeUnreadable(const QString& path)
{
    // encodeName gives the bytes the file system uses, which is what bind expects in sun_path.
    const QByteArray name = QFile::encodeName(path);
    // Zero-initialised, so the byte after the copied name is already the terminator.
    sockaddr_un address{};
    // sun_path must also hold that terminator, so a name that fills it exactly is refused; a long
    // temporary path makes the helper return false, and the asserting caller fails.
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // A successful bind leaves a socket file at the path. Closing the descriptor afterwards does
    // not remove that file, so it stays for the test.
    const bool bound = socket >= 0 && ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (socket >= 0)
        ::close(socket);
    return bound;
}

// Counts the two document notifications, so tests can check how often the workflow reset and
// loaded the document.
struct CountingListener : DocumentListener
{
    int resets = 0;
    int loads = 0;
    void DocumentReset() override { ++resets; }
    void DocumentLoaded() override { ++loads; }
};

class FileWorkflowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pinned so the selected date after start-up is a known value; the start-up test expects
        // 2024-03-20.
        Clock::SetToday(MakeDate(2024, 3, 20));
        ClearStore(u"Orbelin Planner"_s);
        ClearStore(u"Orbelin Planner Classes"_s);
        // Start-up must find neither the program folder nor a file in it; the first start-up test
        // asserts the folder is still absent.
        QDir(FileWorkflow::ProgramFolder()).removeRecursively();
        ASSERT_TRUE(m_dir.isValid());
        // The checks compare shown texts with the numbered ones.
        ASSERT_FALSE(GetText(219).isEmpty());
        // Set here and not in the member initialisers; it is the same listener for the whole test,
        // with counts that tests may reset.
        m_workflow.SetListener(&m_listener);
        // Tests that replace m_prompts must set this pointer again, because the new object starts
        // with a null store.
        m_prompts.store = &m_store;
    }

    void TearDown() override
    {
        // -1 lifts the write limit set by the failed-save test. The limit is static, so without
        // this it would carry over into later tests.
        CCryptMemFile::SetWriteLimitForTesting(-1);
        QDir(FileWorkflow::ProgramFolder()).removeRecursively();
        ClearStore(u"Orbelin Planner"_s);
        ClearStore(u"Orbelin Planner Classes"_s);
        Clock::SetToday(0);
    }

    // Paths inside the temporary folder, which is removed with the fixture.
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }
    // With a trailing slash, the same form that the stored DataDir uses, so the two compare
    // directly.
    QString Folder() const { return m_dir.path() + u'/'; }

    // The location as a fresh start of the program would read it.
    std::pair<QString, QString> StoredLocation() const
    {
        // Reads the persisted values through a new Settings object, not m_settings' in-memory
        // copy, so only what was actually saved counts.
        Settings fresh(true);
        ViewState view;
        fresh.LoadSettings(view);
        return {fresh.DataDir(), fresh.DataName()};
    }

    // A document with unsaved changes, titled at path or untitled.
    void MakeModified(const QString& path = QString())
    {
        // Drops any tasks left from an earlier step; with an empty path the document stays
        // untitled.
        m_store.ResetToDefaults();
        if (!path.isEmpty())
            m_store.SetFilePath(path);
        ASSERT_GE(m_store.AddTask(Task(u"Unsaved"_s), true), 0);
        // Adding a task must mark the store modified, which every offer-to-save case below relies
        // on.
        ASSERT_TRUE(m_store.Modified());
    }

    // Every queued reply must have matched a question, every wait must have ended, and no question
    // may have come while the wait cursor was up.
    void ExpectNoSurprises() const
    {
        EXPECT_TRUE(m_prompts.unexpected.isEmpty()) << m_prompts.unexpected.join(u'\n').toStdString();
        EXPECT_EQ(m_prompts.waitDepth, 0);
        EXPECT_EQ(m_prompts.waitAtQuestion, 0);
    }

    // The state after a reset or a failed open: untitled, unmodified, no live tasks, the three
    // default categories and no key.
    void ExpectEmptyUntitled() const
    {
        EXPECT_TRUE(m_store.Untitled());
        EXPECT_FALSE(m_store.Modified());
        EXPECT_EQ(LiveTasks(m_store), 0);
        EXPECT_EQ(m_store.Categories().Count(), 3);
        EXPECT_EQ(m_password.KeyBits(), 0);
    }

    // The file was not opened: why, then message 225.
    void ExpectNotOpened(int index, int reason) const
    {
        ASSERT_LT(index, m_prompts.messages.size());
        const ScriptedPrompts::Shown& shown = m_prompts.messages.at(index);
        // For reason 207 the expected text is GetText(207), a blank line, then GetText(225); for
        // reason 0 it is GetText(225) alone.
        const QString expected = reason ? GetText(reason) + u"\n\n"_s + GetText(225) : GetText(225);
        EXPECT_EQ(shown.text, expected);
        EXPECT_EQ(shown.caption, GetText(183));
        EXPECT_EQ(shown.icon, UserPrompts::Information);
    }

    void ExpectMessage(int index, int text, int caption, Icon icon) const
    {
        ASSERT_LT(index, m_prompts.messages.size());
        const ScriptedPrompts::Shown& shown = m_prompts.messages.at(index);
        EXPECT_EQ(shown.text, GetText(text));
        EXPECT_EQ(shown.caption, GetText(caption));
        EXPECT_EQ(shown.icon, icon);
    }

    // Members are built in declaration order, so the planner is built after everything it refers
    // to and the workflow after the planner.
    QTemporaryDir m_dir;
    CalendarStore m_store;
    HolidayList m_holidays;
    ViewState m_view;
    Settings m_settings{true};
    PasswordKey m_password;
    Prompts m_prompts;
    // Holds references to the store, holidays, view, settings, key and prompts, so each test's
    // changes to those members are seen by the workflow.
    Planner m_planner{m_store, m_holidays, m_view, m_settings, m_password, m_prompts};
    FileWorkflow m_workflow{m_planner};
    CountingListener m_listener;
};

// ---- Paths

TEST_F(FileWorkflowTest, PathPartsSplitAtTheLastSlash)
{
    struct Row
    {
        const char* name;
        QString path, folder, fileName;
    };
    // Each row gives a path and the two parts expected from a split at the last slash; a path with
    // no slash is all name and a trailing slash leaves no name.
    const std::vector<Row> rows = {
        {"file in a folder", u"/home/me/cal/Work.vrx"_s, u"/home/me/cal/"_s, u"Work.vrx"_s},
        {"file in the root folder", u"/Work.vrx"_s, u"/"_s, u"Work.vrx"_s},
        {"bare file name", u"Work.vrx"_s, QString(), u"Work.vrx"_s},
        {"folder only", u"/home/me/"_s, u"/home/me/"_s, QString()},
        {"empty", QString(), QString(), QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FileWorkflow::FolderPart(row.path), row.folder);
        EXPECT_EQ(FileWorkflow::NamePart(row.path), row.fileName);
        // The two parts must rebuild the path exactly, so no character is lost or doubled at the
        // split.
        EXPECT_EQ(FileWorkflow::FolderPart(row.path) + FileWorkflow::NamePart(row.path), row.path);
    }
}

TEST_F(FileWorkflowTest, DataFilePathJoinsFolderAndNameWithDefaults)
{
    struct Row
    {
        const char* name;
        QString dir, dataName, expected;
    };
    const QString program = FileWorkflow::ProgramFolder();
    // The rows below build on this trailing slash, so it is asserted first.
    ASSERT_TRUE(program.endsWith(u'/'));
    // An empty folder falls back to the program folder, an empty name falls back to the default
    // name, and a folder without a slash gets one added before the name.
    const std::vector<Row> rows = {
        {"both empty", QString(), QString(), program + u"Orbelin.vrx"_s},
        {"name only", QString(), u"Work.vrx"_s, program + u"Work.vrx"_s},
        {"folder with slash", u"/data/"_s, u"Work.vrx"_s, u"/data/Work.vrx"_s},
        {"folder without slash", u"/data"_s, u"Work.vrx"_s, u"/data/Work.vrx"_s},
        {"root folder", u"/"_s, QString(), u"/Orbelin.vrx"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The same settings object is reused for every row, and each row sets both values, so no
        // row sees a value left by the row before.
        m_settings.SetDataDir(row.dir);
        m_settings.SetDataName(row.dataName);
        EXPECT_EQ(m_workflow.DataFilePath(), row.expected);
    }
    EXPECT_TRUE(FileWorkflow::IsProgramFolder(program));
    // The program folder is recognised with or without its trailing slash; the temporary folder
    // and an empty string are not.
    EXPECT_TRUE(FileWorkflow::IsProgramFolder(program.chopped(1)));
    EXPECT_FALSE(FileWorkflow::IsProgramFolder(Folder()));
    EXPECT_FALSE(FileWorkflow::IsProgramFolder(QString()));
}

// ---- Start-up

TEST_F(FileWorkflowTest, StartUpWithoutSettingsOrFileGivesEmptyUntitledDocumentAndFirstSaveAsksForName)
{
    // The stores were cleared in SetUp, so the loaded location is empty.
    m_settings.LoadSettings(m_view);
    // Marked modified only to show that start-up replaces the document without offering to save
    // it.
    m_store.SetModified(true); // whatever was there before is dropped

    // False because no file was there to load. The document is still reset and announced, as the
    // listener counts below show.
    EXPECT_FALSE(m_workflow.StartUp(QString()));

    ExpectEmptyUntitled();
    EXPECT_TRUE(m_prompts.messages.isEmpty()); // a missing file is not reported
    EXPECT_EQ(m_view.SelectedDate, MakeDate(2024, 3, 20));
    EXPECT_EQ(m_listener.resets, 1);
    EXPECT_EQ(m_listener.loads, 1);
    const QString program = FileWorkflow::ProgramFolder();
    // After start-up the stored location names the program folder explicitly, together with the
    // default name.
    EXPECT_EQ(StoredLocation(), std::make_pair(program, u"Orbelin.vrx"_s));
    ASSERT_FALSE(QFileInfo::exists(program));

    // The first Save asks for a name in the program's folder and creates it.
    ASSERT_GE(m_store.AddTask(Task(u"First"_s), true), 0);
    // The first Save on an untitled document goes through the file picker, so a reply for it is
    // queued here.
    m_prompts.fileReplies.push_back({true, program + u"Orbelin.vrx"_s});
    EXPECT_TRUE(m_workflow.Save());

    ASSERT_EQ(m_prompts.fileRequests.size(), 1);
    EXPECT_EQ(m_prompts.fileRequests[0].kind, UserPrompts::FileKind::Data);
    EXPECT_TRUE(m_prompts.fileRequests[0].forSaving);
    EXPECT_EQ(m_prompts.fileRequests[0].folder, program);
    EXPECT_EQ(m_prompts.fileRequests[0].name, u"Orbelin.vrx"_s);
    EXPECT_TRUE(QFileInfo(program + u"Orbelin.vrx"_s).isFile());
    EXPECT_FALSE(m_store.Modified());
    EXPECT_FALSE(m_store.Untitled());
    EXPECT_EQ(m_store.FilePath(), program + u"Orbelin.vrx"_s);
    // Choosing the program's own folder stores an empty DataDir.
    EXPECT_EQ(StoredLocation(), std::make_pair(QString(), u"Orbelin.vrx"_s));
    // The save is confirmed with message 222 under caption 288.
    ExpectMessage(0, 222, 288, UserPrompts::Information);
    // The save ran under the wait cursor at least once; ExpectNoSurprises then shows that the
    // cursor was taken down and no question came while it was up.
    EXPECT_GE(m_prompts.maxWaitDepth, 1);
    ExpectNoSurprises();

    // The next start-up writes the program's folder out.
    EXPECT_TRUE(m_workflow.StartUp(QString()));
    EXPECT_TRUE(HasTask(m_store, u"First"_s));
    // Unlike right after the save, where DataDir was stored empty, the stored location names the
    // program folder again.
    EXPECT_EQ(StoredLocation(), std::make_pair(program, u"Orbelin.vrx"_s));
}

TEST_F(FileWorkflowTest, StartUpOpensTheCommandLineFileMadeAbsolute)
{
    WriteCalendar(PathOf(u"Work.vrx"_s), QString(), u"Plan"_s);
    // The relative name is resolved against the current folder, which is changed only for the call
    // and restored before any check.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    const bool loaded = m_workflow.StartUp(u"Work.vrx"_s);
    QDir::setCurrent(previous);

    EXPECT_TRUE(loaded);
    EXPECT_TRUE(HasTask(m_store, u"Plan"_s));
    EXPECT_FALSE(m_store.Untitled());
    EXPECT_FALSE(m_store.Modified());
    // Compared as QFileInfo objects rather than as strings, so the check does not depend on how
    // the path is spelled.
    EXPECT_EQ(QFileInfo(m_store.FilePath()), QFileInfo(PathOf(u"Work.vrx"_s)));
    const auto [dir, name] = StoredLocation();
    // The stored folder must be absolute and end in a slash, even though the command line gave
    // only a bare name.
    EXPECT_TRUE(dir.startsWith(u'/') && dir.endsWith(u'/')) << dir.toStdString();
    EXPECT_EQ(QFileInfo(dir), QFileInfo(m_dir.path()));
    EXPECT_EQ(name, u"Work.vrx"_s);
    EXPECT_TRUE(m_prompts.passwordPrompts.isEmpty());
    ExpectNoSurprises();
}

// ---- Opening and the password prompts

TEST_F(FileWorkflowTest, FailedLoadsAskForThePasswordUntilItFitsOrTheUserCancels)
{
    enum class File { Protected, Damaged };
    struct Row
    {
        const char* name;
        File file;
        std::vector<std::pair<bool, QString>> replies;
        std::vector<int> prompts;
        bool loaded;
        int reason = 0; // why it was not opened
    };
    // The first prompt uses text 224 and each retry 226; the loop ends when the password fits or
    // the user cancels. A too-long password is treated like a wrong one, and a damaged file is
    // asked for again and ends with reason 211.
    const std::vector<Row> rows = {
        {"right password first", File::Protected, {{true, u"secret"_s}}, {224}, true},
        {"wrong then right", File::Protected, {{true, u"wrong"_s}, {true, u"secret"_s}}, {224, 226}, true},
        {"too long then right", File::Protected, {{true, u"a password too long for a key"_s}, {true, u"secret"_s}},
         {224, 226}, true},
        {"wrong then cancel", File::Protected, {{true, u"wrong"_s}, {false, QString()}}, {224, 226}, false, 207},
        {"cancel at once", File::Protected, {{false, QString()}}, {224}, false, 207},
        {"damaged file", File::Damaged, {{true, u"secret"_s}, {false, QString()}}, {224, 226}, false, 211},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = PathOf(u"Secret.vrx"_s);
        if (row.file == File::Protected)
            WriteCalendar(path, u"secret"_s, u"Hidden"_s);
        else
            WriteBytes(path, QByteArray("ca\x0A\x00[C11_FILE]broken", 20));
        // A fresh Prompts per row keeps replies and records from one row out of the next; its
        // store pointer must be set again.
        m_prompts = Prompts();
        m_prompts.store = &m_store;
        m_prompts.passwordReplies.assign(row.replies.begin(), row.replies.end());
        // Reset between rows so a calendar loaded in an earlier row cannot satisfy this row's
        // checks.
        m_workflow.ResetDocument();

        EXPECT_EQ(m_workflow.OpenDataFile(path, true), row.loaded);

        QStringList expected;
        for (int id : row.prompts)
            expected << GetText(id);
        EXPECT_EQ(m_prompts.passwordPrompts, expected);
        if (row.loaded) {
            EXPECT_TRUE(HasTask(m_store, u"Hidden"_s));
            EXPECT_TRUE(m_password.MatchesPassword(u"secret"_s));
            EXPECT_EQ(m_store.FilePath(), path);
            EXPECT_FALSE(m_store.Untitled());
            EXPECT_TRUE(m_prompts.messages.isEmpty());
        } else {
            ExpectEmptyUntitled();
            ASSERT_EQ(m_prompts.messages.size(), 1);
            ExpectNotOpened(0, row.reason);
        }
        // The password dialog names the file it asks for.
        EXPECT_EQ(m_prompts.pathsAtPassword, QStringList(qsizetype(row.prompts.size()), path));
        ExpectNoSurprises();
    }
}

TEST_F(FileWorkflowTest, AFileTheSystemDoesNotLetBeReadIsReportedWithoutAskingForAPassword)
{
    const QString path = PathOf(u"socket.vrx"_s);
    ASSERT_TRUE(MakeUnreadable(path));

    EXPECT_FALSE(m_workflow.OpenDataFile(path, true));

    // The read fails before any password question, and the system's error text is shown under
    // caption 195 rather than the not-opened message.
    EXPECT_TRUE(m_prompts.passwordPrompts.isEmpty());
    ASSERT_EQ(m_prompts.messages.size(), 1);
    EXPECT_FALSE(m_prompts.messages[0].text.isEmpty());
    EXPECT_EQ(m_prompts.messages[0].caption, GetText(195));
    EXPECT_EQ(m_prompts.messages[0].icon, UserPrompts::Error);
    ExpectEmptyUntitled();
    ExpectNoSurprises();
}

TEST_F(FileWorkflowTest, OpenFileLoadsTheChosenFileAndRemembersItsPlace)
{
    WriteCalendar(PathOf(u"Work.vrx"_s), QString(), u"Plan"_s);
    // The picker proposes the stored name; the folder is the program folder because no DataDir was
    // set.
    m_settings.SetDataName(u"Old.vrx"_s);
    m_prompts.fileReplies.push_back({true, PathOf(u"Work.vrx"_s)});

    EXPECT_TRUE(m_workflow.OpenFile());

    ASSERT_EQ(m_prompts.fileRequests.size(), 1);
    EXPECT_FALSE(m_prompts.fileRequests[0].forSaving);
    EXPECT_EQ(m_prompts.fileRequests[0].kind, UserPrompts::FileKind::Data);
    EXPECT_EQ(m_prompts.fileRequests[0].folder, FileWorkflow::ProgramFolder());
    EXPECT_EQ(m_prompts.fileRequests[0].name, u"Old.vrx"_s);
    EXPECT_TRUE(HasTask(m_store, u"Plan"_s));
    // After opening, the stored location becomes the chosen file's folder and name.
    EXPECT_EQ(StoredLocation(), std::make_pair(Folder(), u"Work.vrx"_s));
    EXPECT_EQ(m_listener.resets, 1);
    EXPECT_EQ(m_listener.loads, 1);
    ExpectNoSurprises();

    // A protected file asks for its password until it fits, once.
    WriteCalendar(PathOf(u"Secret.vrx"_s), u"secret"_s, u"Hidden"_s);
    m_prompts.fileReplies.push_back({true, PathOf(u"Secret.vrx"_s)});
    // The wrong password is answered with a retry prompt and the right one loads the file, giving
    // two prompts in all.
    m_prompts.passwordReplies = {{true, u"wrong"_s}, {true, u"secret"_s}};
    EXPECT_TRUE(m_workflow.OpenFile());
    EXPECT_EQ(m_prompts.passwordPrompts, (QStringList{GetText(224), GetText(226)}));
    EXPECT_EQ(m_prompts.pathsAtPassword, QStringList(2, PathOf(u"Secret.vrx"_s)));
    EXPECT_TRUE(HasTask(m_store, u"Hidden"_s));
    EXPECT_TRUE(m_password.MatchesPassword(u"secret"_s));
    EXPECT_EQ(m_store.FilePath(), PathOf(u"Secret.vrx"_s));
    EXPECT_FALSE(m_store.Modified());
    EXPECT_EQ(StoredLocation(), std::make_pair(Folder(), u"Secret.vrx"_s));
    ExpectNoSurprises();

    // A file in the program's own folder is remembered with an empty DataDir.
    const QString program = FileWorkflow::ProgramFolder();
    // SetUp removed the program folder, so it is made again before the file is written into it.
    ASSERT_TRUE(QDir().mkpath(program));
    WriteCalendar(program + u"Home.vrx"_s, QString(), u"Home task"_s);
    m_prompts.fileReplies.push_back({true, program + u"Home.vrx"_s});
    EXPECT_TRUE(m_workflow.OpenFile());
    EXPECT_TRUE(HasTask(m_store, u"Home task"_s));
    EXPECT_EQ(StoredLocation(), std::make_pair(QString(), u"Home.vrx"_s));
    ExpectNoSurprises();
}

TEST_F(FileWorkflowTest, OpenFileKeepsTheCalendarInPlaceWhenTheChosenFileDoesNotOpen)
{
    enum class File { Missing, Unreadable, Damaged, Foreign, Protected };
    struct Row
    {
        const char* name;
        File file;
        int passwords;  // wrong ones typed before Cancel
        int message;    // 0: the system's reason, titled 195
        int reason = 0; // before 225, titled 183
    };
    // passwords -1 means no password dialog at all; 0 means one prompt, cancelled. message 0 means
    // the system's own text under caption 195, and 225 means the not-opened message with the row's
    // reason.
    const Row rows[] = {
        {"missing", File::Missing, -1, 223},
        {"unreadable", File::Unreadable, -1, 0},
        {"damaged", File::Damaged, 0, 225, 211},
        {"not a calendar", File::Foreign, 0, 225, 209},
        {"wrong password three times", File::Protected, 3, 225, 207},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString current = PathOf(u"Current.vrx"_s);
        // The current calendar is protected, carries an unsaved task and is made untitled, so a
        // failed open has a password, a change and a title state that must all survive.
        WriteCalendar(current, u"mine"_s, u"Mine"_s);
        m_prompts = Prompts();
        m_prompts.store = &m_store;
        m_prompts.passwordReplies = {{true, u"mine"_s}};
        ASSERT_TRUE(m_workflow.OpenDataFile(current, true));
        ASSERT_GE(m_store.AddTask(Task(u"Unsaved"_s), true), 0);
        m_store.SetFilePath(QString());
        m_store.SetUntitled(true); // a calendar never saved: nothing else holds it
        m_settings.SetDataName(u"Current.vrx"_s);
        m_settings.SaveFileLocation();
        // Counts start from zero here, so only what OpenFile itself does is counted.
        m_listener = CountingListener();

        const QString chosen = PathOf(u"Chosen.vrx"_s);
        // Clears what the previous row left at the chosen path, including the socket, before this
        // row makes its own file.
        QFile::remove(chosen);
        switch (row.file) {
        case File::Missing:
            break;
        case File::Unreadable:
            ASSERT_TRUE(MakeUnreadable(chosen));
            break;
        case File::Damaged:
            WriteBytes(chosen, QByteArray("ca\x0A\x00[C11_FILE]broken", 20));
            break;
        case File::Foreign:
            WriteBytes(chosen, QByteArray("\x89PNG\r\n\x1A\n and more of a picture"));
            break;
        case File::Protected:
            WriteCalendar(chosen, u"theirs"_s, u"Theirs"_s);
            break;
        }
        // Captured so the test can show that a failed open does not advance the task id counter.
        const quint32 lastId = LastTaskId::Value();
        m_prompts = Prompts();
        m_prompts.store = &m_store;
        // Answers the offer to save with No, so the untitled calendar is neither saved nor asked
        // about again.
        m_prompts.messageReplies = {UserPrompts::No}; // do not save the untitled calendar
        m_prompts.fileReplies.push_back({true, chosen});
        // Queues the wrong passwords and then one Cancel; rows with -1 queue no password replies
        // at all.
        for (int i = 0; i < row.passwords; ++i)
            m_prompts.passwordReplies.push_back({true, u"wrong"_s});
        if (row.passwords >= 0)
            m_prompts.passwordReplies.push_back({false, QString()});

        EXPECT_FALSE(m_workflow.OpenFile());

        // The calendar in place is as it was, password and all.
        EXPECT_TRUE(HasTask(m_store, u"Mine"_s));
        EXPECT_TRUE(HasTask(m_store, u"Unsaved"_s));
        EXPECT_FALSE(HasTask(m_store, u"Theirs"_s));
        EXPECT_TRUE(m_store.Modified());
        EXPECT_TRUE(m_store.Untitled());
        EXPECT_TRUE(m_store.FilePath().isEmpty());
        EXPECT_TRUE(m_password.MatchesPassword(u"mine"_s));
        EXPECT_EQ(LastTaskId::Value(), lastId);
        EXPECT_EQ(m_listener.resets, 0);
        EXPECT_EQ(StoredLocation().second, u"Current.vrx"_s);
        // For the three-wrong-passwords row this is four prompts: three wrong and the cancelled
        // one; for the -1 rows it is none.
        EXPECT_EQ(m_prompts.passwordPrompts.size(), row.passwords + 1);
        EXPECT_EQ(m_prompts.pathsAtPassword, QStringList(row.passwords + 1, chosen));
        // The first message is the offer to save and the second gives the reason the file did not
        // open.
        ASSERT_EQ(m_prompts.messages.size(), 2); // the offer to save, then why
        if (row.message == 225) {
            ExpectNotOpened(1, row.reason);
        } else if (row.message == 0) {
            EXPECT_FALSE(m_prompts.messages[1].text.isEmpty());
            EXPECT_EQ(m_prompts.messages[1].caption, GetText(195));
            EXPECT_EQ(m_prompts.messages[1].icon, UserPrompts::Error);
        } else {
            ExpectMessage(1, row.message, 195, UserPrompts::Error);
        }
        ExpectNoSurprises();
    }
}

TEST_F(FileWorkflowTest, OpenFileStopsWhenTheUserCancels)
{
    MakeModified();
    // Cancel at the offer to save stops before the file picker is shown.
    m_prompts.messageReplies = {UserPrompts::Cancel};
    EXPECT_FALSE(m_workflow.OpenFile());
    EXPECT_TRUE(m_prompts.fileRequests.isEmpty());

    // No to the offer, then a cancelled picker: OpenFile still fails, and nothing is reset.
    m_prompts.messageReplies = {UserPrompts::No};
    m_prompts.fileReplies.push_back({false, QString()});
    EXPECT_FALSE(m_workflow.OpenFile());
    EXPECT_TRUE(HasTask(m_store, u"Unsaved"_s)); // nothing was reset
    EXPECT_EQ(m_listener.resets, 0);
    ExpectNoSurprises();
}

// ---- Offer to save (Exit, New, Open)

TEST_F(FileWorkflowTest, QuerySaveAsksOnlyForModifiedUntitledDocuments)
{
    enum class Doc { Unmodified, ModifiedTitled, ModifiedUntitled };
    struct Row
    {
        const char* name;
        Doc doc;
        bool ask;
        std::vector<Button> replies;
        bool pickFile;
        bool result;
        bool questionAsked;
        bool saved;
    };
    // Unmodified and titled-modified cases never ask, and the titled one is saved without a
    // question. When ask is false, an untitled modified document is let go without a question or a
    // save. Otherwise the three buttons decide; Yes goes on to the file picker.
    const std::vector<Row> rows = {
        {"unmodified", Doc::Unmodified, true, {}, false, true, false, false},
        {"modified titled saves silently", Doc::ModifiedTitled, true, {}, false, true, false, true},
        {"modified untitled without asking", Doc::ModifiedUntitled, false, {}, false, true, false, false},
        {"modified untitled, Cancel", Doc::ModifiedUntitled, true, {UserPrompts::Cancel}, false, false, true, false},
        {"modified untitled, No", Doc::ModifiedUntitled, true, {UserPrompts::No}, false, true, true, false},
        {"modified untitled, Yes", Doc::ModifiedUntitled, true, {UserPrompts::Yes}, true, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = PathOf(u"Exit.vrx"_s);
        // Removed so that the file's existence shows whether this row saved.
        QFile::remove(path);
        // store stays null here, so no password paths are recorded for these rows.
        m_prompts = Prompts();
        m_prompts.messageReplies.assign(row.replies.begin(), row.replies.end());
        if (row.pickFile)
            m_prompts.fileReplies.push_back({true, path});
        if (row.doc == Doc::Unmodified)
            m_store.ResetToDefaults();
        else
            MakeModified(row.doc == Doc::ModifiedTitled ? path : QString());

        EXPECT_EQ(m_workflow.QuerySave(row.ask), row.result);

        // The question is recognised by its text, 219, and then must offer Yes, No and Cancel.
        const bool asked = !m_prompts.messages.isEmpty() && m_prompts.messages[0].text == GetText(219);
        EXPECT_EQ(asked, row.questionAsked);
        if (asked) {
            EXPECT_EQ(m_prompts.messages[0].buttons, UserPrompts::YesNoCancel);
        }
        EXPECT_EQ(QFileInfo::exists(path), row.saved);
        // The document stays modified unless this row actually saved it.
        EXPECT_EQ(m_store.Modified(), row.doc != Doc::Unmodified && !row.saved);
        EXPECT_EQ(m_prompts.fileRequests.size(), row.pickFile ? 1 : 0);
        ExpectNoSurprises();
    }
}

// ---- Save As

TEST_F(FileWorkflowTest, SaveAsOverAnExistingFileAsksBeforeReplacingIt)
{
    const QString path = PathOf(u"Taken.vrx"_s);
    WriteBytes(path, "keep me");
    MakeModified();

    m_prompts.fileReplies.push_back({true, path});
    // No to the replace warning (220 under caption 221, Yes/No buttons) makes SaveAs fail and
    // leaves the existing bytes and the untitled state as they were.
    m_prompts.messageReplies = {UserPrompts::No};
    EXPECT_FALSE(m_workflow.SaveAs());
    ASSERT_EQ(m_prompts.messages.size(), 1);
    ExpectMessage(0, 220, 221, UserPrompts::Warning);
    EXPECT_EQ(m_prompts.messages[0].buttons, UserPrompts::YesNo);
    EXPECT_EQ(ReadBytes(path), QByteArray("keep me"));
    EXPECT_TRUE(m_store.Untitled());
    EXPECT_TRUE(m_store.Modified());

    // A second SaveAs asks for the file again, so a new pick is queued.
    m_prompts.fileReplies.push_back({true, path});
    m_prompts.messageReplies = {UserPrompts::Yes};
    EXPECT_TRUE(m_workflow.SaveAs());
    EXPECT_NE(ReadBytes(path), QByteArray("keep me"));
    EXPECT_EQ(m_store.FilePath(), path);
    EXPECT_FALSE(m_store.Modified());
    ExpectNoSurprises();
}

TEST_F(FileWorkflowTest, SaveAsWritesTheFileAndRemembersItsPlace)
{
    MakeModified();
    m_settings.SetDataDir(Folder());
    m_settings.SetDataName(u"Proposed.vrx"_s);
    // The chosen folder does not exist yet; SaveAs must create it for the save to succeed.
    const QString path = m_dir.path() + u"/new folder/Mine.vrx"_s;
    m_prompts.fileReplies.push_back({true, path});

    EXPECT_TRUE(m_workflow.SaveAs());

    // The picker proposes the stored DataDir and DataName.
    EXPECT_EQ(m_prompts.fileRequests[0].folder, Folder());
    EXPECT_EQ(m_prompts.fileRequests[0].name, u"Proposed.vrx"_s);
    ASSERT_EQ(m_prompts.messages.size(), 1);
    ExpectMessage(0, 222, 288, UserPrompts::Information);
    // The stored location becomes the new folder and name, with the folder ending in a slash.
    EXPECT_EQ(StoredLocation(), std::make_pair(m_dir.path() + u"/new folder/"_s, u"Mine.vrx"_s));
    EXPECT_EQ(m_store.FilePath(), path);
    EXPECT_FALSE(m_store.Untitled());

    // It opens again with what was saved.
    m_workflow.ResetDocument();
    EXPECT_TRUE(m_workflow.OpenDataFile(path, true));
    EXPECT_TRUE(HasTask(m_store, u"Unsaved"_s));
    ExpectNoSurprises();
}

TEST_F(FileWorkflowTest, CancelledSaveAsChangesNothing)
{
    MakeModified();
    m_prompts.fileReplies.push_back({false, QString()});
    EXPECT_FALSE(m_workflow.SaveAs());
    EXPECT_TRUE(m_store.Untitled());
    EXPECT_TRUE(m_store.Modified());
    EXPECT_TRUE(m_prompts.messages.isEmpty());
    ExpectNoSurprises();
}

// ---- Save failures

TEST_F(FileWorkflowTest, FailedSaveShowsTheErrorAndLeavesTheDocumentModified)
{
    const QString path = PathOf(u"Full.vrx"_s);
    MakeModified(path);
    // Caps CCryptMemFile writes at 10 bytes, so the save fails partway; TearDown lifts the cap.
    CCryptMemFile::SetWriteLimitForTesting(10);

    EXPECT_FALSE(m_workflow.SaveCurrent());

    ASSERT_EQ(m_prompts.messages.size(), 1);
    EXPECT_FALSE(m_prompts.messages[0].text.isEmpty());
    // A write failure shows the system's text under caption 195, and the document keeps its path
    // and stays modified.
    EXPECT_EQ(m_prompts.messages[0].caption, GetText(195));
    EXPECT_EQ(m_prompts.messages[0].icon, UserPrompts::Error);
    EXPECT_TRUE(m_store.Modified());
    EXPECT_EQ(m_store.FilePath(), path);

    // Exit cannot go on past a calendar that could not be saved.
    EXPECT_FALSE(m_workflow.QuerySave(true));
    ExpectNoSurprises();
}

TEST_F(FileWorkflowTest, SaveWaitsForAnotherWritersLockAndGivesUpWithAMessage)
{
    const QString path = PathOf(u"Shared.vrx"_s);
    MakeModified(path);
    // The command-line tool in the middle of a change.
    DataFileLock other(path);
    // The lock is taken with a zero wait and held by this test until Unlock below.
    ASSERT_TRUE(other.Lock(std::chrono::milliseconds::zero()));
    // A short wait keeps the test quick; when it runs out, the save gives up with message 290.
    m_workflow.SetLockWait(std::chrono::milliseconds(100));

    EXPECT_FALSE(m_workflow.SaveCurrent());
    ExpectMessage(0, 290, 195, UserPrompts::Error);
    EXPECT_TRUE(m_store.Modified());
    // Nothing is written while another holder has the lock, so the file is not even created.
    EXPECT_FALSE(QFileInfo::exists(path));

    other.Unlock();
    EXPECT_TRUE(m_workflow.SaveCurrent());
    EXPECT_FALSE(m_store.Modified());
    EXPECT_TRUE(QFileInfo::exists(path));
    // The save let go of its lock.
    EXPECT_FALSE(QFileInfo::exists(DataFileLock::LockPathFor(path)));
    // The successful save adds no message to the one from the failed attempt.
    EXPECT_EQ(m_prompts.messages.size(), 1);
}

TEST_F(FileWorkflowTest, SettingsThatCannotBeSavedAreReportedAndKept)
{
    const QString path = PathOf(u"Saved.vrx"_s);
    MakeModified(path);
    // Changes a setting so that there is something to save.
    m_settings.SetSortComp(true);
    // A folder in place of the settings file cannot be replaced.
    const QString settingsFile = QSettings(u"Corvane Software"_s, u"Orbelin Planner"_s).fileName();
    QFile::remove(settingsFile);
    // With a folder at the settings file's path, writing the settings fails.
    ASSERT_TRUE(QDir().mkpath(settingsFile));

    // Save still succeeds, because the calendar was written; the settings failure is reported as
    // message 291 and the settings stay marked changed.
    EXPECT_TRUE(m_workflow.Save());
    EXPECT_FALSE(m_store.Modified()) << "the calendar itself was saved";
    ASSERT_EQ(m_prompts.messages.size(), 1);
    ExpectMessage(0, 291, 195, UserPrompts::Error);
    EXPECT_TRUE(m_settings.SettingsChanged());

    // SaveOnExit tries the settings again and reports the failure a second time.
    m_workflow.SaveOnExit();
    ASSERT_EQ(m_prompts.messages.size(), 2);
    ExpectMessage(1, 291, 195, UserPrompts::Error);

    // With the folder gone, SaveSettings succeeds, clears the changed mark and shows no further
    // message.
    ASSERT_TRUE(QDir(settingsFile).removeRecursively());
    EXPECT_TRUE(m_workflow.SaveSettings());
    EXPECT_FALSE(m_settings.SettingsChanged());
    EXPECT_EQ(m_prompts.messages.size(), 2);
    ExpectNoSurprises();
}

TEST_F(FileWorkflowTest, FailedSaveAsKeepsThePreviousFileAndLocation)
{
    const QString before = PathOf(u"Before.vrx"_s);
    WriteCalendar(before, QString(), u"Old"_s);
    m_settings.SetDataDir(Folder());
    m_settings.SetDataName(u"Before.vrx"_s);
    m_settings.SaveFileLocation();
    ASSERT_TRUE(m_workflow.OpenDataFile(before, true));
    ASSERT_GE(m_store.AddTask(Task(u"New"_s), true), 0);
    // A folder cannot be made below a plain file.
    WriteBytes(PathOf(u"plain"_s), "x");
    // A folder cannot be made below the plain file, so SaveAs fails there.
    m_prompts.fileReplies.push_back({true, PathOf(u"plain/After.vrx"_s)});

    EXPECT_FALSE(m_workflow.SaveAs());

    ASSERT_EQ(m_prompts.messages.size(), 1);
    EXPECT_EQ(m_prompts.messages[0].caption, GetText(195));
    EXPECT_EQ(m_prompts.messages[0].icon, UserPrompts::Error);
    EXPECT_TRUE(m_store.Modified());
    EXPECT_FALSE(m_store.Untitled());
    EXPECT_EQ(m_store.FilePath(), before);
    // The document keeps its old path and title, and the stored location still names the previous
    // file.
    EXPECT_EQ(StoredLocation(), std::make_pair(Folder(), u"Before.vrx"_s));
    ExpectNoSurprises();
}

// ---- Password

TEST_F(FileWorkflowTest, ChangePasswordChecksTheCurrentOneFirst)
{
    ASSERT_TRUE(m_password.SetPassword(u"old"_s));
    m_store.ResetToDefaults();

    // Wrong current password.
    m_prompts.passwordReplies.push_back({true, u"guess"_s});
    EXPECT_FALSE(m_workflow.ChangePassword());
    EXPECT_EQ(m_prompts.passwordPrompts, QStringList{GetText(236)});
    ASSERT_EQ(m_prompts.messages.size(), 1);
    ExpectMessage(0, 237, 183, UserPrompts::Information);
    EXPECT_EQ(m_prompts.newPasswordDialogs, 0);
    EXPECT_TRUE(m_password.MatchesPassword(u"old"_s));
    EXPECT_FALSE(m_store.Modified());

    // Cancelled at the current password.
    m_prompts.passwordReplies.push_back({false, QString()});
    EXPECT_FALSE(m_workflow.ChangePassword());
    EXPECT_EQ(m_prompts.newPasswordDialogs, 0);

    // Right current password, then a new one (a too long one is asked again).
    m_prompts.passwordReplies.push_back({true, u"old"_s});
    // The first new password is too long and is refused, so the dialog is shown again; the second
    // is accepted.
    m_prompts.newPasswordReplies.push_back({true, u"seventeen letters"_s});
    m_prompts.newPasswordReplies.push_back({true, u"new"_s});
    EXPECT_TRUE(m_workflow.ChangePassword());
    EXPECT_EQ(m_prompts.newPasswordDialogs, 2);
    EXPECT_TRUE(m_password.MatchesPassword(u"new"_s));
    // The document is modified so that the next save writes the file with the new key.
    EXPECT_TRUE(m_store.Modified());
    ExpectNoSurprises();
}

TEST_F(FileWorkflowTest, PasswordDecidesWhetherTheSavedFileIsEnciphered)
{
    const QString path = PathOf(u"Pw.vrx"_s);
    MakeModified(path);

    // No password yet: no question about the current one.
    m_prompts.newPasswordReplies.push_back({true, u"key"_s});
    // With no password set, the workflow goes straight to the new-password dialog.
    ASSERT_TRUE(m_workflow.ChangePassword());
    EXPECT_TRUE(m_prompts.passwordPrompts.isEmpty());
    ASSERT_TRUE(m_workflow.SaveCurrent());
    EXPECT_EQ(HeaderKind(path), 0x65);

    // An empty new password removes the protection.
    m_prompts.passwordReplies.push_back({true, u"key"_s});
    m_prompts.newPasswordReplies.push_back({true, QString()});
    ASSERT_TRUE(m_workflow.ChangePassword());
    EXPECT_EQ(m_password.KeyBits(), 0);
    ASSERT_TRUE(m_workflow.SaveCurrent());
    EXPECT_EQ(HeaderKind(path), 0x00);

    m_workflow.ResetDocument();
    EXPECT_TRUE(m_workflow.OpenDataFile(path, true));
    // Reading the plain file asks for nothing, so the single prompt is the earlier check of "key".
    EXPECT_EQ(m_prompts.passwordPrompts.size(), 1); // only the check of "key"
    ExpectNoSurprises();
}

TEST_F(FileWorkflowTest, NewFileStartsEmptyWithTheChosenPassword)
{
    const QString path = PathOf(u"Titled.vrx"_s);
    MakeModified(path);
    // NewFile asks for the new calendar's password with prompt 234.
    m_prompts.passwordReplies.push_back({true, u"fresh"_s});

    EXPECT_TRUE(m_workflow.NewFile());

    // The titled modified calendar is saved without a question before the new one replaces it.
    EXPECT_TRUE(QFileInfo::exists(path)); // the titled calendar was saved first
    EXPECT_EQ(m_prompts.passwordPrompts, QStringList{GetText(234)});
    EXPECT_TRUE(m_password.MatchesPassword(u"fresh"_s));
    EXPECT_TRUE(m_store.Untitled());
    EXPECT_EQ(LiveTasks(m_store), 0);
    EXPECT_TRUE(m_store.FilePath().isEmpty());
    EXPECT_EQ(m_listener.resets, 1);
    EXPECT_EQ(m_listener.loads, 1);

    // The new calendar is written enciphered.
    ASSERT_GE(m_store.AddTask(Task(u"Secret plan"_s), true), 0);
    // The new calendar is untitled, so SaveCurrent goes through the picker.
    m_prompts.fileReplies.push_back({true, PathOf(u"Fresh.vrx"_s)});
    ASSERT_TRUE(m_workflow.SaveCurrent());
    EXPECT_EQ(HeaderKind(PathOf(u"Fresh.vrx"_s)), 0x65);

    // Cancelling the password dialog means no password.
    m_prompts.passwordReplies.push_back({false, u"ignored"_s});
    EXPECT_TRUE(m_workflow.NewFile());
    EXPECT_EQ(m_password.KeyBits(), 0);
    ExpectNoSurprises();
}

TEST_F(FileWorkflowTest, NewFileStopsWhenTheOfferToSaveIsCancelled)
{
    MakeModified();
    // Cancel at the offer stops NewFile before the password prompt and before any reset.
    m_prompts.messageReplies = {UserPrompts::Cancel};
    EXPECT_FALSE(m_workflow.NewFile());
    EXPECT_TRUE(HasTask(m_store, u"Unsaved"_s));
    EXPECT_TRUE(m_prompts.passwordPrompts.isEmpty());
    EXPECT_EQ(m_listener.resets, 0);
    ExpectNoSurprises();
}

// ---- File association

class FileAssociationTest : public FileWorkflowTest
{
protected:
    void SetUp() override
    {
        FileWorkflowTest::SetUp();
        // The old value is kept and XDG_DATA_HOME is pointed at a temporary folder, so the desktop
        // files are written there and not into the user's data.
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        ASSERT_TRUE(m_dataHome.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
    }
    void TearDown() override
    {
        // Restored before the base TearDown runs.
        qputenv("XDG_DATA_HOME", m_oldDataHome);
        FileWorkflowTest::TearDown();
    }

    // Builds paths under the temporary data folder, where the association files are expected.
    QString DataFile(const QString& relative) const { return m_dataHome.path() + u'/' + relative; }

    static QString ClassValue(const QString& key)
    {
        RegistryKey entry(RegistryKey::HKEY_CLASSES_ROOT, key, RegistryKey::KeyRead);
        // "<missing>" is returned when the value is absent, so an absent key is told apart from an
        // empty value.
        return entry.ReadText(QString(), u"<missing>"_s);
    }

    QByteArray m_oldDataHome;
    QTemporaryDir m_dataHome;
};

TEST_F(FileAssociationTest, RestoreWritesTheClassesRootAndTheDesktopFiles)
{
    // The program path contains a space, so every command built from it must quote it.
    const QString exe = u"/opt/My Apps/orbelin"_s;
    const QByteArray appIcon = "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"app\"/>";
    const QByteArray fileIcon = "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"file\"/>";

    EXPECT_TRUE(m_workflow.RestoreFileAssociation(exe, appIcon, fileIcon));

    EXPECT_EQ(ClassValue(u".vrx"_s), u"VemrixData"_s);
    EXPECT_EQ(ClassValue(u"VemrixData"_s), u"Vemrix Data File"_s);
    // The icon entry is the quoted path followed by the icon index; the open command passes the
    // file as %1.
    EXPECT_EQ(ClassValue(u"VemrixData\\DefaultIcon"_s), u"\"/opt/My Apps/orbelin\", 1"_s);
    EXPECT_EQ(ClassValue(u"VemrixData\\Shell"_s), u"Open"_s);
    EXPECT_EQ(ClassValue(u"VemrixData\\Shell\\Open\\Command"_s), u"\"/opt/My Apps/orbelin\" %1"_s);

    // The MIME package must declare the type, its *.vrx glob and its comment.
    const QByteArray mime = ReadBytes(DataFile(u"mime/packages/orbelin-planner.xml"_s));
    EXPECT_TRUE(mime.contains("<mime-type type=\"application/x-vemrix-data\">")) << mime.constData();
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.vrx\"/>"));
    EXPECT_TRUE(mime.contains("<comment>Vemrix Data File</comment>"));

    const QList<QByteArray> lines = ReadBytes(DataFile(u"applications/orbelin.desktop"_s)).split('\n');
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], "[Desktop Entry]");
    // These lines are checked wherever they appear after the first line, not in a set order.
    for (const char* line : {"Type=Application", "Name=Orbelin Planner", "Exec=\"/opt/My Apps/orbelin\" %f",
                             "MimeType=application/x-vemrix-data;", "Icon=orbelin", "Terminal=false"})
        EXPECT_TRUE(lines.contains(QByteArray(line))) << line;

    // The two images are copied byte for byte: one under apps and one under mimetypes.
    EXPECT_EQ(ReadBytes(DataFile(u"icons/hicolor/scalable/apps/orbelin.svg"_s)), appIcon);
    EXPECT_EQ(ReadBytes(DataFile(u"icons/hicolor/scalable/mimetypes/application-x-vemrix-data.svg"_s)), fileIcon);

    // Where the desktop's own tools are installed: the databases were rebuilt
    // with the new type and its handler, and the entry passes validation.
    if (!QStandardPaths::findExecutable(u"update-mime-database"_s).isEmpty()) {
        EXPECT_TRUE(QFileInfo::exists(DataFile(u"mime/application/x-vemrix-data.xml"_s)));
    }
    if (!QStandardPaths::findExecutable(u"update-desktop-database"_s).isEmpty()) {
        EXPECT_TRUE(ReadBytes(DataFile(u"applications/mimeinfo.cache"_s))
                        .contains("application/x-vemrix-data=orbelin.desktop;"));
    }
    const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
    if (!validator.isEmpty()) {
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(validator, {DataFile(u"applications/orbelin.desktop"_s)});
        // Waits at most 30 seconds; on success a non-zero exit code is reported together with the
        // validator's output.
        ASSERT_TRUE(validate.waitForFinished(30000));
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().constData();
    }
}

TEST_F(FileAssociationTest, RestoreWithoutIconsInstallsNoImages)
{
    // Without icon data no images are written, so not even the icons folder is created.
    EXPECT_TRUE(m_workflow.RestoreFileAssociation(u"/usr/bin/orbelin"_s));
    EXPECT_TRUE(QFileInfo::exists(DataFile(u"applications/orbelin.desktop"_s)));
    EXPECT_FALSE(QFileInfo::exists(DataFile(u"icons"_s)));
}

TEST_F(FileAssociationTest, RestoreFailsWhenTheDesktopEntryCannotBeWritten)
{
    // A plain file where the applications folder should be stops the desktop entry from being
    // written, and the restore reports failure.
    WriteBytes(DataFile(u"applications"_s), "not a folder");
    EXPECT_FALSE(m_workflow.RestoreFileAssociation(u"/usr/bin/orbelin"_s));
}

} // namespace
