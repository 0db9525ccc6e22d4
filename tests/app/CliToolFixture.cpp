/*
 * Gives the command-line tool tests their shared helpers: run the built orbelin-cli as a child
 * process and read back what it printed and left on disk. RunTool takes its environment from
 * ToolEnvironment, starts the tool, closes its standard input, waits for it and collects its exit
 * code, standard output and standard error. ParseJson, Json and Lines turn the output and the
 * expected values into forms that gtest can compare. The CliToolTest fixture saves the
 * process-wide LastTaskId in SetUp and restores it in TearDown, and it also resets Clock there.
 * BuildRich fills a store, Save writes it through a PasswordKey, SaveRich does both into the
 * test's temporary folder, and Load reads a file back and returns its message number.
 */
#include "app/CliToolFixture.h"

#include "model/Clock.h"
#include "model/HolidayList.h"
#include "model/LastTaskId.h"
#include "model/ViewState.h"
#include "storage/DataFile.h"
#include "storage/PasswordKey.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace clitest {

// Starts from the whole system environment so the test's folders carry over, then drops the two
// password variables and the lock wait so a value set in the calling shell cannot reach the tool;
// the caller's variables go in last, so a test can still set any of the three.
QProcessEnvironment ToolEnvironment(const Variables& variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"ORBELIN_PASSWORD"_s);
    environment.remove(u"ORBELIN_NEW_PASSWORD"_s);
    environment.remove(u"ORBELIN_LOCK_WAIT"_s);
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    return environment;
}

ToolRun RunTool(const QStringList& args, const Variables& variables)
{
    QProcess process;
    process.setProcessEnvironment(ToolEnvironment(variables));
    process.start(QStringLiteral(ORBELIN_CLI_PATH), args);
    ToolRun run;
    // A start failure is reported as a non-fatal failure and returns a run whose status is -1 and
    // whose output is empty, so the caller's own checks still run and fail.
    if (!process.waitForStarted(30000)) {
        ADD_FAILURE() << "orbelin-cli did not start: " << process.errorString().toStdString();
        return run;
    }
    // Closing the write channel gives the tool end-of-file at once, so any read from standard
    // input returns instead of waiting.
    process.closeWriteChannel();
    // After the 60 second limit the tool is killed and reaped, and status stays -1, which
    // separates a hang from any real exit code.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "orbelin-cli hung on " << args.join(u' ').toStdString();
    } else if (process.exitStatus() == QProcess::NormalExit) {
        run.status = process.exitCode();
    }
    // Both streams are read only after the process has ended and are decoded as UTF-8.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The checks here are EXPECT, not ASSERT, so text that does not parse gives a logged failure plus
// an empty object, and the caller's comparison then fails against it.
QJsonObject ParseJson(const QString& text)
{
    QJsonParseError problem;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &problem);
    EXPECT_EQ(problem.error, QJsonParseError::NoError) << problem.errorString().toStdString();
    EXPECT_TRUE(document.isObject());
    return document.object();
}

