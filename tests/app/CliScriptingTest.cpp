// The commands a script changes the calendar with, run as the built tool in a
// child process: what each prints, what it leaves in the file, how it
// refuses bad input, and the lock beside the data file.

#include "app/CliToolFixture.h"

#include "app/cli/CliCommands.h"
#include "model/CalendarStore.h"
#include "model/HolidayList.h"
#include "model/ViewState.h"
#include "storage/DataFileLock.h"
#include "storage/Settings.h"
#include "support/FileBytes.h"
#include "support/TestEnvironment.h"
#include "support/TestTables.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using namespace clitest;
using testtables::PrintTo;

// The rich calendar's lines as list prints them.
const QString kTaxes = u"--\t \t[x]\tTaxes\tTravel"_s;
// Tab-separated date, priority sign, done box, title and category; the dumps below pair '!' with
// priority 1, a space with 0 and '-' with -1, and "--" stands for a task with no date.
const QString kCallBank = u"2009-03-15\t!\t[ ]\tCall bank\tWork"_s;
const QString kWater = u"2009-03-15\t \t[x]\tWater\tHome"_s;
const QString kPack = u"2009-03-15\t-\t[ ]\tPack\tTravel"_s;
const QString kDentist = u"2009-03-20\t!\t[ ]\tDentist\tHome"_s;

// The dump's tasks as "id:date:priority:completed:title", in its order.
QStringList TaskOrder(const QJsonObject& dump)
{
    // Putting the fields in one string lets a test match a whole task with a single contains();
    // the title comes last, so a ':' inside it leaves the first four fields intact for section().
    QStringList tasks;
    for (const QJsonValue& value : dump[u"tasks"_s].toArray()) {
        const QJsonObject task = value.toObject();
        tasks << u"%1:%2:%3:%4:%5"_s.arg(task[u"id"_s].toInteger())
                     .arg(task[u"date"_s].toInteger())
                     .arg(task[u"priority"_s].toInteger())
                     .arg(task[u"completed"_s].toInteger())
                     .arg(task[u"title"_s].toString());
    }
    return tasks;
}

// A failed run is reported but still parsed, so the caller's own checks are the ones that fail
// next.
QJsonObject Dump(const QString& file)
{
    const ToolRun run = RunTool({u"--file"_s, file, u"dump"_s});
    EXPECT_EQ(run.status, kExitOk) << run.err.toStdString();
    return ParseJson(run.out);
}

// The dump holds dates as packed integers; these strings let expected task lines be built with
// arg() rather than spelled out.
const QString kMar15Date = QString::number(kMar15);
const QString kMar20Date = QString::number(kMar20);

// ---- each command

struct CommandCase
{
    const char* name;
    // The command and its options, placed after --file PATH.
    QStringList args;
    // The expected standard output, one entry per line, joined by Lines() for comparison.
    QStringList out;
    // Checks the calendar the command left.
    std::function<void(const QJsonObject& dump)> check;
};

// Each row runs one command in a child process against a freshly saved rich calendar.
class CliCommandTest : public CliToolTest, public ::testing::WithParamInterface<CommandCase>
{
};

