/*
 * Tests a task list stored as a folder of iCalendar files, one or more VTODOs per file. Each test
 * drives VdirTaskList through its session and items, then checks the disk with libical or raw
 * text. The order of calls is always the same: Logon yields a session, OpenTaskFolder loads the
 * folder, and only then do GetCount, Item and Add work. Logoff ends that access. Item positions
 * start at 1. The fixture gives each test a new temporary "tasks" folder. Its helpers open a new
 * session for each read, so a value is seen only after it reaches the file.
 */
#include "platform/core/VdirTaskList.h"

#include "storage/TaskListDate.h"
#include "storage/TaskListItem.h"
#include "storage/TaskListSession.h"
#include "support/TestTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <libical/ical.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Deleter for the unique_ptr, so a calendar parsed by icalparser_parse_string is released with
// icalcomponent_free when the ComponentPtr goes out of scope.
struct ComponentFree
{
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentFree>;

const QString kCrlf = QStringLiteral("\r\n");

// A calendar file holding one VTODO with these content lines.
QByteArray TodoFile(const QStringList& lines)
{
    QStringList all{QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("VERSION:2.0"),
                    QStringLiteral("PRODID:-//Test//Test//EN"), QStringLiteral("BEGIN:VTODO")};
    all += lines;
    all += {QStringLiteral("END:VTODO"), QStringLiteral("END:VCALENDAR")};
    return (all.join(kCrlf) + kCrlf).toUtf8();
}

// Items take and return due dates as doubles. Building the expected value through the same
// MakeDate and DateFromPacked pair lets the tests compare with exact equality.
double DayCount(int year, int month, int day)
{
    return DateFromPacked(MakeDate(year, month, day));
}

class VdirTaskListTest : public ::testing::Test
{
protected:
    // The tasks folder is a subfolder of the temporary directory. Tests can then put other paths
    // beside it or delete it without losing m_dir.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.filePath(QStringLiteral("tasks"));
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }

