#include "platform/core/VdirTaskList.h"

#include "storage/SaveFile.h"
#include "storage/TaskListDate.h"
#include "storage/TaskListItem.h"
#include "storage/TaskListSession.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QUuid>

#include <libical/ical.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A task file is a few kilobytes; anything past this is not read at all.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
// iCalendar writes the year with four digits.
constexpr int kLastWritableYear = 9999;

constexpr int kPriorityHighValue = 1;
constexpr int kPriorityNormalValue = 5;
constexpr int kPriorityLowValue = 9;

struct ComponentFree
{
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentFree>;

QString TextOf(const char* text)
{
    return QString::fromUtf8(text);
}

// Walks the VTODOs in the file's order, nested calendars included, until
// `remaining` of them have been passed over.
icalcomponent* FindTodo(icalcomponent* component, int& remaining)
{
    if (icalcomponent_isa(component) == ICAL_VTODO_COMPONENT)
        return remaining-- == 0 ? component : nullptr;
    for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
        if (icalcomponent* todo = FindTodo(child, remaining))
            return todo;
    }
    return nullptr;
}

// The VTODO at index (from 0) in the file's order.
icalcomponent* TodoAt(icalcomponent* component, int index)
{
    return FindTodo(component, index);
}

int TodoCount(icalcomponent* component)
{
    if (icalcomponent_isa(component) == ICAL_VTODO_COMPONENT)
        return 1;
    int count = 0;
    for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        count += TodoCount(child);
    return count;
}

// What the parser made of a file is iCalendar when it is a calendar (or
// several), or one of the components a calendar holds standing alone.
bool IsCalendarContent(icalcomponent* component)
{
    switch (icalcomponent_isa(component)) {
    case ICAL_XROOT_COMPONENT:
    case ICAL_VCALENDAR_COMPONENT:
    case ICAL_VTODO_COMPONENT:
    case ICAL_VEVENT_COMPONENT:
    case ICAL_VJOURNAL_COMPONENT:
    case ICAL_VFREEBUSY_COMPONENT:
    case ICAL_VTIMEZONE_COMPONENT:
        return true;
    default:
        return false;
    }
}

void RemoveAll(icalcomponent* component, icalproperty_kind kind)
{
    while (icalproperty* property = icalcomponent_get_first_property(component, kind)) {
        icalcomponent_remove_property(component, property);
        icalproperty_free(property);
    }
}

// Puts property in place of every one of its kind; false when it could not
// be made.
bool Replace(icalcomponent* component, icalproperty_kind kind, icalproperty* property)
{
    if (!property)
        return false;
    RemoveAll(component, kind);
    icalcomponent_add_property(component, property);
    return true;
}

// The text or, for an empty one, no property at all.
bool ReplaceText(icalcomponent* component, icalproperty_kind kind, icalproperty* (*make)(const char*),
                 const QString& text)
{
    if (text.isEmpty()) {
        RemoveAll(component, kind);
        return true;
    }
    return Replace(component, kind, make(text.toUtf8().constData()));
}

// The text of the first property of a kind, as the user wrote it (unescaped).
QString FirstText(icalcomponent* component, icalproperty_kind kind, const char* (*get)(const icalproperty*))
{
    const icalproperty* property = icalcomponent_get_first_property(component, kind);
    return property ? TextOf(get(property)) : QString();
}

void AddIfMissing(icalcomponent* component, icalproperty_kind kind, icalproperty* (*make)(const char*),
                  const char* value)
{
    if (!icalcomponent_get_first_property(component, kind))
        icalcomponent_add_property(component, make(value));
}

QString NewUid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

ComponentPtr NewCalendar()
{
    ComponentPtr calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(VdirTaskList::kProductId));
    return calendar;
}