TEST_P(CliCommandTest, PrintsWhatItChangedAndSavesIt)
{
    const CommandCase& c = GetParam();
    // Saved anew for every row, so no case sees the changes made by another.
    const QString file = SaveRich(u"rich.vrx"_s);
    const ToolRun run = RunTool(QStringList{u"--file"_s, file} + c.args);
    ASSERT_EQ(run.status, kExitOk) << run.err.toStdString();
    // A successful change writes nothing to standard error.
    EXPECT_EQ(run.err, QString());
    EXPECT_EQ(run.out, Lines(c.out));
    // Checking the dump read back from the file shows that the change reached the disk, not only
    // the printed line.
    c.check(Dump(file));
    // The lock went with the command.
    EXPECT_FALSE(QFileInfo::exists(DataFileLock::LockPathFor(file)));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CliCommandTest,
    ::testing::Values(
        CommandCase{"Done",
                    {u"done"_s, u"12"_s},
                    {u"2009-03-15\t!\t[x]\tCall bank\tWork"_s},
                    [](const QJsonObject& dump) {
                        // Call bank (Id 12) keeps its date and priority 1; only its completed
                        // field goes from 0 to 1.
                        EXPECT_TRUE(TaskOrder(dump).contains(u"12:%1:1:1:Call bank"_s.arg(kMar15Date)));
                    }},
        // A task from the shared task list keeps its word for completed.
        CommandCase{"DoneTwiceKeepsTheWord",
                    {u"done"_s, u"14"_s, u"--ids"_s},
                    {u"14\t"_s + kTaxes},
                    [](const QJsonObject& dump) { EXPECT_TRUE(TaskOrder(dump).contains(u"14:0:0:-1:Taxes"_s)); }},
        CommandCase{"Undone",
                    {u"undone"_s, u"13"_s},
                    {u"2009-03-15\t \t[ ]\tWater\tHome"_s},
                    [](const QJsonObject& dump) {
                        // Water (Id 13) was done in the rich calendar; undone sets completed back
                        // to 0 and leaves priority 0.
                        EXPECT_TRUE(TaskOrder(dump).contains(u"13:%1:0:0:Water"_s.arg(kMar15Date)));
                    }},
        // A new priority of another kind: the end of that list on the day.
        CommandCase{"EditPriorityGoesToTheEndOfTheNewList",
                    {u"edit"_s, u"11"_s, u"--priority"_s, u"HIGH"_s},
                    {u"2009-03-15\t!\t[ ]\tPack\tTravel"_s},
                    [](const QJsonObject& dump) {
                        // mid(1, 3) skips the dateless Taxes and takes the three March 15 tasks.
                        // They read Call bank, Water, Pack before the edit; Pack now sits right
                        // behind Call bank and ahead of the Normal Water.
                        EXPECT_EQ(TaskOrder(dump).mid(1, 3),
                                  (QStringList{u"12:%1:1:0:Call bank"_s.arg(kMar15Date),
                                               u"11:%1:1:0:Pack"_s.arg(kMar15Date),
                                               u"13:%1:0:1:Water"_s.arg(kMar15Date)}));
                    }},
        CommandCase{"EditEverythingElse",
                    {u"edit"_s, u"12"_s, u"--title"_s, u"Call the\tbank"_s, u"--date"_s, u"2009-03-20"_s,
                     u"--category"_s, u"Home"_s, u"--note"_s, u"ask for Ann"_s},
                    {u"2009-03-20\t!\t[ ]\tCall the bank\tHome"_s},
                    [](const QJsonObject& dump) {
                        // Behind the day's High task.
                        EXPECT_EQ(TaskOrder(dump).mid(3),
                                  (QStringList{u"15:%1:1:0:Dentist"_s.arg(kMar20Date),
                                               u"12:%1:1:0:Call the\tbank"_s.arg(kMar20Date)}));
                        // After the move the order is Taxes, Water, Pack, Dentist, Call bank, so
                        // index 4 is the edited task; its dump title keeps the tab that the
                        // printed line shows as a space.
                        const QJsonObject task = dump[u"tasks"_s].toArray()[4].toObject();
                        EXPECT_EQ(task[u"note"_s].toString(), u"ask for Ann"_s);
                        // The printed line calls the category Home while the dump stores index 0,
                        // so Home is the rich calendar's first category.
                        EXPECT_EQ(task[u"category"_s].toInteger(), 0);
                    }},
        CommandCase{"EditToNoDateAndANewCategory",
                    {u"edit"_s, u"15"_s, u"--no-date"_s, u"--category"_s, u"Garden"_s, u"--create-category"_s},
                    {u"--\t!\t[ ]\tDentist\tGarden"_s},
                    [](const QJsonObject& dump) {
                        // The now-dateless Dentist leads the dump, in front of Taxes, which led it
                        // before.
                        EXPECT_EQ(TaskOrder(dump).first(), u"15:0:1:0:Dentist"_s);
                        const QJsonArray categories = dump[u"categories"_s].toArray();
                        // Garden is appended after the rich calendar's three categories.
                        ASSERT_EQ(categories.size(), 4);
                        EXPECT_EQ(categories[3].toObject()[u"name"_s].toString(), u"Garden"_s);
                    }},
        CommandCase{"DeletePrintsTheTaskAsItWas",
                    {u"delete"_s, u"14"_s},
                    {kTaxes},
                    [](const QJsonObject& dump) {
                        // Five tasks before the delete, four after it.
                        EXPECT_EQ(TaskOrder(dump).size(), 4);
                        // Joining the titles first makes one contains() cover every remaining
                        // task.
                        EXPECT_FALSE(TaskOrder(dump).join(u' ').contains(u"Taxes"_s));
                    }},
        CommandCase{"NoteOfADayWithAMark",
                    {u"note"_s, u"2009-03-16"_s, u"Day\noff"_s},
                    {u"2009-03-16\tholiday\tDay off"_s},
                    [](const QJsonObject& dump) {
                        // marks[1] is March 16. Its holiday flags stay at 8 and only the note is
                        // set, its line break kept in the file although the printed line shows a
                        // space.
                        EXPECT_EQ(Json(dump[u"marks"_s].toArray()[1]),
                                  Json(QJsonObject{{u"date"_s, 8229648}, {u"flags"_s, 8}, {u"note"_s, u"Day\noff"_s}}));
                    }},
        CommandCase{"EmptyNoteRemovesItAndKeepsTheMark",
                    {u"note"_s, u"2009-03-15"_s, QString()},
                    {u"2009-03-15\tflight\t"_s},
                    [](const QJsonObject& dump) {
                        // Clearing March 15's note keeps its flight flag (2), so the day stays
                        // stored, now with an empty note.
                        EXPECT_EQ(Json(dump[u"marks"_s].toArray()[0]),
                                  Json(QJsonObject{{u"date"_s, 8229647}, {u"flags"_s, 2}, {u"note"_s, u""_s}}));
                    }},
        CommandCase{"MarkAddsToTheMarks",
                    {u"mark"_s, u"2009-03-15"_s, u"Holiday"_s},
                    {u"2009-03-15\tflight,holiday\tGate 12"_s},
                    [](const QJsonObject& dump) {
                        // The flight day's 2 gains the 8 that the holiday-only March 16 carries,
                        // giving 10, printed as "flight,holiday".
                        EXPECT_EQ(dump[u"marks"_s].toArray()[0].toObject()[u"flags"_s].toInteger(), 10);
                    }},
        // Without marks or note the day is no longer stored.
        CommandCase{"MarkOffLeavesNothing",
                    {u"mark"_s, u"2009-03-16"_s, u"holiday"_s, u"--off"_s},
                    {u"2009-03-16\t-\t"_s},
                    [](const QJsonObject& dump) { EXPECT_EQ(dump[u"marks"_s].toArray().size(), 1); }},
        // Open tasks only, each list from its end, behind the day's own.
        CommandCase{"RescheduleMovesTheOpenTasks",
                    {u"reschedule"_s, u"2009-03-15"_s, u"2009-03-20"_s},
                    {u"2009-03-20\t!\t[ ]\tCall bank\tWork"_s, u"2009-03-20\t-\t[ ]\tPack\tTravel"_s},
                    [](const QJsonObject& dump) {
                        // mid(1) skips Taxes. The done Water stays on the 15th, and Call bank and
                        // Pack follow Dentist on the 20th in their old order.
                        EXPECT_EQ(TaskOrder(dump).mid(1),
                                  (QStringList{u"13:%1:0:1:Water"_s.arg(kMar15Date),
                                               u"15:%1:1:0:Dentist"_s.arg(kMar20Date),
                                               u"12:%1:1:0:Call bank"_s.arg(kMar20Date),
                                               u"11:%1:-1:0:Pack"_s.arg(kMar20Date)}));
                    }},
        CommandCase{"RescheduleOneCategoryToNoDate",
                    {u"reschedule"_s, u"2009-03-15"_s, u"none"_s, u"--category"_s, u"Travel"_s, u"--json"_s},
                    {u"["_s, u"    {"_s, u"        \"category\": 2,"_s, u"        \"completed\": 0,"_s,
                     u"        \"date\": 0,"_s, u"        \"icon\": 0,"_s, u"        \"id\": 11,"_s,
                     u"        \"note\": \"\","_s, u"        \"priority\": -1,"_s, u"        \"title\": \"Pack\""_s,
                     u"    }"_s, u"]"_s},
                    [](const QJsonObject& dump) { EXPECT_EQ(TaskOrder(dump)[1], u"11:0:-1:0:Pack"_s); }},
        CommandCase{"CurrentPrintsIt",
                    {u"current"_s},
                    {kWater},
                    [](const QJsonObject& dump) { EXPECT_EQ(dump[u"current_id"_s].toInteger(), 13); }},
        CommandCase{"CurrentSetsIt",
                    {u"current"_s, u"15"_s},
                    {kDentist},
                    [](const QJsonObject& dump) { EXPECT_EQ(dump[u"current_id"_s].toInteger(), 15); }},
        CommandCase{"CurrentCleared",
                    {u"current"_s, u"--clear"_s},
                    {},
                    [](const QJsonObject& dump) { EXPECT_EQ(dump[u"current_id"_s].toInteger(), -1); }},
        CommandCase{"NotePrintsTheNoteWhole",
                    {u"note"_s, u"2009-03-15"_s},
                    {u"Gate 12"_s},
                    [](const QJsonObject&) {}},
        CommandCase{"NoteOfADayWithoutOnePrintsNothing",
                    {u"note"_s, u"2009-03-17"_s},
                    {},
                    [](const QJsonObject&) {}}),
    testtables::RowName<CommandCase>);

