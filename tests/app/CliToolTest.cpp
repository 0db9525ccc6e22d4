// orbelin-cli as a user runs it: the built tool in a child process on small
// data files, checked by its output, its exit status and the files it leaves.

#include "app/CliToolFixture.h"

#include "app/cli/CliCommands.h"
#include "model/CalendarStore.h"
#include "model/Clock.h"
#include "model/HolidayList.h"
#include "model/LanguageModule.h"
#include "model/LastTaskId.h"
#include "model/ViewState.h"
#include "storage/DataFile.h"
#include "storage/PasswordKey.h"
#include "support/FileBytes.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/TestTables.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

using namespace clitest;
using testtables::PrintTo;

// ---- dump

TEST_F(CliToolTest, DumpOfTheWorkedExamplePrintsEveryKey)
{
    // --file comes before the command here and after it in the next test; the tool has to accept
    // both orders.
    const ToolRun run = RunTool({u"--file"_s, TestDataDir() + u"/datafile/worked-example.vrx"_s, u"dump"_s});
    ASSERT_EQ(run.status, kExitOk) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    // The whole object is compared, so any key added to or dropped from the dump fails the test;
    // QJsonObject equality ignores key order.
    const QJsonObject expected = ParseJson(uR"({
        "last_id": 5, "current_id": -1, "category_filter": 2147483647, "icon_filter": 0,
        "categories": [{"name": "Work", "icon": 1, "reserved": 0, "color": 8421631}],
        "tasks": [{"id": 5, "priority": 1, "completed": 0, "category": 0, "icon": 0,
                   "date": 8229647, "title": "Call", "note": ""}],
        "marks": [], "holidays": []})"_s);
    EXPECT_EQ(ParseJson(run.out), expected) << run.out.toStdString();
}

TEST_F(CliToolTest, DumpListsTheCalendarInFileOrderWithCategoryPositions)
{
    const QString file = SaveRich(u"rich.vrx"_s);
    const ToolRun run = RunTool({u"dump"_s, u"--file"_s, file});
    ASSERT_EQ(run.status, kExitOk) << run.err.toStdString();
    const QJsonObject dump = ParseJson(run.out);

    // Five tasks added after the counter was set to 10 leave it at 15.
    EXPECT_EQ(dump[u"last_id"_s].toInteger(), 15);
    EXPECT_EQ(dump[u"current_id"_s].toInteger(), 13); // Water
    // The filter is written as a position among the remaining categories: Travel was index 3 when
    // it was set and is position 2 once Gone is gone.
    EXPECT_EQ(dump[u"category_filter"_s].toInteger(), 2); // Travel, third after the deletion
    EXPECT_EQ(dump[u"icon_filter"_s].toInteger(), 0x80000004LL);
    // The expected array is wrapped in {"a": ...} only because ParseJson wants an object; Json
    // then prints both sides the same way so a mismatch reads clearly.
    EXPECT_EQ(Json(dump[u"categories"_s]), Json(ParseJson(uR"({"a": [
        {"name": "Home", "icon": 1, "reserved": 0, "color": 1122867},
        {"name": "Work", "icon": 3, "reserved": 7, "color": 8421631},
        {"name": "Travel", "icon": 4, "reserved": 0, "color": 3368601}]})"_s)[u"a"_s]));
    // Undated first, then day by day, each day High, Normal, Low.
    EXPECT_EQ(Json(dump[u"tasks"_s]), Json(ParseJson(uR"({"a": [
        {"id": 14, "priority": 0, "completed": -1, "category": 2, "icon": 0, "date": 0, "title": "Taxes", "note": ""},
        {"id": 12, "priority": 1, "completed": 0, "category": 1, "icon": 0, "date": 8229647, "title": "Call bank",
         "note": "two\nlines"},
        {"id": 13, "priority": 0, "completed": 1, "category": 0, "icon": 5, "date": 8229647, "title": "Water",
         "note": ""},
        {"id": 11, "priority": -1, "completed": 0, "category": 2, "icon": 0, "date": 8229647, "title": "Pack",
         "note": ""},
        {"id": 15, "priority": 1, "completed": 0, "category": 0, "icon": 0, "date": 8229652, "title": "Dentist",
         "note": ""}]})"_s)[u"a"_s]));
    // Marks are listed by date; flags 2 and 8 are what kMarkFlight and kMarkHoliday were set to.
    EXPECT_EQ(Json(dump[u"marks"_s]), Json(ParseJson(uR"({"a": [
        {"date": 8229647, "flags": 2, "note": "Gate 12"},
        {"date": 8229648, "flags": 8, "note": ""}]})"_s)[u"a"_s]));
    EXPECT_EQ(Json(dump[u"holidays"_s]), Json(ParseJson(uR"({"a": [
        {"monthday": 257, "name": "New Year"}, {"monthday": 3097, "name": "Christmas"}]})"_s)[u"a"_s]));
}

// ---- load failures

struct LoadFailureCase
{
    // Used by RowName as the name of each instantiated test.
    const char* name;
    // The file's bytes: the worked example cut to this length, or with byte 3
    // replaced; a protected copy; nothing at all; a folder.
    enum Kind { Cut, Byte3, Protected, Missing, Folder } kind;
    // For Cut, the number of bytes to keep; for Byte3, two bytes, the high one and the low one.
    int value;
    const char* password; // ORBELIN_PASSWORD, nullptr = unset
    // Split at spaces into arguments, so "add Saved?" becomes add and Saved?.
    const char* command;
    // "error NNN: " followed by message NNN, or this prefix for the system's text.
    int message;
};

class CliLoadFailureTest : public CliToolTest, public ::testing::WithParamInterface<LoadFailureCase>
{
};

