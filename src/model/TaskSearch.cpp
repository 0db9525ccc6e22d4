/*
 * Decides whether a task matches the search criteria, and walks the store's days in order,
 * reporting each match's store index. The constructor prepares two text searches: a
 * case-insensitive QStringMatcher for any text and, when the search text is all ASCII, a
 * lower-cased copy with a Boyer–Moore–Horspool skip table. Contains tries the ASCII scan first and
 * hands the text to the matcher as soon as that scan reaches a character outside ASCII.
 */
#include "model/TaskSearch.h"

#include <algorithm>
#include <utility>

namespace {

constexpr char16_t AsciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

} // namespace

TaskSearch::TaskSearch(SearchCriteria criteria)
    : m_criteria(std::move(criteria))
    , m_matcher(m_criteria.Text, Qt::CaseInsensitive)
{
    m_criteria.Start = StripFlags(m_criteria.Start);
    m_criteria.End = StripFlags(m_criteria.End);
    const QString& text = m_criteria.Text;
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        for (const QChar c : text)
            m_ascii.push_back(AsciiLower(c.unicode()));
        // By the character as it stands, either case: no folding per step.
        const qsizetype length = qsizetype(m_ascii.size());
        m_skip.fill(length);
        // The last pattern character is left out, so each other character's shift is its distance
        // from its last place to the end, set for both cases. For "abca", a gives 3, b gives 2 and
        // c gives 1, and every other character gets the full length 4.
        for (qsizetype at = 0; at + 1 < length; ++at) {
            const char16_t c = m_ascii[size_t(at)];
            m_skip[c] = length - 1 - at;
            if (c >= u'a' && c <= u'z')
                m_skip[c - (u'a' - u'A')] = length - 1 - at;
        }
    }
}

bool TaskSearch::Matches(const TaskRecord& task) const
{
    if (m_criteria.Category != CalendarStore::kAllCategories && m_criteria.Category != task.Category)
        return false;
    if (m_criteria.Text.isEmpty())
        return true;
    return Contains(task.Title) || (!task.Note.isEmpty() && Contains(task.Note));
}

bool TaskSearch::Contains(const QString& text) const
{
    if (!m_ascii.empty()) {
        const AsciiResult result = FindAscii(text);
        if (result != AsciiResult::NotAscii)
            return result == AsciiResult::Found;
    }
    return m_matcher.indexIn(text) >= 0;
}

TaskSearch::AsciiResult TaskSearch::FindAscii(QStringView text) const
{
    // Windows are ruled out by their last character alone, so a character
    // the search never looks at cannot be part of a match, whatever it folds to.
    const qsizetype length = qsizetype(m_ascii.size());
    const char16_t* units = text.utf16();
    const char16_t last = m_ascii.back();
    for (qsizetype at = 0; at + length <= text.size();) {
        const char16_t end = units[at + length - 1];
        // This also keeps end below 128, the size of the skip table.
        if (end >= 0x80)
            return AsciiResult::NotAscii;
        if (AsciiLower(end) == last) {
            qsizetype n = length - 2;
            for (; n >= 0; --n) {
                const char16_t c = units[at + n];
                if (c >= 0x80)
                    return AsciiResult::NotAscii;
                if (AsciiLower(c) != m_ascii[size_t(n)])
                    break;
            }
            if (n < 0)
                return AsciiResult::Found;
        }
        // The shift comes from the window's last character as it stands, because the table already
        // holds both cases.
        at += m_skip[end];
    }
    return AsciiResult::Absent;
}

bool TaskSearch::Scan(const CalendarStore& store, const std::atomic<bool>* stop,
                      const std::function<void(int index)>& onMatch) const
{
    const int first = store.FirstDayFrom(m_criteria.Start, m_criteria.IncludeNoDate);
    const int end = store.EndDayAfter(m_criteria.End);
    for (int position = first; position < end; ++position) {
        const DayList& day = store.DayListAt(position);
        for (const PriorityClass priorityClass : kPriorityClasses) {
            for (const qint32 index : day.ListOf(priorityClass)) {
                // Tested before each task, so a stop takes effect within one task.
                if (stop && stop->load(std::memory_order_relaxed))
                    return false;
                const TaskRecord* task = store.GetTask(index);
                if (task && Matches(*task) && onMatch)
                    onMatch(index);
            }
        }
    }
    return true;
}