// Checks that completing a task moves it to the end of its priority list only when the
// sort-complete setting is on.
TEST_F(CliToolTest, DoneMovesTheTaskToTheEndOfItsListWithSortCompleteToEnd)
{
    const QString file = SaveRich(u"rich.vrx"_s);
    // A second High task on March 15, added behind Call bank, gives the completed task somewhere
    // to move past.
    ASSERT_EQ(RunTool({u"--file"_s, file, u"add"_s, u"Call shop"_s, u"--date"_s, u"2009-03-15"_s, u"--priority"_s,
                       u"high"_s})
                  .status,
              kExitOk);
    // Removed after the loop, so the sort setting saved below cannot carry into other tests.
    const QString settingsFile = TestRootDir() + u"/config/Corvane Software/Orbelin Planner.conf"_s;
    // Titles of the March 15 tasks with priority 1, in dump order; section(1, 2) gives
    // "date:priority".
    const auto highTasks = [&] {
        QStringList titles;
        for (const QString& task : TaskOrder(Dump(file))) {
            if (task.section(u':', 1, 2) == kMar15Date + u":1"_s)
                titles << task.section(u':', 4);
        }
        return titles.join(u',');
    };
    for (const bool sortComp : {false, true}) {
        SCOPED_TRACE(sortComp);
        Settings settings(true);
        ViewState view;
        settings.SetSortComp(sortComp);
        // The tool runs as a child process, so the setting reaches it only through what is saved
        // here.
        settings.SaveSettings(view);
        // Each round starts with Call bank open, so the done below always completes it; in the
        // first round the task is already open.
        ASSERT_EQ(RunTool({u"--file"_s, file, u"undone"_s, u"12"_s}).status, kExitOk);
        // With sorting on, completing Call bank moves it behind Call shop; with sorting off it
        // keeps its place in front.
        ASSERT_EQ(RunTool({u"--file"_s, file, u"done"_s, u"12"_s}).status, kExitOk);
        // Re-opening never moves a task.
        EXPECT_EQ(highTasks(), sortComp ? u"Call shop,Call bank"_s : u"Call bank,Call shop"_s);
    }
    QFile::remove(settingsFile);
}