TEST_P(CliLoadFailureTest, ExitsWithStatusTwoAndTheNumberedMessage)
{
    const LoadFailureCase& c = GetParam();
    const QByteArray example = ReadFileBytes(TestDataDir() + u"/datafile/worked-example.vrx"_s);
    // An empty example would make every Cut case the same empty file, so the run stops here.
    ASSERT_FALSE(example.isEmpty());
    QString file = Path(u"calendar.vrx"_s);
    switch (c.kind) {
    case LoadFailureCase::Cut:
        // left() keeps the first value bytes; a length beyond the size keeps them all.
        WriteFileBytes(file, example.left(c.value));
        break;
    case LoadFailureCase::Byte3: {
        QByteArray bytes = example;
        // For 0x0B00, index 2 gets 0x0B and index 3 gets 0x00; for 0x0A01 they get 0x0A and 0x01.
        bytes[2] = char(c.value >> 8);
        bytes[3] = char(c.value & 0xFF);
        WriteFileBytes(file, bytes);
        break;
    }
    case LoadFailureCase::Protected:
        // Uses the same name as file, so the protected copy lands at the path that is passed to
        // the tool.
        SaveRich(u"calendar.vrx"_s, u"s3cret"_s);
        break;
    case LoadFailureCase::Missing:
        break;
    case LoadFailureCase::Folder:
        // The path then names the temporary folder itself, not a file.
        file = m_dir.path();
        break;
    }
    // A snapshot of the bytes before the run, compared afterwards to catch any write.
    const QByteArray before = ReadFileBytes(file);
    Variables variables;
    // ToolEnvironment has already removed the variable, so nullptr means truly unset, not
    // inherited.
    if (c.password)
        variables.append({u"ORBELIN_PASSWORD"_s, QString::fromUtf8(c.password)});
    QStringList args = QString::fromUtf8(c.command).split(u' ');
    // --file is appended after the command words.
    args << u"--file"_s << file;

    const ToolRun run = RunTool(args, variables);
    EXPECT_EQ(run.status, kExitLoadFailed);
    EXPECT_EQ(run.out, QString());
    // Message 0 marks cases whose text comes from the system, so only the prefix up to the path is
    // checked.
    if (c.message != 0)
        EXPECT_EQ(run.err, u"error %1: %2\n"_s.arg(c.message).arg(GetText(c.message)));
    else
        EXPECT_TRUE(run.err.startsWith(u"error file: "_s + file + u": "_s)) << run.err.toStdString();
    // Nothing was written over the damaged file, and no backup taken.
    EXPECT_EQ(ReadFileBytes(file), before);
    // The backup name is the path with BAK appended directly.
    EXPECT_FALSE(QFileInfo::exists(file + u"BAK"_s));
}

// The worked example: 4 header bytes, "[C11_FILE]" up to 28, "[MARK]" and
// its count up to 48, "[CATEGORY]" up to 72 and its count up to 76.
INSTANTIATE_TEST_SUITE_P(
    Files, CliLoadFailureTest,
    ::testing::Values(LoadFailureCase{"HeaderCutShort", LoadFailureCase::Cut, 2, nullptr, "dump", 206},
                      LoadFailureCase{"EmptyPayload", LoadFailureCase::Cut, 4, nullptr, "dump", 206},
                      LoadFailureCase{"FirstMarkerCut", LoadFailureCase::Cut, 10, nullptr, "dump", 211},
                      LoadFailureCase{"NoMarkSection", LoadFailureCase::Cut, 28, nullptr, "list", 212},
                      LoadFailureCase{"CategoryCountCut", LoadFailureCase::Cut, 74, nullptr, "add Saved?", 213},
                      LoadFailureCase{"NoEndMarker", LoadFailureCase::Cut, 210, nullptr, "update-due", 216},
                      LoadFailureCase{"IconFilterCut", LoadFailureCase::Cut, 234, nullptr, "dump", 218},
                      LoadFailureCase{"VersionB", LoadFailureCase::Byte3, 0x0B00, nullptr, "dump", 210},
                      LoadFailureCase{"KindByte1", LoadFailureCase::Byte3, 0x0A01, nullptr, "add Saved?", 209},
                      LoadFailureCase{"NoPassword", LoadFailureCase::Protected, 0, nullptr, "dump", 207},
                      LoadFailureCase{"WrongPassword", LoadFailureCase::Protected, 0, "secret", "add Saved?", 207},
                      LoadFailureCase{"MissingFile", LoadFailureCase::Missing, 0, nullptr, "dump", 0},
                      LoadFailureCase{"MissingFileForSaveAs", LoadFailureCase::Missing, 0, nullptr,
                                      "save-as elsewhere.vrx", 0},
                      LoadFailureCase{"Folder", LoadFailureCase::Folder, 0, nullptr, "list", 0}),
    testtables::RowName<LoadFailureCase>);

// ---- usage and help

struct UsageCase
{
    const char* name;
    // $FILE in any argument is replaced by the data file's path.
    QStringList args; // the data file is put in front as --file PATH
    const char* problem;
    // false for the cases that test --file itself, which add their own.
    bool withFile = true;
};

class CliUsageTest : public CliToolTest, public ::testing::WithParamInterface<UsageCase>
{
};