QByteArray Serialize(icalcomponent* component)
{
    QByteArray out;
    if (icalcomponent_isa(component) == ICAL_XROOT_COMPONENT) {
        // Several calendars in one file: each is written back in turn.
        for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child;
             child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
            out += Serialize(child);
        return out;
    }
    if (char* text = icalcomponent_as_ical_string_r(component)) {
        out = QByteArray(text);
        icalmemory_free_buffer(text);
    }
    return out;
}

// The calendar day of a due time for the user. A date stands as written, and
// so does a time without a zone (the same clock time wherever the user is);
// a time in UTC or in a named zone falls on the day it is in the user's
// zone. An invalid value gives no day.
QDate UserDayOf(const icaltimetype& due)
{
    if (icaltime_is_null_time(due))
        return {};
    const QDate written(due.year, due.month, due.day);
    if (due.is_date || !due.zone || !written.isValid())
        return written;
    const time_t instant = icaltime_as_timet_with_zone(due, due.zone);
    return QDateTime::fromSecsSinceEpoch(qint64(instant)).date();
}

bool IsCategoriesLine(const QByteArray& line)
{
    constexpr QByteArrayView name = "CATEGORIES";
    return line.size() > name.size() && qstrnicmp(line.constData(), name.data(), name.size()) == 0
           && (line[name.size()] == ':' || line[name.size()] == ';');
}

// One unfolded CATEGORIES line with every comma and semicolon of its value
// escaped (the parameters before the first ':' outside quotes stay as they
// are, and so do pairs the writer escaped already).
QByteArray EscapedCategoriesLine(const QByteArray& line)
{
    QByteArray out;
    out.reserve(line.size() + 8);
    bool quoted = false;
    bool value = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (!value) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ':' && !quoted)
                value = true;
        } else if (c == '\\' && i + 1 < line.size()) {
            out += c;
            out += line[++i];
            continue;
        } else if (c == ',' || c == ';') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

// Folds a content line as iCalendar does: at most 75 octets a line, each
// continuation starting with a space, never inside a UTF-8 sequence.
void AppendFolded(QByteArray& out, const QByteArray& line, QByteArrayView lineEnd)
{
    constexpr qsizetype kLineOctets = 75;
    qsizetype start = 0;
    qsizetype room = kLineOctets;
    while (line.size() - start > room) {
        qsizetype cut = start + room;
        while (cut > start + 1 && (uchar(line[cut]) & 0xC0) == 0x80)
            --cut;
        out += QByteArrayView(line).sliced(start, cut - start);
        out += lineEnd;
        out += ' ';
        start = cut;
        room = kLineOctets - 1;
    }
    out += QByteArrayView(line).sliced(start);
    out += lineEnd;
}

// The library writes a CATEGORIES value as a list, so a comma or semicolon
// inside one category goes out bare and other programs read several
// categories. Every CATEGORIES line of the text gets them escaped (reading
// unescapes them again); all other lines stay byte for byte.
QByteArray EscapeCategorySeparators(const QByteArray& text)
{
    if (!text.contains("CATEGORIES"))
        return text;
    QByteArray out;
    out.reserve(text.size() + 64);
    qsizetype pos = 0;
    while (pos < text.size()) {
        // One content line: a physical line and the ones continuing it.
        QByteArray unfolded;
        QByteArrayView lineEnd;
        qsizetype end = pos;
        do {
            const qsizetype newline = text.indexOf('\n', end);
            const qsizetype stop = newline < 0 ? text.size() : newline;
            const bool crlf = stop > end && text[stop - 1] == '\r';
            const QByteArrayView physical = QByteArrayView(text).sliced(end, stop - end - (crlf ? 1 : 0));
            unfolded += end == pos ? physical : physical.sliced(std::min<qsizetype>(1, physical.size()));
            lineEnd = newline < 0 ? QByteArrayView() : crlf ? QByteArrayView("\r\n") : QByteArrayView("\n");
            end = newline < 0 ? text.size() : newline + 1;
        } while (end < text.size() && (text[end] == ' ' || text[end] == '\t'));
        if (IsCategoriesLine(unfolded))
            AppendFolded(out, EscapedCategoriesLine(unfolded), lineEnd);
        else
            out += QByteArrayView(text).sliced(pos, end - pos);
        pos = end;
    }
    return out;
}