// ---- list --ids and --json

TEST_F(CliToolTest, ListWithIdsAndAsJson)
{
    const QString file = SaveRich(u"rich.vrx"_s);
    // With --ids each line starts with the task's Id. The list follows dump order, so the Ids run
    // 14, 12, 13, 11, 15.
    const ToolRun ids = RunTool({u"--file"_s, file, u"list"_s, u"--ids"_s});
    ASSERT_EQ(ids.status, kExitOk) << ids.err.toStdString();
    EXPECT_EQ(ids.out, Lines({u"14\t"_s + kTaxes, u"12\t"_s + kCallBank, u"13\t"_s + kWater, u"11\t"_s + kPack,
                              u"15\t"_s + kDentist}));

    // From March 16 only Dentist remains, which is also the dump's last task.
    const ToolRun json = RunTool({u"--file"_s, file, u"list"_s, u"--json"_s, u"--from"_s, u"2009-03-16"_s});
    ASSERT_EQ(json.status, kExitOk) << json.err.toStdString();
    const QJsonDocument listed = QJsonDocument::fromJson(json.out.toUtf8());
    ASSERT_TRUE(listed.isArray()) << json.out.toStdString();
    // Comparing with the dump's own object shows that list --json writes the same fields as dump
    // does.
    EXPECT_EQ(Json(listed.array()), Json(QJsonArray{Dump(file)[u"tasks"_s].toArray().last()}));

    // Nothing listed is an empty array.
    const ToolRun none = RunTool({u"--file"_s, file, u"list"_s, u"--json"_s, u"--search"_s, u"nowhere"_s});
    // The exact bytes are the two bracket lines, with nothing between them.
    EXPECT_EQ(none.out, u"[\n]\n"_s);
}

// ---- the JSON as the library writes it

// The tool writes its JSON piece by piece; it must be byte for byte what
// the library's indented form of the same document is.
TEST_F(CliToolTest, JsonIsWhatTheLibraryWrites)
{
    CalendarStore store;
    HolidayList holidays;
    BuildRich(store, holidays);
    // Every kind of character a text may hold: quotes, backslashes, every
    // control, a lone surrogate of each kind, a pair, and plain Unicode.
    QString nasty = u"\"quoted\" back\\slash /slash \u00e9\u2028 \U0001F600"_s;
    // A NUL is written as the digit '0' instead, so the loop adds every control character from
    // 0x01 to 0x1F.
    for (char16_t c = 0; c < 0x20; ++c)
        nasty += QChar(c == 0 ? u'0' : c);
    nasty += QChar(char16_t(0xD800));
    // The x keeps the two surrogates apart, so neither forms a pair.
    nasty += u'x';
    nasty += QChar(char16_t(0xDC00));
    // DEL lies outside the 0x00-0x1F range, so the tool must leave it exactly as the library
    // writes it.
    nasty += QChar(char16_t(0x7F));
    // The text goes into a task's title and note, and below into a day note and a holiday name.
    AddTask(store, nasty, kMar16, kPriorityNormal, 0, 0, nasty);
    store.SetDayMark(DayMark{kMar20, 0, nasty});
    holidays.Add(HolidayRecord{0x704, nasty});
    const QString file = Path(u"nasty.vrx"_s);
    Save(store, holidays, file);

    // Both commands that print JSON are held to the same rule.
    for (const QStringList& command : {QStringList{u"dump"_s}, QStringList{u"list"_s, u"--json"_s}}) {
        const ToolRun run = RunTool(QStringList{u"--file"_s, file} + command);
        ASSERT_EQ(run.status, kExitOk) << run.err.toStdString();
        const QByteArray bytes = run.out.toUtf8();
        const QJsonDocument parsed = QJsonDocument::fromJson(bytes);
        // Parsing first makes an unreadable output fail here with the command named, before the
        // byte comparison.
        ASSERT_FALSE(parsed.isNull()) << command.join(u' ').toStdString();
        // Re-serialising the parsed document with the library's indented form must give back
        // exactly the tool's bytes.
        EXPECT_EQ(bytes, parsed.toJson(QJsonDocument::Indented)) << command.join(u' ').toStdString();
    }
    const QJsonArray tasks = Dump(file)[u"tasks"_s].toArray();
    // The rich calendar's five tasks plus the new one.
    ASSERT_EQ(tasks.size(), 6);
    // The March 16 task falls between the three March 15 tasks and the 20th's Dentist, so it is
    // index 4, and its title survives the round trip unchanged.
    EXPECT_EQ(tasks[4].toObject()[u"title"_s].toString(), nasty);
}