TEST_P(CliUsageTest, ExitsWith64AndAUsageMessageWithoutTouchingTheFile)
{
    const UsageCase& c = GetParam();
    // A real data file is present, so a run that loaded or saved despite the usage error would
    // change its bytes or leave a backup.
    const QString file = SaveRich(u"calendar.vrx"_s);
    const QByteArray before = ReadFileBytes(file);
    QStringList args = c.args;
    for (QString& arg : args)
        arg.replace(u"$FILE"_s, file);
    if (c.withFile)
        args = QStringList{u"--file"_s, file} + args;

    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, QString());
    const QString problem = QString::fromUtf8(c.problem).replace(u"$FILE"_s, file);
    // The problem has to be the first line of standard error, with nothing before it.
    EXPECT_TRUE(run.err.startsWith(u"orbelin-cli: "_s + problem + u'\n'))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u"\nUsage: orbelin-cli [--file PATH] "_s)) << run.err.toStdString();
    EXPECT_EQ(ReadFileBytes(file), before);
    EXPECT_FALSE(QFileInfo::exists(file + u"BAK"_s));
}

// The cases cover parsing the tool's own options, parsing each command, range and form checks on
// values, and an export target that equals the data file; FileWithoutValue and EmptyFile test
// --file itself and so pass withFile false.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CliUsageTest,
    ::testing::Values(
        UsageCase{"NoCommand", {}, "No command given."},
        UsageCase{"UnknownCommand", {u"frobnicate"_s}, "Unknown command 'frobnicate'."},
        UsageCase{"UnknownToolOption", {u"--verbose"_s, u"dump"_s}, "Unknown option '--verbose'."},
        UsageCase{"UnknownCommandOption", {u"list"_s, u"--colour"_s}, "Unknown option 'colour'."},
        UsageCase{"MissingTitle", {u"add"_s}, "'add' needs TITLE."},
        UsageCase{"EmptyTitle", {u"add"_s, QString()}, "The title is empty."},
        UsageCase{"MissingTarget", {u"save-as"_s}, "'save-as' needs OUT."},
        UsageCase{"ExtraArgument", {u"dump"_s, u"extra"_s}, "Unexpected argument 'extra'."},
        UsageCase{"SecondFolder", {u"export-tasks"_s, u"a"_s, u"b"_s}, "Unexpected argument 'b'."},
        UsageCase{"MonthThirteen", {u"list"_s, u"--from"_s, u"2009-13-01"_s},
                  "'--from' wants a day as YYYY-MM-DD, not '2009-13-01'."},
        UsageCase{"February30", {u"add"_s, u"x"_s, u"--date"_s, u"2009-02-30"_s},
                  "'--date' wants a day as YYYY-MM-DD, not '2009-02-30'."},
        UsageCase{"RangeBackwards", {u"list"_s, u"--from"_s, u"2009-03-20"_s, u"--to"_s, u"2009-03-15"_s},
                  "'--from' is after '--to'."},
        UsageCase{"UnknownPriority", {u"add"_s, u"x"_s, u"--priority"_s, u"urgent"_s},
                  "'--priority' wants high, normal or low, not 'urgent'."},
        UsageCase{"OptionWithoutValue", {u"add"_s, u"x"_s, u"--date"_s}, "Missing value after '--date'."},
        UsageCase{"FileWithoutValue", {u"--file"_s}, "Missing value after '--file'.", false},
        UsageCase{"EmptyFile", {u"--file="_s, u"dump"_s}, "The path after '--file' is empty.", false},
        UsageCase{"GenerateNothing", {u"generate"_s, u"0"_s, u"out.vrx"_s},
                  "'generate' wants a task count from 1 to 1000000, not '0'."},
        UsageCase{"GenerateTooMany", {u"generate"_s, u"1000001"_s, u"out.vrx"_s},
                  "'generate' wants a task count from 1 to 1000000, not '1000001'."},
        UsageCase{"GenerateWords", {u"generate"_s, u"many"_s, u"out.vrx"_s},
                  "'generate' wants a task count from 1 to 1000000, not 'many'."},
        UsageCase{"GenerateWithoutTarget", {u"generate"_s, u"10"_s}, "'generate' needs N OUT."},
        UsageCase{"GenerateBadSeed", {u"generate"_s, u"10"_s, u"out.vrx"_s, u"--seed"_s, u"-1"_s},
                  "'--seed' wants a number from 0 to 4294967295, not '-1'."},
        UsageCase{"CsvOverTheDataFile", {u"export-csv"_s, u"$FILE"_s}, "'$FILE' is the data file itself."}),
    testtables::RowName<UsageCase>);

TEST_F(CliToolTest, UsageMessageNamesTheCommandItWasFor)
{
    // none.vrx does not exist; the usage error comes before any loading, and all three lines of
    // standard error are compared exactly.
    const ToolRun run = RunTool({u"--file"_s, Path(u"none.vrx"_s), u"add"_s});
    EXPECT_EQ(run.err, uR"(orbelin-cli: 'add' needs TITLE.
Usage: orbelin-cli [--file PATH] add TITLE [--date YYYY-MM-DD] [--priority high|normal|low] [--category NAME] [--note TEXT] [--ids|--json]
Try 'orbelin-cli add --help'.
)"_s);
}

