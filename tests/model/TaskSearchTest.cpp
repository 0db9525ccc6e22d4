/*
 * Checks TaskSearch, which walks a CalendarStore and reports the index of each task whose title or
 * note holds the search text in any case, within the given date range and category. The fixture
 * fills a reset store with five tasks added out of date order, so the tests can check the walk's
 * order. Found runs a full Scan with no stop flag. Other tests call Matches directly and compare
 * it with QString's case-insensitive contains on fixed and generated titles, or set the stop flag
 * from inside the callback.
 */
#include "model/CalendarStore.h"
#include "model/LastTaskId.h"
#include "model/TaskSearch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class TaskSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // LastTaskId is read and set through static calls. Saving it here and restoring it in
        // TearDown keeps these additions from shifting it for later tests.
        m_lastTaskId = LastTaskId::Value();
        m_store.ResetToDefaults();
        // Added out of date order; the walk goes by day, High, Normal, Low.
        m_late = Add(u"Renew the PASSPORT"_s, u""_s, MakeDate(2025, 3, 2), kPriorityNormal, 1);
        m_noteOnly = Add(u"Visa papers"_s, u"bring old passport\r\nand photos"_s, MakeDate(2025, 3, 1), kPriorityLow, 2);
        m_early = Add(u"Passport photos"_s, u""_s, MakeDate(2025, 3, 1), kPriorityHigh, 1);
        // The only undated task; searches include it only with IncludeNoDate and no Start.
        m_undated = Add(u"Find passport"_s, u""_s, kNoDate, kPriorityNormal, 0);
        m_other = Add(u"Water the plants"_s, u"weekly"_s, MakeDate(2025, 3, 1), kPriorityNormal, 1);
    }
    void TearDown() override { LastTaskId::Set(m_lastTaskId); }

    int Add(const QString& title, const QString& note, PackedDate date, qint32 priority, qint32 category)
    {
        TaskRecord task;
        task.Title = title;
        task.Note = note;
        task.Date = date;
        task.Priority = priority;
        task.Category = category;
        return m_store.AddTask(task, true);
    }

    std::vector<int> Found(const SearchCriteria& criteria) const
    {
        std::vector<int> found;
        // Without a stop flag the walk is expected to reach the end, so Found also checks that
        // Scan returns true.
        EXPECT_TRUE(TaskSearch(criteria).Scan(m_store, nullptr, [&found](int index) { found.push_back(index); }));
        return found;
    }

    quint32 m_lastTaskId = 0;
    CalendarStore m_store;
    int m_late = -1, m_noteOnly = -1, m_early = -1, m_undated = -1, m_other = -1;
};

TEST_F(TaskSearchTest, FindsTextInTitleOrNoteWhateverItsCase)
{
    SearchCriteria criteria;
    criteria.Text = u"PassPort"_s;
    criteria.IncludeNoDate = true;
    // Undated first, then 1 March High, Low, then 2 March.
    EXPECT_EQ(Found(criteria), (std::vector<int>{m_undated, m_early, m_noteOnly, m_late}));

    const TaskSearch search(criteria);
    // The title holds no "passport", so this task matches through its note.
    EXPECT_TRUE(search.Matches(*m_store.GetTask(m_noteOnly)));
    EXPECT_FALSE(search.Matches(*m_store.GetTask(m_other)));
}

TEST_F(TaskSearchTest, NonAsciiLettersMatchInEitherCase)
{
    // Ü and É lie outside ASCII, so both searches take the library's case-folding path.
    const int index = Add(u"Call Müller about the ÉCOLE"_s, u""_s, MakeDate(2025, 4, 1), kPriorityNormal, 0);
    for (const QString& text : {u"MÜLLER"_s, u"école"_s}) {
        SearchCriteria criteria;
        criteria.Text = text;
        EXPECT_EQ(Found(criteria), std::vector<int>{index}) << text.toStdString();
    }
}