using SharedComponent = std::shared_ptr<icalcomponent>;

// One task: the VTODO at its index in the content of its file. Reading looks
// at the content as the session parsed it, shared with the file's other
// tasks; the first change makes a copy of the whole content (a bare VTODO
// put into a calendar of its own), which saving writes back complete. A new
// task has a calendar made here from the start.
class VdirTaskItem : public TaskListItem
{
public:
    VdirTaskItem(SharedComponent content, int index, const QString& path)
        : m_shared(std::move(content))
        , m_index(index)
        , m_todo(TodoAt(m_shared.get(), index))
        , m_path(path)
    {
    }

    static std::unique_ptr<VdirTaskItem> New(const QString& folder)
    {
        const QString uid = NewUid();
        ComponentPtr calendar = NewCalendar();
        icalcomponent* todo = icalcomponent_new(ICAL_VTODO_COMPONENT);
        icalcomponent_add_property(todo, icalproperty_new_uid(uid.toUtf8().constData()));
        icalcomponent_add_component(calendar.get(), todo);
        auto item = std::make_unique<VdirTaskItem>(SharedComponent(), 0, QDir(folder).filePath(uid + u".ics"_s));
        item->m_root = std::move(calendar);
        item->m_todo = todo;
        return item;
    }

    bool GetSubject(QString& subject) const override
    {
        subject = FirstText(m_todo, ICAL_SUMMARY_PROPERTY, icalproperty_get_summary);
        return true;
    }

    bool GetBody(QString& body) const override
    {
        body = FirstText(m_todo, ICAL_DESCRIPTION_PROPERTY, icalproperty_get_description);
        return true;
    }

    bool GetCategories(QString& categories) const override
    {
        // The parser makes one property of each value of a CATEGORIES list.
        QStringList names;
        for (icalproperty* property = icalcomponent_get_first_property(m_todo, ICAL_CATEGORIES_PROPERTY); property;
             property = icalcomponent_get_next_property(m_todo, ICAL_CATEGORIES_PROPERTY)) {
            const QString name = TextOf(icalproperty_get_categories(property));
            if (!name.isEmpty())
                names.append(name);
        }
        categories = names.join(u',');
        return true;
    }

    bool GetComplete(qint16& complete) const override
    {
        const icalproperty* status = icalcomponent_get_first_property(m_todo, ICAL_STATUS_PROPERTY);
        const bool done = (status && icalproperty_get_status(status) == ICAL_STATUS_COMPLETED)
                          || icalcomponent_get_first_property(m_todo, ICAL_COMPLETED_PROPERTY);
        complete = done ? kCompleteTrue : kCompleteFalse;
        return true;
    }

    bool GetImportance(int& importance) const override
    {
        const icalproperty* property = icalcomponent_get_first_property(m_todo, ICAL_PRIORITY_PROPERTY);
        const int priority = property ? icalproperty_get_priority(property) : 0;
        if (priority >= 1 && priority <= 4)
            importance = kImportanceHigh;
        else if (priority >= 6 && priority <= 9)
            importance = kImportanceLow;
        else
            importance = kImportanceNormal;
        return true;
    }

    bool GetDueDate(double& dueDate) const override
    {
        dueDate = kMissingDueDate;
        if (!icalcomponent_get_first_property(m_todo, ICAL_DUE_PROPERTY))
            return true;
        // The component's due time carries the zone its TZID names (from the
        // calendar's own VTIMEZONE or the system's zone data).
        const QDate day = UserDayOf(icalcomponent_get_due(m_todo));
        if (day.isValid())
            dueDate = DateFromPacked(FromPlatformTime(day));
        return true;
    }