TEST_F(CliToolTest, HelpListsEveryCommandAndEachCommandHasItsOwn)
{
    const QStringList commands{u"dump"_s,       u"list"_s,         u"add"_s,        u"done"_s,
                               u"undone"_s,     u"edit"_s,         u"delete"_s,     u"note"_s,
                               u"mark"_s,       u"reschedule"_s,   u"current"_s,    u"update-due"_s,
                               u"save-as"_s,    u"export-csv"_s,   u"import-csv"_s, u"export-tasks"_s,
                               u"import-tasks"_s, u"generate"_s};
    // No --file at all, since general help needs no data file.
    const ToolRun help = RunTool({u"--help"_s});
    EXPECT_EQ(help.status, kExitOk);
    EXPECT_EQ(help.err, QString());
    EXPECT_TRUE(help.out.startsWith(u"Usage: orbelin-cli [--file PATH] COMMAND [ARGUMENTS]\n"_s));
    for (const QString& command : commands) {
        SCOPED_TRACE(command.toStdString());
        // In the general help, each command starts a line indented two spaces and is followed by a
        // space, so a name that is only a prefix of another does not count.
        EXPECT_TRUE(help.out.contains(u"\n  "_s + command + u' ')) << help.out.toStdString();
        // Either order; the data file is not needed for help.
        for (const QStringList& args : {QStringList{command, u"--help"_s}, QStringList{u"--help"_s, command},
                                        QStringList{command, u"-h"_s}}) {
            // Three spellings per command, each with a data file that does not exist.
            const ToolRun run = RunTool(QStringList{u"--file"_s, Path(u"none.vrx"_s)} + args);
            EXPECT_EQ(run.status, kExitOk);
            EXPECT_EQ(run.err, QString());
            EXPECT_TRUE(run.out.startsWith(u"Usage: orbelin-cli [--file PATH] "_s + command)) << run.out.toStdString();
            EXPECT_TRUE(run.out.contains(u"--file PATH"_s));
        }
    }
    // None of the help runs created the data file.
    EXPECT_FALSE(QFileInfo::exists(Path(u"none.vrx"_s)));
}

// ---- list and add

struct ListCase
{
    const char* name;
    QStringList options;
    QStringList lines;
};

class CliListTest : public CliToolTest, public ::testing::WithParamInterface<ListCase>
{
};

// The columns are separated by tabs: the date, or -- when undated; the priority mark (! high,
// space normal, - low); [x] when completed; the title; and the category name. Taxes has completed
// -1 and Water has 1, and both show [x].
const QString kTaxes = u"--\t \t[x]\tTaxes\tTravel"_s;
const QString kCallBank = u"2009-03-15\t!\t[ ]\tCall bank\tWork"_s;
const QString kWater = u"2009-03-15\t \t[x]\tWater\tHome"_s;
const QString kPack = u"2009-03-15\t-\t[ ]\tPack\tTravel"_s;
// Dentist was added with category 0, which is Home.
const QString kDentist = u"2009-03-20\t!\t[ ]\tDentist\tHome"_s;

TEST_P(CliListTest, PrintsTheChosenTasksInCalendarOrder)
{
    const ListCase& c = GetParam();
    const QString file = SaveRich(u"rich.vrx"_s);
    const ToolRun run = RunTool(QStringList{u"--file"_s, file, u"list"_s} + c.options);
    EXPECT_EQ(run.status, kExitOk) << run.err.toStdString();
    // Lines makes an empty expected list mean no output at all.
    EXPECT_EQ(run.out, Lines(c.lines));
}

INSTANTIATE_TEST_SUITE_P(
    Filters, CliListTest,
    ::testing::Values(
        ListCase{"Everything", {}, {kTaxes, kCallBank, kWater, kPack, kDentist}},
        ListCase{"From", {u"--from"_s, u"2009-03-16"_s}, {kDentist}},
        ListCase{"To", {u"--to"_s, u"2009-03-15"_s}, {kCallBank, kWater, kPack}},
        ListCase{"OneDay", {u"--from"_s, u"2009-03-20"_s, u"--to"_s, u"2009-03-20"_s}, {kDentist}},
        ListCase{"EmptyRange", {u"--from"_s, u"2009-03-16"_s, u"--to"_s, u"2009-03-19"_s}, {}},
        ListCase{"NoDateOnly", {u"--no-date"_s}, {kTaxes}},
        ListCase{"NoDateAndRange", {u"--no-date"_s, u"--to"_s, u"2009-03-15"_s}, {kTaxes, kCallBank, kWater, kPack}},
        ListCase{"Category", {u"--category"_s, u"Travel"_s}, {kTaxes, kPack}},
        ListCase{"SearchInNoteIgnoringCase", {u"--search"_s, u"LINES"_s}, {kCallBank}},
        ListCase{"SearchInTitle", {u"--search"_s, u"ent"_s}, {kDentist}},
        ListCase{"CategoryAndRange", {u"--category"_s, u"Home"_s, u"--from"_s, u"2009-03-16"_s}, {kDentist}}),
    testtables::RowName<ListCase>);

// An unknown category for list is a failed run with a plain error line, not a usage error.
TEST_F(CliToolTest, ListOfACategoryThatDoesNotExistFails)
{
    const QString file = SaveRich(u"rich.vrx"_s);
    const ToolRun run = RunTool({u"--file"_s, file, u"list"_s, u"--category"_s, u"Garden"_s});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err, u"error: There is no category named \"Garden\".\n"_s);
}