// The lines of list: breaks and tabs as spaces, a lone surrogate as the
// replacement character, as the text stream wrote them.
TEST_F(CliToolTest, ListLinesKeepTheTextOnOneLine)
{
    CalendarStore store;
    HolidayList holidays;
    // Starts from the default categories, so the new one is appended after them.
    store.ResetToDefaults();
    const int category = store.AddCategory(CategoryRecord(u"Two\r\nlines"_s, 0, 0, 0));
    QString title = u"a\tb\r\nc\nd\re \u00e9 \U0001F600 "_s;
    title += QChar(char16_t(0xDC00));
    // A five-digit year is printed in full as 12345-01-02.
    AddTask(store, title, MakeDate(12345, 1, 2), kPriorityLow, category);
    const QString file = Path(u"lines.vrx"_s);
    Save(store, holidays, file);
    const ToolRun run = RunTool({u"--file"_s, file, u"list"_s});
    // Each of tab, CR LF, LF and CR became a single space: "a\tb\r\nc\nd\re " reads "a b c d e ".
    // The lone low surrogate became U+FFFD, and the category's CR LF became one space too.
    EXPECT_EQ(run.out, u"12345-01-02\t-\t[ ]\ta b c d e \u00e9 \U0001F600 \uFFFD\tTwo lines\n"_s);
}

// ---- bad input

struct BadInputCase
{
    const char* name;
    QStringList args;
    // The exit status the tool must return.
    int status;
    // The first line of standard error.
    const char* error;
    // Environment variables added for the child process; most rows need none.
    Variables variables = {};
};

class CliBadInputTest : public CliToolTest, public ::testing::WithParamInterface<BadInputCase>
{
};

TEST_P(CliBadInputTest, SaysWhatIsWrongAndLeavesTheFileAsItWas)
{
    const BadInputCase& c = GetParam();
    const QString file = SaveRich(u"rich.vrx"_s);
    // Kept so the file can be proven byte-for-byte untouched after the refusal.
    const QByteArray before = ReadFileBytes(file);
    const ToolRun run = RunTool(QStringList{u"--file"_s, file} + c.args, c.variables);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, QString());
    // Only the first line is compared, because usage errors append the usage text after it.
    EXPECT_EQ(run.err.section(u'\n', 0, 0), QString::fromUtf8(c.error)) << run.err.toStdString();
    if (c.status == kExitUsage) {
        EXPECT_TRUE(run.err.contains(u"\nUsage: orbelin-cli [--file PATH] "_s)) << run.err.toStdString();
    }
    // A refused command must leave the data file, any copy named with BAK, and the lock as they
    // were before.
    EXPECT_EQ(ReadFileBytes(file), before);
    EXPECT_FALSE(QFileInfo::exists(file + u"BAK"_s));
    EXPECT_FALSE(QFileInfo::exists(DataFileLock::LockPathFor(file)));
}