    // An ASSERT in a void helper returns only from the helper. The failure is still recorded, but
    // the calling test goes on.
    void WriteFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(QDir(m_folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // A session with its task folder open.
    std::unique_ptr<TaskListSession> Open()
    {
        // The VdirTaskList is local and ends with this call, while the session is handed back.
        // Each call reads the folder afresh, so a later Open sees files saved since the last one.
        VdirTaskList list(m_folder);
        std::unique_ptr<TaskListSession> session;
        EXPECT_TRUE(list.Logon(session));
        EXPECT_TRUE(session && session->OpenTaskFolder());
        return session;
    }

    int Count()
    {
        // Starts at -1 so that a GetCount which fails without writing is not mistaken for an empty
        // folder.
        int count = -1;
        auto session = Open();
        EXPECT_TRUE(session->GetCount(count));
        return count;
    }

    std::unique_ptr<TaskListItem> ItemAt(TaskListSession& session, int position)
    {
        std::unique_ptr<TaskListItem> item;
        // Positions start at 1. In the collection test, 0 and count + 1 are refused.
        EXPECT_TRUE(session.Item(position, item));
        return item;
    }

    QString Subject(const TaskListItem& item)
    {
        QString subject;
        EXPECT_TRUE(item.GetSubject(subject));
        return subject;
    }

    QStringList IcsFiles() const
    {
        // Only files matching *.ics, sorted by name. Comparing listings and taking value(0)
        // therefore gives the same answer on every run.
        return QDir(m_folder).entryList({QStringLiteral("*.ics")}, QDir::Files, QDir::Name);
    }

    QByteArray ReadFile(const QString& name) const
    {
        QFile file(QDir(m_folder).filePath(name));
        // Gives an empty array when the file cannot be opened.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ComponentPtr ParseFile(const QString& name) const
    {
        // The caller owns the result. It is null when the text does not parse, so tests check for
        // nullptr before using it.
        return ComponentPtr(icalparser_parse_string(ReadFile(name).constData()));
    }

    // A new task with every field set, saved; the name of its file.
    QString SaveNewTask(const QString& subject)
    {
        // Every field gets a value that differs from what a fresh item reads as. A round trip then
        // shows the written value, not a default: complete 1, high importance, due 2024-03-05.
        auto session = Open();
        std::unique_ptr<TaskListItem> item;
        EXPECT_TRUE(session->Add(item));
        EXPECT_TRUE(item->PutSubject(subject));
        EXPECT_TRUE(item->PutBody(QStringLiteral("Bring the list, the keys; and\nthe second line")));
        EXPECT_TRUE(item->PutCategories(QStringLiteral("Home")));
        EXPECT_TRUE(item->PutComplete(1));
        EXPECT_TRUE(item->PutImportance(kImportanceHigh));
        EXPECT_TRUE(item->PutDueDate(DayCount(2024, 3, 5)));
        // Save creates the file, and its name is random, so the new file is found as the
        // difference between the listings before and after. value(0) yields an empty name if
        // nothing appeared, and the size check reports that case.
        const QStringList before = IcsFiles();
        EXPECT_TRUE(item->Save());
        QStringList after = IcsFiles();
        for (const QString& name : before)
            after.removeOne(name);
        EXPECT_EQ(after.size(), 1);
        return after.value(0);
    }

    // Deleted with everything in it when the fixture is destroyed.
    QTemporaryDir m_dir;
    QString m_folder;
};

TEST_F(VdirTaskListTest, LogonCreatesTheMissingFolderWithAnEmptyCollection)
{
    // Two missing levels above the task folder. Logon must create the whole path.
    const QString folder = m_dir.filePath(QStringLiteral("deep/new/tasks"));
    VdirTaskList list(folder);
    std::unique_ptr<TaskListSession> session;
    ASSERT_TRUE(list.Logon(session));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    ASSERT_TRUE(session->OpenTaskFolder());
    int count = -1;
    EXPECT_TRUE(session->GetCount(count));
    EXPECT_EQ(count, 0);
}

TEST_F(VdirTaskListTest, LogonFailsWithoutAFolderToUse)
{
    // A regular file named "plain" makes "plain/tasks" impossible to create. Both that path and
    // the empty path must fail and leave the session null.
    WriteFile(QStringLiteral("plain"), "not a folder");
    for (const QString& folder : {QString(), QDir(m_folder).filePath(QStringLiteral("plain/tasks"))}) {
        VdirTaskList list(folder);
        std::unique_ptr<TaskListSession> session;
        EXPECT_FALSE(list.Logon(session)) << folder.toStdString();
        EXPECT_EQ(session, nullptr);
    }
}

TEST_F(VdirTaskListTest, CollectionNeedsAnOpenFolder)
{
    VdirTaskList list(m_folder);
    std::unique_ptr<TaskListSession> session;
    ASSERT_TRUE(list.Logon(session));
    // Count and Add are refused before OpenTaskFolder and again after Logoff. Add succeeds only in
    // between.
    int count = 0;
    std::unique_ptr<TaskListItem> item;
    EXPECT_FALSE(session->GetCount(count));
    EXPECT_FALSE(session->Add(item));
    ASSERT_TRUE(session->OpenTaskFolder());
    EXPECT_TRUE(session->Add(item));
    session->Logoff();
    EXPECT_FALSE(session->GetCount(count));
    EXPECT_FALSE(session->Item(1, item));
}

TEST_F(VdirTaskListTest, SavedTaskIsOneValidCalendarFileNamedByItsUid)
{
    // The file name must be the VTODO's UID plus ".ics". The UID must parse as a QUuid, and
    // DTSTAMP must be set and in UTC.
    const QString name = SaveNewTask(QStringLiteral("Call Anna"));
    ASSERT_TRUE(name.endsWith(QStringLiteral(".ics")));
    ComponentPtr calendar = ParseFile(name);
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
    icalproperty* version = icalcomponent_get_first_property(calendar.get(), ICAL_VERSION_PROPERTY);
    ASSERT_NE(version, nullptr);
    EXPECT_STREQ(icalproperty_get_version(version), "2.0");
    icalproperty* prodid = icalcomponent_get_first_property(calendar.get(), ICAL_PRODID_PROPERTY);
    ASSERT_NE(prodid, nullptr);
    // New files carry this fixed PRODID.
    EXPECT_STREQ(icalproperty_get_prodid(prodid), "-//Corvane Software//Orbelin Planner//EN");
    // Exactly one child component: no VTIMEZONE or other component is written beside the task.
    EXPECT_EQ(icalcomponent_count_components(calendar.get(), ICAL_ANY_COMPONENT), 1);

    icalcomponent* todo = icalcomponent_get_first_component(calendar.get(), ICAL_VTODO_COMPONENT);
    ASSERT_NE(todo, nullptr);
    EXPECT_EQ(QString::fromUtf8(icalcomponent_get_uid(todo)) + QStringLiteral(".ics"), name);
    EXPECT_FALSE(QUuid::fromString(QString::fromUtf8(icalcomponent_get_uid(todo))).isNull());
    const icaltimetype stamp = icalcomponent_get_dtstamp(todo);
    EXPECT_FALSE(icaltime_is_null_time(stamp));
    EXPECT_TRUE(icaltime_is_utc(stamp));
    EXPECT_STREQ(icalcomponent_get_summary(todo), "Call Anna");
    EXPECT_STREQ(icalcomponent_get_description(todo), "Bring the list, the keys; and\nthe second line");
    icalproperty* categories = icalcomponent_get_first_property(todo, ICAL_CATEGORIES_PROPERTY);
    ASSERT_NE(categories, nullptr);
    EXPECT_STREQ(icalproperty_get_categories(categories), "Home");
    EXPECT_EQ(icalcomponent_get_status(todo), ICAL_STATUS_COMPLETED);
    icalproperty* priority = icalcomponent_get_first_property(todo, ICAL_PRIORITY_PROPERTY);
    ASSERT_NE(priority, nullptr);
    // kImportanceHigh is written as PRIORITY 1. The full mapping is tested in
    // ImportanceIsWrittenAsPriorityOneFiveNine.
    EXPECT_EQ(icalproperty_get_priority(priority), 1);
    const icaltimetype due = icalcomponent_get_due(todo);
    // The due date is written as a plain DATE with no time part, so no time zone can move it to
    // another day.
    EXPECT_TRUE(due.is_date);
    EXPECT_EQ(due.year, 2024);
    EXPECT_EQ(due.month, 3);
    EXPECT_EQ(due.day, 5);

    // The text as other programs read it: escaped, the due date a DATE value.
    const QByteArray text = ReadFile(name);
    // The libical getters above return the unescaped text. In the file itself, commas and
    // semicolons carry a backslash and the line break is written as \n.
    EXPECT_TRUE(text.contains("DESCRIPTION:Bring the list\\, the keys\\; and\\nthe second line"));
    EXPECT_TRUE(text.contains("DUE;VALUE=DATE:20240305\r\n"));
}

TEST_F(VdirTaskListTest, SavedTaskReadsBackWithTheSameValues)
{
    // Reading through a new session makes the values come from the file, not from the item that
    // saved them.
    SaveNewTask(QStringLiteral("Call Anna"));
    auto session = Open();
    auto item = ItemAt(*session, 1);
    QString body, categories;
    qint16 complete = 0;
    int importance = -1;
    double due = 0;
    EXPECT_EQ(Subject(*item), QStringLiteral("Call Anna"));
    EXPECT_TRUE(item->GetBody(body));
    EXPECT_EQ(body, QStringLiteral("Bring the list, the keys; and\nthe second line"));
    EXPECT_TRUE(item->GetCategories(categories));
    EXPECT_EQ(categories, QStringLiteral("Home"));
    EXPECT_TRUE(item->GetComplete(complete));
    // PutComplete(1) reads back as the kCompleteTrue constant.
    EXPECT_EQ(complete, kCompleteTrue);
    EXPECT_TRUE(item->GetImportance(importance));
    EXPECT_EQ(importance, kImportanceHigh);
    EXPECT_TRUE(item->GetDueDate(due));
    EXPECT_EQ(due, DayCount(2024, 3, 5));
}

// Setting a value and then clearing it, with an empty string or kMissingDueDate, must drop the
// property instead of writing an empty one. PutComplete(0) must give STATUS:NEEDS-ACTION.
TEST_F(VdirTaskListTest, EmptyValuesLeaveTheirPropertiesOut)
{
    auto session = Open();
    std::unique_ptr<TaskListItem> item;
    ASSERT_TRUE(session->Add(item));
    ASSERT_TRUE(item->PutSubject(QStringLiteral("Plain")));
    ASSERT_TRUE(item->PutBody(QStringLiteral("gone again")));
    ASSERT_TRUE(item->PutCategories(QStringLiteral("gone again")));
    ASSERT_TRUE(item->PutDueDate(DayCount(2024, 3, 5)));
    ASSERT_TRUE(item->PutBody(QString()));
    ASSERT_TRUE(item->PutCategories(QString()));
    ASSERT_TRUE(item->PutDueDate(kMissingDueDate));
    ASSERT_TRUE(item->PutComplete(0));
    ASSERT_TRUE(item->Save());

    // The folder holds only this task's file, so the first listed file is the one just saved.
    ComponentPtr calendar = ParseFile(IcsFiles().value(0));
    ASSERT_NE(calendar, nullptr);
    icalcomponent* todo = icalcomponent_get_first_component(calendar.get(), ICAL_VTODO_COMPONENT);
    ASSERT_NE(todo, nullptr);
    EXPECT_EQ(icalcomponent_count_properties(todo, ICAL_DESCRIPTION_PROPERTY), 0);
    EXPECT_EQ(icalcomponent_count_properties(todo, ICAL_CATEGORIES_PROPERTY), 0);
    EXPECT_EQ(icalcomponent_count_properties(todo, ICAL_DUE_PROPERTY), 0);
    EXPECT_EQ(icalcomponent_count_properties(todo, ICAL_SUMMARY_PROPERTY), 1);
    EXPECT_EQ(icalcomponent_get_status(todo), ICAL_STATUS_NEEDSACTION);
}

TEST_F(VdirTaskListTest, ImportanceIsWrittenAsPriorityOneFiveNine)
{
    const std::vector<std::pair<int, int>> cases{
        {kImportanceHigh, 1}, {kImportanceNormal, 5}, {kImportanceLow, 9}};
    for (const auto& [importance, priority] : cases) {
        // Each task is saved through its own session into its own file. Listing order follows the
        // random UID names, so the priorities are sorted before comparing.
        auto session = Open();
        std::unique_ptr<TaskListItem> item;
        ASSERT_TRUE(session->Add(item));
        ASSERT_TRUE(item->PutSubject(QStringLiteral("Task")));
        ASSERT_TRUE(item->PutImportance(importance));
        ASSERT_TRUE(item->Save());
    }
    std::vector<int> written;
    for (const QString& name : IcsFiles()) {
        ComponentPtr calendar = ParseFile(name);
        icalcomponent* todo = icalcomponent_get_first_component(calendar.get(), ICAL_VTODO_COMPONENT);
        written.push_back(icalproperty_get_priority(icalcomponent_get_first_property(todo, ICAL_PRIORITY_PROPERTY)));
    }
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<int>{1, 5, 9}));
}

TEST_F(VdirTaskListTest, ValuesTheFileCannotHoldAreRefused)
{
    // Values that cannot be written are refused: importance other than the three constants, NaN,
    // infinity, and any day after 9999-12-31, the last date a four-digit DATE year can hold.
    auto session = Open();
    std::unique_ptr<TaskListItem> item;
    ASSERT_TRUE(session->Add(item));
    EXPECT_FALSE(item->PutImportance(3));
    EXPECT_FALSE(item->PutImportance(-1));
    EXPECT_FALSE(item->PutDueDate(std::nan("")));
    EXPECT_FALSE(item->PutDueDate(HUGE_VAL));
    EXPECT_FALSE(item->PutDueDate(DayCount(10000, 1, 1)));
    EXPECT_TRUE(item->PutDueDate(DayCount(9999, 12, 31)));
}

TEST_F(VdirTaskListTest, ReopenedTaskLosesItsCompletionMarks)
{
    // A completed task as another program might store it, with STATUS, a COMPLETED time and
    // PERCENT-COMPLETE. Reopening it must remove PERCENT-COMPLETE and set STATUS:NEEDS-ACTION.
    WriteFile(QStringLiteral("done.ics"), TodoFile({QStringLiteral("UID:done"), QStringLiteral("SUMMARY:Done"),
                                                    QStringLiteral("STATUS:COMPLETED"),
                                                    QStringLiteral("COMPLETED:20240301T100000Z"),
                                                    QStringLiteral("PERCENT-COMPLETE:100")}));
    auto session = Open();
    auto item = ItemAt(*session, 1);
    ASSERT_TRUE(item->PutComplete(0));
    ASSERT_TRUE(item->Save());

    // Read back through a new session, so the value comes from the rewritten file.
    auto again = ItemAt(*Open(), 1);
    qint16 complete = kCompleteTrue;
    EXPECT_TRUE(again->GetComplete(complete));
    EXPECT_EQ(complete, kCompleteFalse);
    const QByteArray text = ReadFile(QStringLiteral("done.ics"));
    EXPECT_FALSE(text.contains("PERCENT-COMPLETE"));
    EXPECT_TRUE(text.contains("STATUS:NEEDS-ACTION"));
}

// ---- Reading the properties other programs write.

struct ItemValues
{
    // The defaults are what a task holding only SUMMARY:Task reads as: empty body and categories,
    // not complete, normal importance, no due date. Each row overrides only the fields it tests.
    QString subject = QStringLiteral("Task");
    QString body;
    QString categories;
    qint16 complete = kCompleteFalse;
    int importance = kImportanceNormal;
    double due = kMissingDueDate;