// The data file lies in a subfolder that does not exist yet. The title holds a tab, which the list
// line shows as a space while the stored title keeps it. LOW in capitals is accepted as a
// priority, and the unknown category is created instead of refused.
TEST_F(CliToolTest, AddStartsAMissingCalendarThenListShowsTheTaskOnItsDate)
{
    const QString file = Path(u"sub/new.vrx"_s);
    const ToolRun add = RunTool({u"add"_s, u"Buy\tmilk"_s, u"--file"_s, file, u"--date"_s, u"2009-03-15"_s,
                                 u"--priority"_s, u"LOW"_s, u"--category"_s, u"Errands"_s, u"--note"_s,
                                 u"2 litres\nskimmed"_s});
    ASSERT_EQ(add.status, kExitOk) << add.err.toStdString();
    EXPECT_EQ(add.out, u"2009-03-15\t-\t[ ]\tBuy milk\tErrands\n"_s);
    EXPECT_EQ(add.err, u"note: created the data file "_s + file + u'\n');

    // The file now exists, so this run prints no creation note.
    const ToolRun second = RunTool({u"--file"_s, file, u"add"_s, u"Plan trip"_s});
    ASSERT_EQ(second.status, kExitOk) << second.err.toStdString();
    EXPECT_EQ(second.err, QString());
    // A task added without --category gets category 0, so the expected name is that of the first
    // default category.
    CalendarStore defaults;
    defaults.ResetToDefaults();
    EXPECT_EQ(RunTool({u"--file"_s, file, u"list"_s}).out,
              Lines({u"--\t \t[ ]\tPlan trip\t"_s + defaults.Categories().Get(0)->Name,
                     u"2009-03-15\t-\t[ ]\tBuy milk\tErrands"_s}));

    CalendarStore store;
    ASSERT_EQ(Load(file, store), 0);
    // Buy milk is the only task on that day, so the front of its Low list is that task.
    const int index = store.GetDayList(kMar15)->ListOf(PriorityClass::Low).front();
    EXPECT_EQ(store.GetTask(index)->Title, u"Buy\tmilk"_s);
    EXPECT_EQ(store.GetTask(index)->Note, u"2 litres\nskimmed"_s);
    // A new calendar has the default categories, the new one after them.
    EXPECT_EQ(store.Categories().Count(), 4);
    // The count of 4 with Errands at index 3 means the new calendar started with three categories.
    EXPECT_EQ(store.FindCategory(u"Errands"_s), 3);
    // The tool reads the settings but leaves them to the desktop program.
    EXPECT_FALSE(QFileInfo::exists(TestRootDir() + u"/config/Corvane Software/Orbelin Planner.conf"_s));
}

// The file is protected, and the password is given only through ORBELIN_PASSWORD.
TEST_F(CliToolTest, ChangingCommandsTakeTheBackupAndKeepThePassword)
{
    const QString file = SaveRich(u"rich.vrx"_s, u"s3cret"_s);
    const QByteArray before = ReadFileBytes(file);
    const ToolRun run =
        RunTool({u"--file"_s, file, u"add"_s, u"Renew passport"_s}, {{u"ORBELIN_PASSWORD"_s, u"s3cret"_s}});
    ASSERT_EQ(run.status, kExitOk) << run.err.toStdString();
    // The backup holds the bytes as they were before the change.
    EXPECT_EQ(ReadFileBytes(file + u"BAK"_s), before);

    CalendarStore store;
    // 207 without a password shows that the saved file is still protected.
    EXPECT_EQ(Load(file, store), 207);
    ASSERT_EQ(Load(file, store, u"s3cret"_s), 0);
    ASSERT_NE(store.GetDayList(kNoDate), nullptr);
    // The undated day now holds Taxes and Renew passport.
    EXPECT_EQ(store.GetDayList(kNoDate)->TaskCount(), 2);
    // The current task, Water, is kept across the change.
    EXPECT_EQ(store.CurrentTaskId(), 13);
}

// ---- update-due

TEST_F(CliToolTest, UpdateDueMovesOverdueOpenTasksToTodayOnly)
{
    // Whatever the clock reads, as long as it lies between 2000 and 2100 these two days are past
    // and the third is future.
    const PackedDate jan1 = MakeDate(2000, 1, 1);
    const PackedDate jan2 = MakeDate(2000, 1, 2);
    const PackedDate future = MakeDate(2100, 1, 1);
    CalendarStore store;
    HolidayList holidays;
    store.ResetToDefaults();
    const int late = AddTask(store, u"Late"_s, jan1, kPriorityNormal);
    // Completed, so it has to stay on its past day.
    const int done = AddTask(store, u"Done late"_s, jan2, kPriorityHigh, 0, 1);
    const int someday = AddTask(store, u"Someday"_s, kNoDate, kPriorityNormal);
    const int later = AddTask(store, u"Later"_s, future, kPriorityLow);
    const QString file = Path(u"due.vrx"_s);
    Save(store, holidays, file);

    const ToolRun run = RunTool({u"--file"_s, file, u"update-due"_s});
    ASSERT_EQ(run.status, kExitOk) << run.err.toStdString();
    EXPECT_EQ(run.out, u"moved 1\n"_s);
    // The tool and this test read the same clock.
    const PackedDate today = Clock::Today();

    CalendarStore loaded;
    ASSERT_EQ(Load(file, loaded), 0);
    // Looks a task up by id, because indexes in the loaded store need not match those in the
    // original; when no task has the id it returns 0xFFFFFFFF, which equals none of the expected
    // dates.
    const auto dateOf = [&](int index) {
        for (int n = 0; n < loaded.TaskCount(); ++n) {
            if (loaded.GetTask(n) && loaded.GetTask(n)->Id == store.GetTask(index)->Id)
                return loaded.GetTask(n)->Date;
        }
        return PackedDate(0xFFFFFFFFu);
    };
    EXPECT_EQ(dateOf(late), today);
    EXPECT_EQ(dateOf(done), jan2);
    EXPECT_EQ(dateOf(someday), kNoDate);
    EXPECT_EQ(dateOf(later), future);

    // A second run has nothing overdue, and the unchanged bytes show that it did not save.
    const QByteArray after = ReadFileBytes(file);
    const ToolRun again = RunTool({u"--file"_s, file, u"update-due"_s});
    EXPECT_EQ(again.out, u"moved 0\n"_s);
    EXPECT_EQ(ReadFileBytes(file), after);
}

// ---- save-as