// An ASCII text is looked for without the library's folding while the
// title is ASCII too; any other character hands the title to the library.
// Both must find exactly what a case-blind comparison finds.
TEST(TaskSearchTextTest, FindsWhatACaseBlindComparisonFinds)
{
    struct Case
    {
        QString text;
        QString title;
    };
    const Case cases[] = {
        {u"port"_s, u"PORT"_s},                    // the whole title
        {u"aab"_s, u"aaab"_s},                     // a repeat before the match
        {u"abc"_s, u"xxabcabd"_s},
        {u"ab"_s, u"b"_s},                         // shorter than the text
        {u"KEY"_s, u"\u212Aey ring"_s},           // KELVIN SIGN folds to k
        {u"lost"_s, u"lo\u017Ft and found"_s},     // long s folds to s
        {u"tag"_s, u"\u00E9t\u00E9 tag"_s},       // the match after non-ASCII
        {u"tag"_s, u"TAG \u00E9t\u00E9"_s},       // and before it
        {u"[x]"_s, u"done [X] "_s},
        {u"\u00FCber"_s, u"\u00DCBER alles"_s}, // a text that is not ASCII
    };
    for (const Case& c : cases) {
        SearchCriteria criteria;
        criteria.Text = c.text;
        TaskRecord task;
        task.Title = c.title;
        EXPECT_EQ(TaskSearch(criteria).Matches(task), c.title.contains(c.text, Qt::CaseInsensitive))
            << c.text.toStdString() << " in " << c.title.toStdString();
    }
    // Made-up titles of a few letters, some of them outside ASCII.
    const char16_t letters[] = u"aAbBkK\u212A\u017Fs -\u00E9";
    // A fixed seed and a linear congruential step make all 3000 rounds the same on every run, so a
    // failure can be repeated.
    quint32 seed = 7;
    const auto next = [&seed](quint32 below) {
        seed = seed * 1103515245u + 12345u;
        // Uses the upper bits, because the low bits of this generator repeat with short periods.
        return (seed >> 16) % below;
    };
    for (int round = 0; round < 3000; ++round) {
        QString text;
        QString title;
        // A text of one to three characters drawn from the first eight letters, which include the
        // Kelvin sign and the long s.
        for (quint32 n = 1 + next(3); n > 0; --n)
            text += QChar(letters[next(8)]);
        // A title of zero to eleven characters from all twelve letters, so empty titles and the
        // accented e also occur.
        for (quint32 n = next(12); n > 0; --n)
            title += QChar(letters[next(12)]);
        SearchCriteria criteria;
        criteria.Text = text;
        TaskRecord task;
        task.Title = title;
        // ASSERT stops at the first mismatch instead of piling up failures over thousands of
        // rounds.
        ASSERT_EQ(TaskSearch(criteria).Matches(task), title.contains(text, Qt::CaseInsensitive))
            << text.toStdString() << " in " << title.toStdString();
    }
}

TEST_F(TaskSearchTest, UndatedTasksOnlyWithAnOpenStartAndTheSetting)
{
    SearchCriteria criteria;
    criteria.Text = u"find"_s;
    EXPECT_TRUE(Found(criteria).empty());
    criteria.IncludeNoDate = true;
    EXPECT_EQ(Found(criteria), std::vector<int>{m_undated});
    criteria.Start = MakeDate(2025, 1, 1);
    // Any Start excludes undated tasks, even with the setting on.
    EXPECT_TRUE(Found(criteria).empty());
}

TEST_F(TaskSearchTest, RangeAndCategoryNarrowTheWalk)
{
    SearchCriteria criteria;
    criteria.Text = u"passport"_s;
    // A one-day range, given with the week flag as the views hold dates.
    criteria.Start = MakeDate(2025, 3, 1) | kWeekFlag;
    criteria.End = MakeDate(2025, 3, 1);
    // On 1 March the High task comes before the Low one, and the 2 March task falls outside the
    // range.
    EXPECT_EQ(Found(criteria), (std::vector<int>{m_early, m_noteOnly}));
    criteria.Category = 1;
    // Category 1 drops the Low task, which is in category 2.
    EXPECT_EQ(Found(criteria), std::vector<int>{m_early});
    criteria.Start = MakeDate(2025, 3, 2);
    criteria.End = kNoDate;
    // kNoDate as End leaves the range open upward. The undated task stays out because Start is
    // set.
    EXPECT_EQ(Found(criteria), std::vector<int>{m_late});
}

TEST_F(TaskSearchTest, EmptyTextFindsEveryTaskOfTheCategory)
{
    SearchCriteria criteria;
    criteria.Category = 1;
    // An empty text matches everything. Category 1 leaves the 1 March High and Normal tasks, then
    // the 2 March one.
    EXPECT_EQ(Found(criteria), (std::vector<int>{m_early, m_other, m_late}));
}

TEST_F(TaskSearchTest, DeletedTasksAreNotFound)
{
    ASSERT_TRUE(m_store.DeleteTask(m_late));
    SearchCriteria criteria;
    criteria.Text = u"renew"_s;
    EXPECT_TRUE(Found(criteria).empty());
}

TEST_F(TaskSearchTest, StopEndsTheWalkBeforeTheNextTask)
{
    SearchCriteria criteria;
    criteria.Text = u"passport"_s;
    std::atomic<bool> stop{false};
    std::vector<int> found;
    const bool finished = TaskSearch(criteria).Scan(m_store, &stop, [&](int index) {
        found.push_back(index);
        // Setting stop after the first hit ends the walk before the next task is tested, and Scan
        // returns false. The first hit is the 1 March High task, because the undated one is
        // skipped without IncludeNoDate.
        stop = true;
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(found, std::vector<int>{m_early});
}

} // namespace