// kExitUsage rows carry the tool's name as prefix and reject malformed arguments; kExitFailed rows
// carry "error:" for what only the calendar can tell, such as an unknown Id or category. "-3" is
// read as an option, and the last row sets the lock-wait variable to a word.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CliBadInputTest,
    ::testing::Values(
        BadInputCase{"DoneUnknownId", {u"done"_s, u"99"_s}, kExitFailed, "error: There is no task with the Id 99."},
        BadInputCase{"UndoneUnknownId", {u"undone"_s, u"0"_s}, kExitFailed, "error: There is no task with the Id 0."},
        BadInputCase{"EditUnknownId", {u"edit"_s, u"99"_s, u"--title"_s, u"x"_s}, kExitFailed,
                     "error: There is no task with the Id 99."},
        BadInputCase{"DeleteUnknownId", {u"delete"_s, u"99"_s}, kExitFailed, "error: There is no task with the Id 99."},
        BadInputCase{"CurrentUnknownId", {u"current"_s, u"99"_s}, kExitFailed,
                     "error: There is no task with the Id 99."},
        BadInputCase{"IdNotANumber", {u"done"_s, u"twelve"_s}, kExitUsage,
                     "orbelin-cli: 'twelve' is not a task Id (the first field of list --ids)."},
        BadInputCase{"NegativeId", {u"delete"_s, u"-3"_s}, kExitUsage, "orbelin-cli: Unknown option '3'."},
        BadInputCase{"EditDateNotADay", {u"edit"_s, u"11"_s, u"--date"_s, u"2009-02-30"_s}, kExitUsage,
                     "orbelin-cli: '--date' wants a day as YYYY-MM-DD, not '2009-02-30'."},
        BadInputCase{"NoteDateNotADay", {u"note"_s, u"15.3.2009"_s, u"x"_s}, kExitUsage,
                     "orbelin-cli: '15.3.2009' is not a day as YYYY-MM-DD."},
        BadInputCase{"MarkDateNotADay", {u"mark"_s, u"2009-13-01"_s, u"flight"_s}, kExitUsage,
                     "orbelin-cli: '2009-13-01' is not a day as YYYY-MM-DD."},
        BadInputCase{"RescheduleDateNotADay", {u"reschedule"_s, u"today"_s, u"2009-03-20"_s}, kExitUsage,
                     "orbelin-cli: 'today' is not a day as YYYY-MM-DD, nor \"none\"."},
        BadInputCase{"PriorityWord", {u"edit"_s, u"11"_s, u"--priority"_s, u"urgent"_s}, kExitUsage,
                     "orbelin-cli: '--priority' wants high, normal or low, not 'urgent'."},
        BadInputCase{"EditUnknownCategory", {u"edit"_s, u"11"_s, u"--category"_s, u"Garden"_s}, kExitFailed,
                     "error: There is no category named \"Garden\"; --create-category makes it."},
        BadInputCase{"RescheduleUnknownCategory",
                     {u"reschedule"_s, u"2009-03-15"_s, u"2009-03-20"_s, u"--category"_s, u"Garden"_s}, kExitFailed,
                     "error: There is no category named \"Garden\"; --create-category makes it."},
        BadInputCase{"MarkWord", {u"mark"_s, u"2009-03-15"_s, u"birthday"_s}, kExitUsage,
                     "orbelin-cli: 'mark' wants flight or holiday, not 'birthday'."},
        BadInputCase{"EditNothing", {u"edit"_s, u"11"_s}, kExitUsage,
                     "orbelin-cli: 'edit' needs at least one of --title, --date, --no-date, --priority, --category, "
                     "--note."},
        BadInputCase{"EditEmptyTitle", {u"edit"_s, u"11"_s, u"--title"_s, QString()}, kExitUsage,
                     "orbelin-cli: The title is empty."},
        BadInputCase{"EditDateAndNoDate", {u"edit"_s, u"11"_s, u"--date"_s, u"2009-03-01"_s, u"--no-date"_s},
                     kExitUsage, "orbelin-cli: '--date' and '--no-date' do not go together."},
        BadInputCase{"CreateCategoryAlone", {u"edit"_s, u"11"_s, u"--title"_s, u"x"_s, u"--create-category"_s},
                     kExitUsage, "orbelin-cli: '--create-category' goes with '--category'."},
        BadInputCase{"IdsAndJson", {u"list"_s, u"--ids"_s, u"--json"_s}, kExitUsage,
                     "orbelin-cli: '--ids' and '--json' do not go together."},
        BadInputCase{"CurrentIdAndClear", {u"current"_s, u"11"_s, u"--clear"_s}, kExitUsage,
                     "orbelin-cli: 'current' takes an ID or '--clear', not both."},
        BadInputCase{"RescheduleToTheSameDay", {u"reschedule"_s, u"2009-03-15"_s, u"2009-03-15"_s}, kExitUsage,
                     "orbelin-cli: FROM and TO are the same day."},
        BadInputCase{"NoteWithoutDate", {u"note"_s}, kExitUsage, "orbelin-cli: 'note' needs YYYY-MM-DD."},
        BadInputCase{"LockWaitNotANumber", {u"done"_s, u"12"_s}, kExitUsage,
                     "orbelin-cli: ORBELIN_LOCK_WAIT wants a number of seconds, not 'soon'.",
                     {{u"ORBELIN_LOCK_WAIT"_s, u"soon"_s}}}),
    testtables::RowName<BadInputCase>);

TEST_F(CliToolTest, ChangingCommandsNeedTheDataFile)
{
    const QString file = Path(u"missing.vrx"_s);
    // Unlike add, which the script test below starts on a missing file, each of these needs the
    // file to exist already.
    for (const QStringList& command : {QStringList{u"done"_s, u"1"_s}, QStringList{u"note"_s, u"2009-03-15"_s, u"x"_s},
                                       QStringList{u"current"_s, u"--clear"_s}}) {
        const ToolRun run = RunTool(QStringList{u"--file"_s, file} + command);
        EXPECT_EQ(run.status, kExitLoadFailed) << command.join(u' ').toStdString();
        // The message starts with the path, then the reason.
        EXPECT_TRUE(run.err.startsWith(u"error file: "_s + file + u": "_s)) << run.err.toStdString();
    }
    // A failed load must create neither the data file nor its lock.
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(DataFileLock::LockPathFor(file)));
}