TEST_F(CliToolTest, SaveAsWritesTheSameBytesAndChangesThePasswordOnRequest)
{
    const QString example = TestDataDir() + u"/datafile/worked-example.vrx"_s;
    const QString copy = Path(u"copy.vrx"_s);
    const ToolRun plain = RunTool({u"--file"_s, example, u"save-as"_s, copy});
    ASSERT_EQ(plain.status, kExitOk) << plain.err.toStdString();
    EXPECT_EQ(plain.out, u"saved "_s + copy + u'\n');
    // Loading and saving the worked example gives back exactly the same bytes.
    EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(example));

    // Protect it, then keep that password by default, then drop it again.
    const QString locked = Path(u"locked.vrx"_s);
    // ORBELIN_NEW_PASSWORD protects the target, even though the source was open.
    ASSERT_EQ(RunTool({u"--file"_s, copy, u"save-as"_s, locked}, {{u"ORBELIN_NEW_PASSWORD"_s, u"twelve-chars"_s}})
                  .status,
              kExitOk);
    CalendarStore store;
    EXPECT_EQ(Load(locked, store), 207);
    EXPECT_EQ(Load(locked, store, u"twelve-chars"_s), 0);

    const QString lockedToo = Path(u"locked2.vrx"_s);
    // Only the current password is given, so the new file keeps it.
    ASSERT_EQ(RunTool({u"--file"_s, locked, u"save-as"_s, lockedToo}, {{u"ORBELIN_PASSWORD"_s, u"twelve-chars"_s}})
                  .status,
              kExitOk);
    EXPECT_EQ(Load(lockedToo, store), 207);
    EXPECT_EQ(Load(lockedToo, store, u"twelve-chars"_s), 0);

    const QString open = Path(u"open.vrx"_s);
    // ORBELIN_NEW_PASSWORD set but empty removes the protection, unlike leaving it unset; the
    // result then equals the open example byte for byte.
    ASSERT_EQ(RunTool({u"--file"_s, lockedToo, u"save-as"_s, open},
                      {{u"ORBELIN_PASSWORD"_s, u"twelve-chars"_s}, {u"ORBELIN_NEW_PASSWORD"_s, QString()}})
                  .status,
              kExitOk);
    EXPECT_EQ(ReadFileBytes(open), ReadFileBytes(example));
}

TEST_F(CliToolTest, SaveAsRefusesAPasswordTheKeyCannotHold)
{
    const QString example = TestDataDir() + u"/datafile/worked-example.vrx"_s;
    const ToolRun run = RunTool({u"--file"_s, example, u"save-as"_s, Path(u"out.vrx"_s)},
                                {{u"ORBELIN_NEW_PASSWORD"_s, u"seventeen-chars!!"_s}});
    EXPECT_EQ(run.status, kExitUsage);
    // The limit is 16 characters; this value has 17, so the run fails as a usage error and writes
    // nothing.
    EXPECT_TRUE(run.err.startsWith(u"orbelin-cli: ORBELIN_NEW_PASSWORD is longer than 16 characters.\n"_s))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path(u"out.vrx"_s)));
}

TEST_F(CliToolTest, SaveAsIntoAFolderThatCannotBeWrittenFails)
{
    const QString example = TestDataDir() + u"/datafile/worked-example.vrx"_s;
    // A plain file where the folder would have to be.
    WriteFileBytes(Path(u"blocker"_s), "x");
    const QString target = Path(u"blocker/out.vrx"_s);
    // blocker is a plain file, so the target's folder can be neither found nor made.
    const ToolRun run = RunTool({u"--file"_s, example, u"save-as"_s, target});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.out, QString());
    EXPECT_TRUE(run.err.startsWith(u"error file: "_s + target + u": "_s)) << run.err.toStdString();
}

// ---- CSV and the shared task list

// Title, note (line ends as LF), date, completed, priority and category name
// of each task the dump lists, in its order.
QStringList TaskSummaries(const QJsonObject& dump)
{
    // The category field is a position in the dump's own category list, so the name is taken from
    // that list. Notes have CRLF turned into LF, completed is reduced to zero or not, and ids are
    // left out, so two files whose ids differ can still match.
    const QJsonArray categories = dump[u"categories"_s].toArray();
    QStringList summaries;
    for (const QJsonValue& value : dump[u"tasks"_s].toArray()) {
        const QJsonObject task = value.toObject();
        summaries << u"%1|%2|%3|%4|%5|%6"_s.arg(task[u"title"_s].toString(),
                                                task[u"note"_s].toString().replace(u"\r\n"_s, u"\n"_s))
                         .arg(task[u"date"_s].toInteger())
                         .arg(task[u"completed"_s].toInteger() != 0)
                         .arg(task[u"priority"_s].toInteger())
                         .arg(categories[task[u"category"_s].toInt()].toObject()[u"name"_s].toString());
    }
    return summaries;
}

TEST_F(CliToolTest, CsvExportThenImportGivesTheSameTasks)
{
    const QString file = SaveRich(u"rich.vrx"_s);
    const QString csv = Path(u"tasks.csv"_s);
    const ToolRun exported = RunTool({u"--file"_s, file, u"export-csv"_s, csv});
    ASSERT_EQ(exported.status, kExitOk) << exported.err.toStdString();
    EXPECT_EQ(exported.out, u"exported 5\n"_s);

    const QString copy = Path(u"copy.vrx"_s);
    // copy.vrx does not exist yet, so the import starts a new calendar.
    const ToolRun imported = RunTool({u"--file"_s, copy, u"import-csv"_s, csv});
    ASSERT_EQ(imported.status, kExitOk) << imported.err.toStdString();
    EXPECT_EQ(imported.out, u"imported 5\n"_s);

    const QStringList original = TaskSummaries(ParseJson(RunTool({u"--file"_s, file, u"dump"_s}).out));
    EXPECT_EQ(original.size(), 5);
    // The same summaries in the same order, which means the tasks sit on the same days with the
    // same priorities.
    EXPECT_EQ(TaskSummaries(ParseJson(RunTool({u"--file"_s, copy, u"dump"_s}).out)), original);
}