    bool PutSubject(const QString& subject) override
    {
        Detach();
        return Replace(m_todo, ICAL_SUMMARY_PROPERTY, icalproperty_new_summary(subject.toUtf8().constData()));
    }

    bool PutBody(const QString& body) override
    {
        Detach();
        return ReplaceText(m_todo, ICAL_DESCRIPTION_PROPERTY, icalproperty_new_description, body);
    }

    bool PutCategories(const QString& categories) override
    {
        Detach();
        return ReplaceText(m_todo, ICAL_CATEGORIES_PROPERTY, icalproperty_new_categories, categories);
    }

    bool PutComplete(qint16 complete) override
    {
        Detach();
        if (complete != kCompleteFalse)
            return Replace(m_todo, ICAL_STATUS_PROPERTY, icalproperty_new_status(ICAL_STATUS_COMPLETED));
        // A re-opened task keeps no sign of having been done.
        RemoveAll(m_todo, ICAL_COMPLETED_PROPERTY);
        const icalproperty* percent = icalcomponent_get_first_property(m_todo, ICAL_PERCENTCOMPLETE_PROPERTY);
        if (percent && icalproperty_get_percentcomplete(percent) >= 100)
            RemoveAll(m_todo, ICAL_PERCENTCOMPLETE_PROPERTY);
        return Replace(m_todo, ICAL_STATUS_PROPERTY, icalproperty_new_status(ICAL_STATUS_NEEDSACTION));
    }

    bool PutImportance(int importance) override
    {
        Detach();
        int priority = 0;
        switch (importance) {
        case kImportanceHigh:
            priority = kPriorityHighValue;
            break;
        case kImportanceNormal:
            priority = kPriorityNormalValue;
            break;
        case kImportanceLow:
            priority = kPriorityLowValue;
            break;
        default:
            return false;
        }
        return Replace(m_todo, ICAL_PRIORITY_PROPERTY, icalproperty_new_priority(priority));
    }

    bool PutDueDate(double dueDate) override
    {
        Detach();
        if (dueDate == kMissingDueDate) {
            RemoveAll(m_todo, ICAL_DUE_PROPERTY);
            return true;
        }
        if (!std::isfinite(dueDate))
            return false;
        const QDate day = ToPlatformTime(PackedFromDate(dueDate));
        if (day.year() > kLastWritableYear)
            return false;
        icaltimetype due = icaltime_null_date();
        due.year = day.year();
        due.month = day.month();
        due.day = day.day();
        return Replace(m_todo, ICAL_DUE_PROPERTY, icalproperty_new_due(due));
    }

    bool Save() override
    {
        Detach();
        if (icalcomponent* calendar = icalcomponent_get_parent(m_todo)) {
            AddIfMissing(calendar, ICAL_VERSION_PROPERTY, icalproperty_new_version, "2.0");
            AddIfMissing(calendar, ICAL_PRODID_PROPERTY, icalproperty_new_prodid, VdirTaskList::kProductId);
        }
        AddIfMissing(m_todo, ICAL_UID_PROPERTY, icalproperty_new_uid, NewUid().toUtf8().constData());
        // The time of this revision, in UTC.
        Replace(m_todo, ICAL_DTSTAMP_PROPERTY,
                icalproperty_new_dtstamp(icaltime_current_time_with_zone(icaltimezone_get_utc_timezone())));
        // Values the parser could not read stay out of the file.
        icalcomponent_strip_errors(m_root.get());

        const QByteArray content = EscapeCategorySeparators(Serialize(m_root.get()));
        if (content.isEmpty())
            return false;
        QSaveFile file(m_path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && CommitSaveFile(file);
    }

private:
    // Makes the content this item's own before its first change.
    void Detach()
    {
        if (m_root)
            return;
        ComponentPtr root(icalcomponent_new_clone(m_shared.get()));
        if (icalcomponent_isa(root.get()) == ICAL_VTODO_COMPONENT) {
            ComponentPtr calendar = NewCalendar();
            icalcomponent_add_component(calendar.get(), root.release());
            root = std::move(calendar);
        }
        m_todo = TodoAt(root.get(), m_index);
        m_root = std::move(root);
        m_shared.reset();
    }

    SharedComponent m_shared;
    ComponentPtr m_root;
    int m_index = 0;
    icalcomponent* m_todo = nullptr;
    QString m_path;
};

class VdirTaskSession : public TaskListSession
{
public:
    VdirTaskSession(const QString& folder, std::shared_ptr<VdirTaskList::SkippedFiles> skipped)
        : m_folder(folder)
        , m_skipped(std::move(skipped))
    {
    }