// ---- a script

TEST_F(CliToolTest, AScriptOfChangesEndsWithTheExpectedCalendar)
{
    const QString file = Path(u"script/calendar.vrx"_s);
    const auto run = [&file](const QStringList& args) {
        const ToolRun result = RunTool(QStringList{u"--file"_s, file} + args);
        EXPECT_EQ(result.status, kExitOk) << args.join(u' ').toStdString() << ": " << result.err.toStdString();
        return result.out;
    };
    // Each new task's Id comes from the first field of --ids.
    const QString milk = run({u"add"_s, u"Buy milk"_s, u"--date"_s, u"2009-03-15"_s, u"--ids"_s}).section(u'\t', 0, 0);
    const QString mum = run({u"add"_s, u"Call mum"_s, u"--date"_s, u"2009-03-15"_s, u"--priority"_s, u"high"_s,
                             u"--ids"_s})
                            .section(u'\t', 0, 0);
    const QString plan = run({u"add"_s, u"Old plan"_s, u"--ids"_s}).section(u'\t', 0, 0);
    // The edit prints the task's new line, with the space of a Normal task and the new category.
    EXPECT_EQ(run({u"edit"_s, milk, u"--note"_s, u"2 litres"_s, u"--category"_s, u"Errands"_s,
                   u"--create-category"_s}),
              u"2009-03-15\t \t[ ]\tBuy milk\tErrands\n"_s);
    EXPECT_EQ(run({u"done"_s, mum}), u"2009-03-15\t!\t[x]\tCall mum\tGeneral\n"_s);
    // Changing the priority leaves the task completed.
    EXPECT_EQ(run({u"edit"_s, mum, u"--priority"_s, u"low"_s}), u"2009-03-15\t-\t[x]\tCall mum\tGeneral\n"_s);
    // A day with a note and no marks prints '-' in the marks field.
    EXPECT_EQ(run({u"note"_s, u"2009-03-15"_s, u"Market day"_s}), u"2009-03-15\t-\tMarket day\n"_s);
    // Delete prints the task as it was before removal.
    EXPECT_EQ(run({u"delete"_s, plan}), u"--\t \t[ ]\tOld plan\tGeneral\n"_s);

    // last_id stays 3 with only two tasks left, because the deleted task's Id is not taken back.
    // Errands is appended fourth with zero icon and color.
    const QJsonObject expected = ParseJson(uR"({
        "last_id": 3, "current_id": -1, "category_filter": 2147483647, "icon_filter": 0,
        "categories": [{"name": "General", "icon": 0, "reserved": 0, "color": 0},
                       {"name": "Work", "icon": 1, "reserved": 0, "color": 8421631},
                       {"name": "Personal", "icon": 2, "reserved": 0, "color": 16744576},
                       {"name": "Errands", "icon": 0, "reserved": 0, "color": 0}],
        "tasks": [{"id": 1, "priority": 0, "completed": 0, "category": 3, "icon": 0, "date": 8229647,
                   "title": "Buy milk", "note": "2 litres"},
                  {"id": 2, "priority": -1, "completed": 1, "category": 0, "icon": 0, "date": 8229647,
                   "title": "Call mum", "note": ""}],
        "marks": [{"date": 8229647, "flags": 0, "note": "Market day"}],
        "holidays": []})"_s);
    EXPECT_EQ(Dump(file), expected);
    // Ids run from 1 in creation order on a new file.
    EXPECT_EQ(QStringList({milk, mum, plan}), QStringList({u"1"_s, u"2"_s, u"3"_s}));
}

// ---- the lock beside the data file