TEST_F(CliToolTest, CsvImportOfAFileThatCannotBeReadFailsWithoutSaving)
{
    const QString file = SaveRich(u"rich.vrx"_s);
    const QByteArray before = ReadFileBytes(file);
    const QString csv = Path(u"missing.csv"_s);
    // An unreadable CSV fails with the system's text, and the data file stays as it was.
    const ToolRun run = RunTool({u"--file"_s, file, u"import-csv"_s, csv});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.out, QString());
    EXPECT_TRUE(run.err.startsWith(u"error file: "_s + csv + u": "_s)) << run.err.toStdString();
    EXPECT_EQ(ReadFileBytes(file), before);

    // An empty file is read and holds no tasks: nothing changes, nothing is saved.
    WriteFileBytes(Path(u"empty.csv"_s), QByteArray());
    const ToolRun empty = RunTool({u"--file"_s, file, u"import-csv"_s, Path(u"empty.csv"_s)});
    EXPECT_EQ(empty.status, kExitOk) << empty.err.toStdString();
    EXPECT_EQ(empty.out, u"imported 0\n"_s);
    // No backup shows that an import which changes nothing does not save.
    EXPECT_FALSE(QFileInfo::exists(file + u"BAK"_s));
}

TEST_F(CliToolTest, CsvImportSaysWhatItPassedOver)
{
    const QString csv = Path(u"mixed.csv"_s);
    // Five has five fields and Seven has seven, and both are skipped; Urgent has no priority word;
    // Dotted's date does not fit the pattern, so it comes in undated. The header line is not
    // counted, and the blank line counts as neither skipped nor imported, so Dotted and Fine make
    // the 2.
    WriteFileBytes(csv, "Title,Date,Status,Priority,Category,Note\n"
                        "Five,,,Normal,\n"
                        "Seven,,,Normal,,,\n"
                        "Urgent,,,Urgent,,\n"
                        "Dotted,15.3.2009,,Normal,,\n"
                        "\n"
                        "Fine,3/15/2009,,High,,\n");
    const QString file = Path(u"new.vrx"_s);
    const ToolRun run = RunTool({u"--file"_s, file, u"import-csv"_s, csv});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.out, u"imported 2\n"_s);
    // Dates are read with the locale's short-date picture (en_US in the tests).
    EXPECT_EQ(run.err, Lines({u"note: skipped 2 records without 6 fields"_s,
                              u"note: skipped 1 record without a priority word (High, Normal or Low)"_s,
                              u"note: 1 task came in undated: the date pattern 'M/d/yy' does not read their date"_s,
                              u"note: created the data file "_s + file}));
}

TEST_F(CliToolTest, CsvExportIntoAFolderThatCannotBeWrittenFails)
{
    const QString file = SaveRich(u"rich.vrx"_s);
    // The target is the temporary folder itself, which cannot be opened as a file.
    const ToolRun run = RunTool({u"--file"_s, file, u"export-csv"_s, m_dir.path()});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err, u"error 241: "_s + GetText(241) + u'\n');
}

TEST_F(CliToolTest, SharedTaskListExportAddsEveryTaskEachTimeAndImportsBack)
{
    const QString file = SaveRich(u"rich.vrx"_s);
    const QString folder = Path(u"tasks"_s);
    // Each export adds five new files instead of replacing the earlier ones, so the count after
    // run n is 5 × n.
    for (int run = 1; run <= 2; ++run) {
        const ToolRun exported = RunTool({u"--file"_s, file, u"export-tasks"_s, folder});
        ASSERT_EQ(exported.status, kExitOk) << exported.err.toStdString();
        EXPECT_EQ(exported.out, u"exported 5\n"_s);
        EXPECT_EQ(QDir(folder).entryList({u"*.ics"_s}, QDir::Files).size(), 5 * run);
    }

    const QString copy = Path(u"copy.vrx"_s);
    const ToolRun imported = RunTool({u"--file"_s, copy, u"import-tasks"_s, folder});
    ASSERT_EQ(imported.status, kExitOk) << imported.err.toStdString();
    EXPECT_EQ(imported.out, u"imported 10\n"_s);
    const QJsonObject dump = ParseJson(RunTool({u"--file"_s, copy, u"dump"_s}).out);
    QStringList titles;
    for (const QJsonValue& task : dump[u"tasks"_s].toArray())
        titles << task.toObject()[u"title"_s].toString();
    titles.sort();
    // All ten files come back, each title twice; sorting makes the check independent of the order
    // in which the files were read.
    EXPECT_EQ(titles.join(u','), u"Call bank,Call bank,Dentist,Dentist,Pack,Pack,Taxes,Taxes,Water,Water"_s);
}