    // The defaulted comparison covers all six fields. PrintTo shows them when EXPECT_EQ fails.
    bool operator==(const ItemValues&) const = default;
};

// gtest finds this PrintTo through argument-dependent lookup and uses it to print ItemValues in
// failure messages.
void PrintTo(const ItemValues& v, std::ostream* os)
{
    *os << "{subject \"" << v.subject.toStdString() << "\", body \"" << v.body.toStdString() << "\", categories \""
        << v.categories.toStdString() << "\", complete " << v.complete << ", importance " << v.importance
        << ", due " << v.due << "}";
}

ItemValues ReadValues(const TaskListItem& item)
{
    // Starts from values no real read yields, such as 7, -7 and "unread". A getter that returns
    // true without writing its output then shows up in the comparison.
    ItemValues v{.subject = QStringLiteral("unread"), .complete = 7, .importance = 7, .due = -7};
    EXPECT_TRUE(item.GetSubject(v.subject));
    EXPECT_TRUE(item.GetBody(v.body));
    EXPECT_TRUE(item.GetCategories(v.categories));
    EXPECT_TRUE(item.GetComplete(v.complete));
    EXPECT_TRUE(item.GetImportance(v.importance));
    EXPECT_TRUE(item.GetDueDate(v.due));
    return v;
}

struct ReadRow
{
    std::string name;
    QStringList lines; // besides UID
    ItemValues expected;
};
using testtables::PrintTo;

// Runs ReadsTheTaskAsWritten once per ReadRow, each with the fixture's own new folder.
class VdirReadTest : public VdirTaskListTest, public ::testing::WithParamInterface<ReadRow>
{
};

TEST_P(VdirReadTest, ReadsTheTaskAsWritten)
{
    // Every row's file is row.ics and starts with UID:row. Its only task is item 1.
    QStringList lines{QStringLiteral("UID:row")};
    lines += GetParam().lines;
    WriteFile(QStringLiteral("row.ics"), TodoFile(lines));
    auto session = Open();
    auto item = ItemAt(*session, 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(ReadValues(*item), GetParam().expected);
}

// Turns UTF-8 literals into the QStringList a row holds.
QStringList Lines(std::initializer_list<const char*> lines)
{
    QStringList out;
    for (const char* line : lines)
        out.append(QString::fromUtf8(line));
    return out;
}

// An empty line argument means no PRIORITY line at all. The PriorityMissing row uses this.
ReadRow Priority(const char* name, const char* line, int importance)
{
    QStringList lines{QStringLiteral("SUMMARY:Task")};
    if (*line)
        lines.append(QString::fromUtf8(line));
    return {name, lines, {.importance = importance}};
}

// Due rows keep every expected field at its default except due.
ReadRow Due(const char* name, const char* line, double due)
{
    return {name, Lines({"SUMMARY:Task", line}), {.due = due}};
}

// The rows show how others' files are read. PRIORITY 1 to 4 reads as high. 5, 0 or a missing
// PRIORITY reads as normal. 6 to 9 reads as low. CATEGORIES lines are joined with commas. A
// COMPLETED time alone marks the task complete, and IN-PROCESS does not. DTSTART is never taken as
// a due date. The last argument names each instance.
INSTANTIATE_TEST_SUITE_P(
    Rows, VdirReadTest,
    ::testing::Values(
        ReadRow{"EveryField",
                Lines({"SUMMARY:Call Anna\\, then Ben", "DESCRIPTION:First line\\nsecond\\, with comma\\; semicolon",
                       "CATEGORIES:Work", "STATUS:NEEDS-ACTION", "PRIORITY:2", "DUE;VALUE=DATE:20240315"}),
                {QStringLiteral("Call Anna, then Ben"), QStringLiteral("First line\nsecond, with comma; semicolon"),
                 QStringLiteral("Work"), kCompleteFalse, kImportanceHigh, DayCount(2024, 3, 15)}},
        ReadRow{"NoSummary", {}, {.subject = QString()}},
        ReadRow{"CategoriesListOnOneLine", Lines({"SUMMARY:Task", "CATEGORIES:Home,Garden"}),
                {.categories = QStringLiteral("Home,Garden")}},
        ReadRow{"CategoriesOnSeveralLines", Lines({"SUMMARY:Task", "CATEGORIES:Home", "CATEGORIES:Garden,Shed"}),
                {.categories = QStringLiteral("Home,Garden,Shed")}},
        ReadRow{"StatusCompleted", Lines({"SUMMARY:Task", "STATUS:COMPLETED"}), {.complete = kCompleteTrue}},
        ReadRow{"CompletedTimeOnly", Lines({"SUMMARY:Task", "COMPLETED:20240301T100000Z"}),
                {.complete = kCompleteTrue}},
        ReadRow{"StatusInProcess", Lines({"SUMMARY:Task", "STATUS:IN-PROCESS"}), {.complete = kCompleteFalse}},
        Priority("PriorityMissing", "", kImportanceNormal), Priority("PriorityZero", "PRIORITY:0", kImportanceNormal),
        Priority("PriorityOne", "PRIORITY:1", kImportanceHigh), Priority("PriorityFour", "PRIORITY:4", kImportanceHigh),
        Priority("PriorityFive", "PRIORITY:5", kImportanceNormal), Priority("PrioritySix", "PRIORITY:6", kImportanceLow),
        Priority("PriorityNine", "PRIORITY:9", kImportanceLow),
        Due("DueDateTimeWithTimeZone", "DUE;TZID=Europe/Berlin:20240315T233000", DayCount(2024, 3, 15)),
        Due("DueDateTimeUtc", "DUE:20240315T233000Z", DayCount(2024, 3, 15)),
        Due("DueDateTimeFloating", "DUE:20240229T000000", DayCount(2024, 2, 29)),
        ReadRow{"NoDue", Lines({"SUMMARY:Task", "DTSTART;VALUE=DATE:20240301"}), {}}),
    testtables::RowName<ReadRow>);

// Only a, b, both tasks of i and j count, giving 5 tasks read in file-name order (j.ICS sorts
// after i.ics). g.txt, the folder h.ics and the hidden .k.ics are passed over without counting as
// skipped.
TEST_F(VdirTaskListTest, CollectionHoldsEveryTaskOfEachCalendarFileInNameOrder)
{
    WriteFile(QStringLiteral("b.ics"), TodoFile({QStringLiteral("UID:b"), QStringLiteral("SUMMARY:Second")}));
    WriteFile(QStringLiteral("a.ics"), TodoFile({QStringLiteral("UID:a"), QStringLiteral("SUMMARY:First")}));
    WriteFile(QStringLiteral("c.ics"), "this is not a calendar\r\n\x01\x02");
    WriteFile(QStringLiteral("d.ics"), "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:e\r\n"
                                       "SUMMARY:Meeting\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    // Cutting the last 30 bytes removes END:VTODO, END:VCALENDAR and 4 more bytes, so the file
    // ends "SUMMARY:Brok" with no END lines.
    WriteFile(QStringLiteral("e.ics"), TodoFile({QStringLiteral("UID:e"), QStringLiteral("SUMMARY:Broken")})
                                           .chopped(30));
    WriteFile(QStringLiteral("f.ics"), QByteArray());
    WriteFile(QStringLiteral("g.txt"), TodoFile({QStringLiteral("UID:g"), QStringLiteral("SUMMARY:Text file")}));
    ASSERT_TRUE(QDir(m_folder).mkdir(QStringLiteral("h.ics")));
    // Several tasks in one file, an event between them.
    WriteFile(QStringLiteral("i.ics"), "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VTODO\r\nUID:i1\r\n"
                                       "SUMMARY:Third\r\nEND:VTODO\r\nBEGIN:VEVENT\r\nUID:i2\r\nSUMMARY:Event\r\n"
                                       "END:VEVENT\r\nBEGIN:VTODO\r\nUID:i3\r\nSUMMARY:Fourth\r\n"
                                       "END:VTODO\r\nEND:VCALENDAR\r\n");
    // The suffix in any case counts; hidden files do not.
    WriteFile(QStringLiteral("j.ICS"), TodoFile({QStringLiteral("UID:j"), QStringLiteral("SUMMARY:Fifth")}));
    WriteFile(QStringLiteral(".k.ics"), TodoFile({QStringLiteral("UID:k"), QStringLiteral("SUMMARY:Hidden")}));
    WriteFile(QStringLiteral("l.ics"), "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nEND:VCARD\r\n");

    VdirTaskList list(m_folder);
    std::unique_ptr<TaskListSession> session;
    ASSERT_TRUE(list.Logon(session));
    ASSERT_TRUE(session->OpenTaskFolder());
    int count = 0;
    ASSERT_TRUE(session->GetCount(count));
    ASSERT_EQ(count, 5);
    const QStringList subjects{QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third"),
                               QStringLiteral("Fourth"), QStringLiteral("Fifth")};
    // Subjects are checked at positions 1 through count.
    for (int position = 1; position <= count; ++position)
        EXPECT_EQ(Subject(*ItemAt(*session, position)), subjects[position - 1]);
    std::unique_ptr<TaskListItem> item;
    // Position 0 and position 6 (count + 1) are out of range and leave item null.
    EXPECT_FALSE(session->Item(0, item));
    EXPECT_FALSE(session->Item(6, item));
    EXPECT_EQ(item, nullptr);

    // c, e (cut off), f (empty) and l (a contact) are not iCalendar; d has no task.
    EXPECT_EQ(list.Skipped().notCalendar, 4);
    EXPECT_EQ(list.Skipped().noTask, 1);
    EXPECT_EQ(list.Skipped().unreadable, 0);
    // Total adds the three counters: 4 + 1 + 0 = 5.
    EXPECT_EQ(list.Skipped().Total(), 5);
}

// Two tasks and an event share one file. Saving the second task rewrites the whole file, which
// must still hold the first task and the event.
TEST_F(VdirTaskListTest, SavingTheSecondTaskOfAFileKeepsTheFirstAndTheEvent)
{
    WriteFile(QStringLiteral("two.ics"), "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VTODO\r\nUID:t1\r\n"
                                         "SUMMARY:One\r\nEND:VTODO\r\nBEGIN:VEVENT\r\nUID:ev\r\nSUMMARY:Event\r\n"
                                         "END:VEVENT\r\nBEGIN:VTODO\r\nUID:t2\r\nSUMMARY:Two\r\n"
                                         "END:VTODO\r\nEND:VCALENDAR\r\n");
    auto session = Open();
    auto first = ItemAt(*session, 1);
    auto second = ItemAt(*session, 2);
    ASSERT_TRUE(second->PutSubject(QStringLiteral("Two, renamed")));
    // Checked before Save: editing one item must not show through another item read from the same
    // file.
    EXPECT_EQ(Subject(*first), QStringLiteral("One")) << "a change stays with its own item";
    ASSERT_TRUE(second->Save());

    auto again = Open();
    int count = 0;
    ASSERT_TRUE(again->GetCount(count));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(Subject(*ItemAt(*again, 1)), QStringLiteral("One"));
    EXPECT_EQ(Subject(*ItemAt(*again, 2)), QStringLiteral("Two, renamed"));
    ComponentPtr calendar = ParseFile(QStringLiteral("two.ics"));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(icalcomponent_count_components(calendar.get(), ICAL_VEVENT_COMPONENT), 1);
}

// Sets the process's time zone for a scope.
class TimeZoneScope
{
public:
    // Keeps the old TZ for the destructor. tzset makes the C library read TZ again, so local-time
    // conversions follow the change at once.
    explicit TimeZoneScope(const char* zone)
        : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneScope()
    {
        qputenv("TZ", m_old);
        tzset();
    }
    // Copying is deleted so that only one object restores TZ.
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    QByteArray m_old;
};

// With the user in Berlin (UTC+2 in July), 22:30Z on 1 July is 00:30 on 2 July. 21:30Z is 23:30 on
// 1 July. 20:00 in New York (UTC-4) is 02:00 on 2 July in Berlin. 01:00 on 2 July at +14:00 is
// 13:00 on 1 July in Berlin. Unknown zones, floating times and dates keep the day as written.
TEST_F(VdirTaskListTest, DueTimeIsTheDayInTheUsersTimeZone)
{
    struct Row
    {
        const char* name;
        const char* lines; // a VTIMEZONE before the VTODO may come first
        double due;
    };
    // A fixed +14:00 zone defined only inside the file. Its TZID is no system zone name, so the
    // reader can resolve it only from this VTIMEZONE.
    const char* farEast = "BEGIN:VTIMEZONE\r\nTZID:Far East\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
                          "TZOFFSETFROM:+1400\r\nTZOFFSETTO:+1400\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
    const Row rows[] = {
        // 22:30 UTC is half past midnight in Berlin's summer.
        {"Utc", "DUE:20240701T223000Z", DayCount(2024, 7, 2)},
        {"UtcEarlier", "DUE:20240701T213000Z", DayCount(2024, 7, 1)},
        {"NamedZone", "DUE;TZID=America/New_York:20240701T200000", DayCount(2024, 7, 2)},
        {"ZoneOfTheFile", "DUE;TZID=Far East:20240702T010000", DayCount(2024, 7, 1)},
        {"UnknownZoneAsWritten", "DUE;TZID=Nowhere/Atlantis:20240701T233000", DayCount(2024, 7, 1)},
        {"FloatingAsWritten", "DUE:20240701T233000", DayCount(2024, 7, 1)},
        {"DateAsWritten", "DUE;VALUE=DATE:20240701", DayCount(2024, 7, 1)},
    };
    const TimeZoneScope berlin("Europe/Berlin");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The same due.ics is overwritten for each row, and each Open reads the new content.
        const QByteArray calendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n" + QByteArray(farEast)
                                    + "BEGIN:VTODO\r\nUID:due\r\nSUMMARY:Task\r\n" + row.lines
                                    + "\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
        WriteFile(QStringLiteral("due.ics"), calendar);
        double due = 0;
        EXPECT_TRUE(ItemAt(*Open(), 1)->GetDueDate(due));
        EXPECT_EQ(due, row.due);
    }
}

// A category holding a list separator is one category for other programs:
// escaped in the file, folded like any long line, and read back whole.
TEST_F(VdirTaskListTest, CategoryWithCommaOrSemicolonIsWrittenEscaped)
{
    // "Haus, Hof; Garten äöü " plus 60 x's is 82 characters, and the umlauts take two bytes each
    // in UTF-8. After "CATEGORIES:" and the two escapes, the line must exceed 75 octets and be
    // folded.
    const QString longName = QStringLiteral("Haus, Hof; Garten \u00e4\u00f6\u00fc ") + QString(60, u'x');
    for (const QString& name : {QStringLiteral("Work, Home; Garden"), longName}) {
        SCOPED_TRACE(name.toStdString());
        // The folder is emptied between names so that the first listed file belongs to this
        // iteration.
        ASSERT_TRUE(QDir(m_folder).removeRecursively() && QDir().mkpath(m_folder));
        auto session = Open();
        std::unique_ptr<TaskListItem> item;
        ASSERT_TRUE(session->Add(item));
        ASSERT_TRUE(item->PutSubject(QStringLiteral("Task, with comma")));
        ASSERT_TRUE(item->PutCategories(name));
        ASSERT_TRUE(item->Save());

        const QByteArray text = ReadFile(IcsFiles().value(0));
        QByteArray unfolded = text;
        // A folded line goes on after CR LF and one space. Removing those three bytes joins the
        // pieces, so the escaped value can be searched whole.
        unfolded.replace("\r\n ", "");
        QString escaped = name;
        // For "Work, Home; Garden" the expected text is "Work\, Home\; Garden".
        escaped.replace(u',', QStringLiteral("\\,")).replace(u';', QStringLiteral("\\;"));
        EXPECT_TRUE(unfolded.contains("\r\nCATEGORIES:" + escaped.toUtf8() + "\r\n")) << text.constData();
        EXPECT_TRUE(unfolded.contains("\r\nSUMMARY:Task\\, with comma\r\n")) << "other lines stay as written";
        // Splitting on LF leaves the CR at the end of each piece, hence 76.
        for (const QByteArray& line : text.split('\n'))
            EXPECT_LE(line.size(), 76) << line.constData(); // 75 octets and the CR

        ComponentPtr calendar = ParseFile(IcsFiles().value(0));
        icalcomponent* todo = icalcomponent_get_first_component(calendar.get(), ICAL_VTODO_COMPONENT);
        ASSERT_NE(todo, nullptr);
        // A single CATEGORIES property: the escaped separators were not split into several values.
        EXPECT_EQ(icalcomponent_count_properties(todo, ICAL_CATEGORIES_PROPERTY), 1);
        QString categories;
        EXPECT_TRUE(ItemAt(*Open(), 1)->GetCategories(categories));
        EXPECT_EQ(categories, name);
    }
}

// A file from another program with its own PRODID, a VTIMEZONE, an X- property and a zoned DUE,
// but no DTSTAMP. Saving must rewrite this file in place, keep all of those parts and add a
// DTSTAMP.
TEST_F(VdirTaskListTest, SavingATaskReadFromAFileRewritesThatFileKeepingWhatItDoesNotKnow)
{
    WriteFile(QStringLiteral("from-elsewhere.ics"),
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\n"
              "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
              "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
              "BEGIN:VTODO\r\nUID:kept-uid\r\nSUMMARY:Old\r\nX-OTHER-APP:kept\r\n"
              "DUE;TZID=Europe/Berlin:20240315T100000\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
    auto item = ItemAt(*Open(), 1);
    ASSERT_TRUE(item->PutSubject(QStringLiteral("New")));
    ASSERT_TRUE(item->Save());

    // No new UID-named file appears, and the original name stays.
    EXPECT_EQ(IcsFiles(), QStringList{QStringLiteral("from-elsewhere.ics")});
    ComponentPtr calendar = ParseFile(QStringLiteral("from-elsewhere.ics"));
    ASSERT_NE(calendar, nullptr);
    EXPECT_NE(icalcomponent_get_first_component(calendar.get(), ICAL_VTIMEZONE_COMPONENT), nullptr);
    icalcomponent* todo = icalcomponent_get_first_component(calendar.get(), ICAL_VTODO_COMPONENT);
    ASSERT_NE(todo, nullptr);
    EXPECT_STREQ(icalcomponent_get_uid(todo), "kept-uid");
    EXPECT_STREQ(icalcomponent_get_summary(todo), "New");
    EXPECT_TRUE(ReadFile(QStringLiteral("from-elsewhere.ics")).contains("X-OTHER-APP:kept"));
    EXPECT_FALSE(icaltime_is_null_time(icalcomponent_get_dtstamp(todo)));
}

// A bare VTODO with no VCALENDAR around it and no UID. It is still read, and saving it puts it
// inside a calendar with a PRODID and gives the task a UID.
TEST_F(VdirTaskListTest, BareTaskIsReadAndSavedInsideACalendar)
{
    WriteFile(QStringLiteral("bare.ics"), "BEGIN:VTODO\r\nSUMMARY:Bare\r\nEND:VTODO\r\n");
    auto session = Open();
    auto item = ItemAt(*session, 1);
    EXPECT_EQ(Subject(*item), QStringLiteral("Bare"));
    ASSERT_TRUE(item->Save());

    ComponentPtr calendar = ParseFile(QStringLiteral("bare.ics"));
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
    EXPECT_NE(icalcomponent_get_first_property(calendar.get(), ICAL_PRODID_PROPERTY), nullptr);
    icalcomponent* todo = icalcomponent_get_first_component(calendar.get(), ICAL_VTODO_COMPONENT);
    ASSERT_NE(todo, nullptr);
    EXPECT_NE(icalcomponent_get_uid(todo), nullptr);
}

// The folder is removed after Add but before Save, so the write has no folder to go to and Save
// must return false.
TEST_F(VdirTaskListTest, SaveFailsWhenTheFolderIsGone)
{
    auto session = Open();
    std::unique_ptr<TaskListItem> item;
    ASSERT_TRUE(session->Add(item));
    ASSERT_TRUE(item->PutSubject(QStringLiteral("Lost")));
    ASSERT_TRUE(QDir(m_folder).removeRecursively());
    EXPECT_FALSE(item->Save());
}

} // namespace