TEST_F(CliToolTest, TwentyAddsStartedAtOnceAllLand)
{
    // Started all at once on a file none of them finds: one makes it, the
    // others wait their turn and add to it.
    const QString file = Path(u"shared/calendar.vrx"_s);
    constexpr int kWriters = 20;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int n = 0; n < kWriters; ++n) {
        // Each writer is a separate process, so all of them compete for the lock file rather than
        // sharing any state in memory.
        auto process = std::make_unique<QProcess>();
        // Far longer than twenty turns take, even under a sanitizer.
        process->setProcessEnvironment(ToolEnvironment({{u"ORBELIN_LOCK_WAIT"_s, u"240"_s}}));
        // Started without waiting, so the twenty runs overlap.
        process->start(QStringLiteral(ORBELIN_CLI_PATH),
                       {u"--file"_s, file, u"add"_s, u"Task %1"_s.arg(n), u"--ids"_s});
        writers.push_back(std::move(process));
    }
    QSet<QString> ids;
    int created = 0;
    for (const auto& process : writers) {
        // Wait at most 300 seconds for each writer.
        ASSERT_TRUE(process->waitForFinished(300000));
        EXPECT_EQ(process->exitCode(), kExitOk) << process->readAllStandardError().toStdString();
        // Standard output is read after the process finishes; its first field is the new task's
        // Id.
        ids.insert(QString::fromUtf8(process->readAllStandardOutput()).section(u'\t', 0, 0));
        // Counted over all writers, this shows how many of them reported creating the file.
        created += QString::fromUtf8(process->readAllStandardError()).count(u"note: created the data file"_s);
    }
    // Twenty distinct Ids mean no two writers built on the same state of the file.
    EXPECT_EQ(ids.size(), kWriters);
    // Exactly one writer created the file; each of the others found it already there.
    EXPECT_EQ(created, 1);

    CalendarStore store;
    ASSERT_EQ(Load(file, store), 0);
    QSet<QString> titles;
    for (int index = 0; index < store.TaskCount(); ++index) {
        // GetTask can return null, so each record is checked before its title is read.
        if (const TaskRecord* task = store.GetTask(index))
            titles.insert(task->Title);
    }
    // Twenty distinct titles mean no add overwrote another writer's task.
    EXPECT_EQ(titles.size(), kWriters);
    for (int n = 0; n < kWriters; ++n)
        EXPECT_TRUE(titles.contains(u"Task %1"_s.arg(n))) << n;
    // The last writer to finish also left no lock behind.
    EXPECT_FALSE(QFileInfo::exists(DataFileLock::LockPathFor(file)));
}

TEST_F(CliToolTest, ALockLeftByAKilledProcessDoesNotStopTheNextCommand)
{
    const QString file = SaveRich(u"rich.vrx"_s);
    // EXPECT_EXIT runs the block in a child process. The child takes the lock and dies by SIGKILL,
    // so no destructor removes the lock file; if locking fails, _Exit(1) is not death by signal
    // and the check fails.
    EXPECT_EXIT(
        {
            DataFileLock held(file);
            if (held.Lock(0ms))
                std::raise(SIGKILL);
            std::_Exit(1);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // The stale lock file is really there for the next command to face.
    ASSERT_TRUE(QFileInfo::exists(DataFileLock::LockPathFor(file)));

    // No waiting: the holder is gone.
    const ToolRun run = RunTool({u"--file"_s, file, u"done"_s, u"12"_s}, {{u"ORBELIN_LOCK_WAIT"_s, u"0"_s}});
    // With a zero wait, success can come only from taking over the dead holder's lock at once.
    EXPECT_EQ(run.status, kExitOk) << run.err.toStdString();
    // The change landed: Call bank is now completed.
    EXPECT_TRUE(TaskOrder(Dump(file)).contains(u"12:%1:1:1:Call bank"_s.arg(kMar15Date)));
    EXPECT_FALSE(QFileInfo::exists(DataFileLock::LockPathFor(file)));
}

TEST_F(CliToolTest, AHeldLockMakesAChangeWaitThenFailWithoutChangingAnything)
{
    const QString file = SaveRich(u"rich.vrx"_s);
    const QByteArray before = ReadFileBytes(file);
    // This test is the other program, in the middle of a save.
    DataFileLock other(file);
    // The lock is held by this test's own process for the rest of the test.
    ASSERT_TRUE(other.Lock(0ms));
    // Three tenths of a second: long enough to show waiting, short enough to keep the test quick.
    const Variables wait{{u"ORBELIN_LOCK_WAIT"_s, u"0.3"_s}};

    // Three writing commands, save-as among them, aimed at the same path.
    for (const QStringList& command : {QStringList{u"done"_s, u"12"_s}, QStringList{u"add"_s, u"More"_s},
                                       QStringList{u"save-as"_s, file}}) {
        const ToolRun run = RunTool(QStringList{u"--file"_s, file} + command, wait);
        EXPECT_EQ(run.status, kExitFailed) << command.join(u' ').toStdString();
        EXPECT_EQ(run.out, QString());
        // The holder named in the message is this test's executable and process Id, read back from
        // the held lock.
        EXPECT_EQ(run.err, u"error: %1 is locked by another program (%2, process %3); nothing was changed.\n"_s
                               .arg(file, QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                               .arg(QCoreApplication::applicationPid()));
    }
    // Nothing reached the disk, and no BAK copy was left either.
    EXPECT_EQ(ReadFileBytes(file), before);
    EXPECT_FALSE(QFileInfo::exists(file + u"BAK"_s));

    // Reading needs no lock.
    const ToolRun list = RunTool({u"--file"_s, file, u"list"_s}, wait);
    EXPECT_EQ(list.status, kExitOk);
    // The full list matches the untouched rich calendar.
    EXPECT_EQ(list.out, Lines({kTaxes, kCallBank, kWater, kPack, kDentist}));

    other.Unlock();
    // Once the lock is released, the same command succeeds within the same wait.
    EXPECT_EQ(RunTool({u"--file"_s, file, u"done"_s, u"12"_s}, wait).status, kExitOk);
}

} // namespace