std::string Json(const QJsonValue& value)
{
    // A QJsonDocument can hold only an array or an object, so the value is wrapped in a
    // one-element array; the array [1,2], for example, prints as [[1,2]].
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

QString Lines(const QStringList& lines)
{
    // An empty list gives an empty string rather than a lone line break, matching a run that
    // prints nothing; {"a","b"} gives "a\nb\n".
    return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}

void CliToolTest::SetUp()
{
    // m_dir is created with the fixture; if the temporary folder could not be made, the test stops
    // here.
    ASSERT_TRUE(m_dir.isValid());
    // LastTaskId is process-wide and BuildRich overwrites it, so it is kept here and put back in
    // TearDown.
    m_savedLastId = LastTaskId::Value();
}

void CliToolTest::TearDown()
{
    LastTaskId::Set(m_savedLastId);
    // Puts the clock back to 0 so that a day set by one test does not carry over into the next.
    Clock::SetToday(0);
}

int CliToolTest::AddTask(CalendarStore& store, const QString& title, PackedDate date, qint32 priority,
                         qint32 category, quint32 completed, const QString& note, quint32 icon)
{
    TaskRecord task;
    task.Title = title;
    task.Date = date;
    task.Priority = priority;
    task.Category = category;
    task.Completed = completed;
    task.Note = note;
    task.Icon = icon;
    // Returns what the store returns; callers use that number as the task's index, for SetCurrent
    // and GetTask.
    return store.AddTask(task, true);
}

void CliToolTest::BuildRich(CalendarStore& store, HolidayList& holidays)
{
    // Both lists are cleared first so a store that has been used before still ends up with exactly
    // this content.
    store.Clear();
    holidays.Clear();
    // This must come before any AddTask, since the new tasks take their ids from this counter.
    LastTaskId::Set(10);
    store.AddCategory(CategoryRecord(u"Home"_s, 1, 0, 0x00112233));
    // Gone sits at index 1 only so that the deletion below can shift Work and Travel down by one
    // position.
    store.AddCategory(CategoryRecord(u"Gone"_s, 2, 0, 0));
    store.AddCategory(CategoryRecord(u"Work"_s, 3, 7, 0x008080FF));
    const int travel = store.AddCategory(CategoryRecord(u"Travel"_s, 4, 0, 0x00336699));
    AddTask(store, u"Pack"_s, kMar15, kPriorityLow, travel);
    // Category 2 is Work's index at this point; after Gone is deleted the dump shows it as 1.
    AddTask(store, u"Call bank"_s, kMar15, kPriorityHigh, 2, 0, u"two\nlines"_s);
    const int water = AddTask(store, u"Water"_s, kMar15, kPriorityNormal, 0, 1, QString(), 5);
    // 0xFFFFFFFF as the completed value reads back as -1 in the dump.
    AddTask(store, u"Taxes"_s, kNoDate, kPriorityNormal, travel, 0xFFFFFFFFu);
    AddTask(store, u"Dentist"_s, kMar20, kPriorityHigh, 0);
    CategoryList categories = store.Categories();
    // The deletion is made on a copy of the list, and the copy then replaces the store's
    // categories.
    categories.Delete(1);
    store.ReplaceCategories(categories);
    store.SetCurrent(water);
    store.SetCategorySelection(travel);
    // Dumped as icon_filter 0x80000004.
    store.SetIconFilter(CalendarStore::kIconFilterOnBit | 4);
    store.SetDayMark(DayMark{kMar15, kMarkFlight, u"Gate 12"_s});
    store.SetDayMark(DayMark{kMar16, kMarkHoliday, QString()});
    // Christmas is added first, yet the dump lists New Year first, sorted by its smaller monthday.
    holidays.Add(HolidayRecord{0xC19, u"Christmas"_s});
    holidays.Add(HolidayRecord{0x101, u"New Year"_s});
}

void CliToolTest::Save(CalendarStore& store, const HolidayList& holidays, const QString& path, const QString& password)
{
    PasswordKey key;
    // ASSERT inside a void helper ends only the helper, so a failure here is logged while the
    // calling test goes on.
    ASSERT_TRUE(key.SetPassword(password));
    QString error;
    ASSERT_TRUE(SaveDataFile(store, holidays, path, true, key.KeyBytes(), key.KeyBits(), false, error))
        << error.toStdString();
}

// Writes into the temporary folder under name, replacing any earlier file there, and returns the
// full path.
QString CliToolTest::SaveRich(const QString& name, const QString& password)
{
    CalendarStore store;
    HolidayList holidays;
    BuildRich(store, holidays);
    Save(store, holidays, Path(name), password);
    return Path(name);
}

// The result of SetPassword is not checked: a wrong or empty password simply gives a key that the
// file rejects with its message number. The holidays and view state that were read are thrown
// away. number starts at -1, so a failure that sets no number returns -1.
int CliToolTest::Load(const QString& path, CalendarStore& store, const QString& password)
{
    PasswordKey key;
    key.SetPassword(password);
    HolidayList holidays;
    ViewState view;
    QString error;
    int number = -1;
    if (LoadDataFile(store, holidays, view, path, key.KeyBytes(), key.KeyBits(), error, &number))
        return 0;
    return number;
}

} // namespace clitest