    bool OpenTaskFolder() override
    {
        m_tasks.clear();
        *m_skipped = {};
        const QDir dir(m_folder);
        if (!dir.exists())
            return false;
        // The suffix is compared by hand: a name filter compiles a regular
        // expression on every listing.
        QFileInfoList entries;
        for (QDirIterator it(m_folder, QDir::Files); it.hasNext();) {
            const QFileInfo entry = it.nextFileInfo();
            if (entry.fileName().endsWith(u".ics"_s, Qt::CaseInsensitive))
                entries.push_back(entry);
        }
        std::sort(entries.begin(), entries.end(),
                  [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() < b.fileName(); });
        for (const QFileInfo& entry : entries)
            ReadFile(entry);
        m_open = true;
        return true;
    }

    bool GetCount(int& count) override
    {
        if (!m_open)
            return false;
        count = int(m_tasks.size());
        return true;
    }

    bool Item(int position, std::unique_ptr<TaskListItem>& item) override
    {
        if (!m_open || position < 1 || position > int(m_tasks.size()))
            return false;
        const TaskEntry& task = m_tasks[size_t(position - 1)];
        item = std::make_unique<VdirTaskItem>(task.content, task.index, task.path);
        return true;
    }

    bool Add(std::unique_ptr<TaskListItem>& item) override
    {
        if (!m_open)
            return false;
        item = VdirTaskItem::New(m_folder);
        return true;
    }

    void Logoff() override
    {
        m_tasks.clear();
        m_open = false;
    }

private:
    // One VTODO of a file; the file's tasks share its parsed content.
    struct TaskEntry
    {
        QString path;
        SharedComponent content;
        int index;
    };

    // Adds every task of the file, or counts it as skipped.
    void ReadFile(const QFileInfo& entry)
    {
        QFile file(entry.filePath());
        if (entry.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly)) {
            ++m_skipped->unreadable;
            return;
        }
        const QByteArray bytes = file.readAll();
        SharedComponent content(icalparser_parse_string(bytes.constData()), ComponentFree());
        if (!content || !IsCalendarContent(content.get())) {
            ++m_skipped->notCalendar;
            return;
        }
        const int count = TodoCount(content.get());
        if (count == 0) {
            ++m_skipped->noTask;
            return;
        }
        for (int index = 0; index < count; ++index)
            m_tasks.push_back({entry.filePath(), content, index});
    }

    QString m_folder;
    std::shared_ptr<VdirTaskList::SkippedFiles> m_skipped;
    std::vector<TaskEntry> m_tasks;
    bool m_open = false;
};

} // namespace

VdirTaskList::VdirTaskList(const QString& folder)
    : m_folder(folder)
    , m_skipped(std::make_shared<SkippedFiles>())
{
}

bool VdirTaskList::Logon(std::unique_ptr<TaskListSession>& session)
{
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        return false;
    // A file that breaks the rules is reported through the parse result,
    // never by ending the program.
    icalerror_set_errors_are_fatal(0);
    session = std::make_unique<VdirTaskSession>(m_folder, m_skipped);
    return true;
}