TEST_F(CliToolTest, SharedTaskListImportSaysWhichFilesItPassedOver)
{
    const QString folder = Path(u"tasks"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray head = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n";
    // One file with two tasks gives the 2 imported.
    WriteFileBytes(folder + u"/two.ics"_s, head + "BEGIN:VTODO\r\nUID:1\r\nSUMMARY:One\r\nEND:VTODO\r\n"
                                                  "BEGIN:VTODO\r\nUID:2\r\nSUMMARY:Two\r\nEND:VTODO\r\n"
                                                  "END:VCALENDAR\r\n");
    // This file is iCalendar but holds only an event, so it counts as a file without a task.
    WriteFileBytes(folder + u"/event.ics"_s, head + "BEGIN:VEVENT\r\nUID:3\r\nSUMMARY:Meeting\r\nEND:VEVENT\r\n"
                                                    "END:VCALENDAR\r\n");
    // This text file and the empty one below are the two files that are not iCalendar.
    WriteFileBytes(folder + u"/notes.ics"_s, "shopping: milk, eggs\n");
    WriteFileBytes(folder + u"/empty.ics"_s, QByteArray());

    const QString file = SaveRich(u"rich.vrx"_s);
    const ToolRun run = RunTool({u"--file"_s, file, u"import-tasks"_s, folder});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.out, u"imported 2\n"_s);
    EXPECT_EQ(run.err, Lines({u"note: skipped 2 files in '%1' that are not iCalendar"_s.arg(folder),
                              u"note: skipped 1 file in '%1' without a task (VTODO)"_s.arg(folder)}));
}

TEST_F(CliToolTest, SharedTaskListImportFromAMissingFolderFails)
{
    const QString file = SaveRich(u"rich.vrx"_s);
    const QString folder = Path(u"nowhere"_s);
    // A missing folder is a failed run; no backup shows that nothing was saved.
    const ToolRun run = RunTool({u"--file"_s, file, u"import-tasks"_s, folder});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.err, u"error: There is no folder '"_s + folder + u"'.\n"_s);
    EXPECT_FALSE(QFileInfo::exists(file + u"BAK"_s));
}

// ---- generate

TEST_F(CliToolTest, GenerateWritesTheSameCalendarForTheSameSeedInEachForm)
{
    const QString first = Path(u"first.vrx"_s);
    // No --seed, so the default one is used; the run with --seed 20250616 below must match it byte
    // for byte.
    const ToolRun run = RunTool({u"generate"_s, u"200"_s, first});
    ASSERT_EQ(run.status, kExitOk) << run.err.toStdString();
    EXPECT_EQ(run.out, u"generated 200\n"_s);
    const QJsonObject dump = ParseJson(RunTool({u"--file"_s, first, u"dump"_s}).out);
    EXPECT_EQ(dump[u"tasks"_s].toArray().size(), 200);
    // Whatever the task count, the generated calendar is checked for 8 categories plus some marks
    // and holidays.
    EXPECT_EQ(dump[u"categories"_s].toArray().size(), 8);
    EXPECT_FALSE(dump[u"marks"_s].toArray().isEmpty());
    EXPECT_FALSE(dump[u"holidays"_s].toArray().isEmpty());

    const QString second = Path(u"second.vrx"_s);
    ASSERT_EQ(RunTool({u"generate"_s, u"200"_s, second, u"--seed"_s, u"20250616"_s}).status, kExitOk);
    EXPECT_EQ(ReadFileBytes(second), ReadFileBytes(first));
    const QString other = Path(u"other.vrx"_s);
    ASSERT_EQ(RunTool({u"generate"_s, u"200"_s, other, u"--seed"_s, u"7"_s}).status, kExitOk);
    EXPECT_NE(ReadFileBytes(other), ReadFileBytes(first));

    const QString csv = Path(u"tasks.csv"_s);
    // The kind of output follows OUT: a .csv path gives a CSV that import-csv reads back as 200
    // tasks.
    ASSERT_EQ(RunTool({u"generate"_s, u"200"_s, csv}).status, kExitOk);
    EXPECT_EQ(RunTool({u"--file"_s, Path(u"fromcsv.vrx"_s), u"import-csv"_s, csv}).out, u"imported 200\n"_s);

    const QString folder = Path(u"tasks"_s);
    // A path with no extension gives a folder of .ics files, one for each task.
    ASSERT_EQ(RunTool({u"generate"_s, u"30"_s, folder}).status, kExitOk);
    EXPECT_EQ(QDir(folder).entryList({u"*.ics"_s}, QDir::Files).size(), 30);
}

TEST_F(CliToolTest, GenerateProtectsADataFileWithTheNewPassword)
{
    const QString file = Path(u"locked.vrx"_s);
    // Exactly 16 characters, the longest password that is accepted.
    ASSERT_EQ(RunTool({u"generate"_s, u"50"_s, file}, {{u"ORBELIN_NEW_PASSWORD"_s, u"sixteen-letters!"_s}}).status,
              kExitOk);
    CalendarStore store;
    EXPECT_EQ(Load(file, store), 207);
    EXPECT_EQ(Load(file, store, u"sixteen-letters!"_s), 0);
}

TEST_F(CliToolTest, GenerateLeavesAnExistingFileAloneUnlessForced)
{
    const QString file = SaveRich(u"rich.vrx"_s);
    const QByteArray before = ReadFileBytes(file);
    // Without --force, an existing target is refused and its bytes stay as they were.
    const ToolRun refused = RunTool({u"generate"_s, u"10"_s, file});
    EXPECT_EQ(refused.status, kExitFailed);
    EXPECT_EQ(refused.out, QString());
    EXPECT_EQ(refused.err, u"error: '"_s + file + u"' exists already; --force replaces it.\n"_s);
    EXPECT_EQ(ReadFileBytes(file), before);

    const ToolRun forced = RunTool({u"generate"_s, u"10"_s, file, u"--force"_s});
    EXPECT_EQ(forced.status, kExitOk) << forced.err.toStdString();
    CalendarStore store;
    ASSERT_EQ(Load(file, store), 0);
    EXPECT_EQ(store.TaskCount(), 10);
}

} // namespace
