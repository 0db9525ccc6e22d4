/*
 * Tests the search dialog: refusals of empty text and of a reversed range, Escape, column widths
 * kept in settings, and layout at two sizes. It also runs real searches on the dialog's worker
 * thread. The fixture builds the dialog with a task-editor callback that records each call's task
 * index and whether a search was running, and answers with editorTitle, or with Cancel when that
 * is empty. Search() types the text, presses Enter and runs the event loop until the worker sends
 * Stopped or Finished. It then returns the list's task indices and the messages shown. The thread
 * tests run on a single screen class.
 */
#include "dialogs/CDlgSearch.h"

#include "DialogFixture.h"

#include "controls/CBtnCate.h"
#include "controls/CBtnDateRange.h"
#include "controls/CEditClr.h"
#include "controls/COwnerButton.h"
#include "controls/CStaticClr.h"
#include "controls/ControlTestSupport.h"
#include "model/Clock.h"
#include "model/HolidayList.h"
#include "model/LanguageModule.h"
#include "model/TaskSearch.h"
#include "storage/CalendarGenerator.h"
#include "storage/Settings.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <optional>
#include <vector>

namespace {

// kDay1 and kDay2 are consecutive days, and kDay3 lies outside any range built from them.
const PackedDate kDay1 = MakeDate(2024, 5, 14);
const PackedDate kDay2 = MakeDate(2024, 5, 15);
const PackedDate kDay3 = MakeDate(2024, 6, 30);

// Outcome of one search: the task index of each list row in display order, and the messages taken
// from the prompts.
struct Found
{
    QList<qint32> rows;
    QStringList messages;
};

// The search dialog on the fixture's store; the task editor answers from
// the test.
class CDlgSearchTest : public DialogFixture
{
protected:
    void TearDown() override
    {
        // The dialog, and with it its worker, is destroyed before the fixture's objects that it
        // was given at construction.
        dialog.reset();
        DialogFixture::TearDown();
    }

    void Open()
    {
        // A second Open builds the new dialog first and then destroys the old one, as the column
        // test needs.
        dialog = std::make_unique<CDlgSearch>(
            objects->context, [this](TaskRecord& task, int index, bool& categoriesChanged, QWidget*) {
                // Searching() is read when the editor runs, so a test can check that the search
                // had stopped before the editor opened.
                editorRuns.push_back({index, dialog->Searching()});
                categoriesChanged = false;
                // With no title set, the callback returns false like Cancel and leaves the task
                // untouched.
                if (editorTitle.isEmpty())
                    return false;
                task.Title = editorTitle;
                return true;
            });
        ShowActive(*dialog);
    }

    int AddTask(const QString& title, PackedDate date, int priority = kPriorityNormal, const QString& note = {},
                qint32 category = 0)
    {
        TaskRecord task;
        task.Title = title;
        task.Note = note;
        task.Date = date;
        task.Priority = priority;
        task.Category = category;
        // The returned store index is what the result rows hold, so tests compare against it.
        return Store().AddTask(task, true);
    }

    void Type(const QString& text)
    {
        // Cleared first, so a later Search() does not append to the previous text.
        dialog->TextField()->SetText(QString());
        QTest::keyClicks(dialog->TextField(), text);
    }

    // Enter in the text field starts the search.
    void PressEnterInText()
    {
        dialog->TextField()->setFocus();
        QTest::keyClick(dialog->TextField(), Qt::Key_Return);
    }

    // Runs the event loop until the search has ended and its end is shown.
    bool WaitForTheEnd()
    {
        QEventLoop loop;
        // Queued, so a signal sent between the Searching() check and exec() still quits the loop
        // once it runs, rather than calling quit on a loop that has not started.
        QObject::connect(dialog->Worker(), &SearchWorker::Stopped, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        QObject::connect(dialog->Worker(), &SearchWorker::Finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        // A 30-second cap makes a stuck worker fail the test instead of hanging it.
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        if (dialog->Searching())
            loop.exec();
        // False only when the cap ran out with the search still going.
        return !dialog->Searching();
    }

    // Searches for text and waits for the end: the rows found and the messages shown.
    Found Search(const QString& text)
    {
        Type(text);
        PressEnterInText();
        EXPECT_TRUE(WaitForTheEnd());
        // Taking the messages leaves none for the next search to see.
        return {Rows(), TakeMessages()};
    }

    QList<qint32> Rows() const
    {
        QList<qint32> rows;
        for (int row = 0; row < dialog->List()->RowCount(); ++row)
            rows << dialog->List()->RowData(row);
        return rows;
    }

    // Double taps a result row with the pen.
    void DoubleTapRow(int row)
    {
        CTodoListCtrl* list = dialog->List();
        // The centre of the row's column-1 cell, in the viewport coordinates that the double click
        // is sent in.
        const QPoint at = list->CellRect(row, 1).center();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    struct EditorRun
    {
        int index;
        bool whileSearching;
    };
    // One entry per editor call, in call order.
    std::vector<EditorRun> editorRuns;
    QString editorTitle; // empty: Cancel
    std::unique_ptr<CDlgSearch> dialog;
};

// The searches that start the worker thread.
class CDlgSearchThreadTest : public CDlgSearchTest
{
};

// ---- Refusals, keys, columns and layout (no search runs)

TEST_P(CDlgSearchTest, AnEmptyTextIsRefusedWith185AndStartStaysAvailable)
{
    Open();
    // Nothing typed: Enter alone must be refused before any worker starts.
    PressEnterInText();
    EXPECT_EQ(TakeMessages(), QStringList{GetText(TextId::EnterSearchText)});
    EXPECT_FALSE(dialog->Searching());
    EXPECT_TRUE(dialog->StartButton()->isEnabled());
    EXPECT_EQ(dialog->focusWidget(), dialog->TextField());
}

TEST_P(CDlgSearchTest, AnEndBeforeTheStartIsRefusedWith122)
{
    Open();
    Type(QStringLiteral("call"));
    // Start kDay2 and end kDay1 make the end a day before the start.
    dialog->RangeButton()->SetRange(kDay2, kDay1);
    Tap(dialog->StartButton());
    // The tap's handling reaches the refusal through posted events.
    RunPosted();
    EXPECT_EQ(TakeMessages(), QStringList{GetText(TextId::InvalidDateRange)});
    EXPECT_FALSE(dialog->Searching());
    EXPECT_TRUE(dialog->StartButton()->isEnabled());
}

TEST_P(CDlgSearchTest, EscapeOutsideTheTextGoesToTheTextAndInTheTextCloses)
{
    Open();
    dialog->List()->setFocus();
    // The first Escape only moves focus to the text, and the second closes with Rejected.
    QTest::keyClick(dialog->List(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->focusWidget(), dialog->TextField());
    QTest::keyClick(dialog->TextField(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_P(CDlgSearchTest, ColumnsStartAtTheirSharesAndComeBackAsTheyWereLeft)
{
    Open();
    const int first = dialog->List()->ColumnWidth(0);
    // Column 0 starts more than three times as wide as column 1, and columns 1 and 2 start equal.
    EXPECT_GT(first, 3 * dialog->List()->ColumnWidth(1));
    EXPECT_EQ(dialog->List()->ColumnWidth(1), dialog->List()->ColumnWidth(2));
    // Widths unlike the starting ones, so coming back to them proves they were stored.
    const std::vector<int> widths{first / 2, 70, 90};
    for (int column = 0; column < 3; ++column)
        dialog->List()->header()->resizeSection(column, widths[size_t(column)]);
    // OK stores the widths, and the second Open reads them back.
    dialog->PressOk();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    Open();
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(dialog->List()->ColumnWidth(column), widths[size_t(column)]) << column;
    // Column 2 under the ListSearch key, with 0 as the default, holds the 90 set above.
    EXPECT_EQ(objects->settings.ReadColumnWidth(QStringLiteral("ListSearch"), 2, 0), 90);
}

TEST_P(CDlgSearchTest, ControlsFitWithoutOverlapAtTheFirstSizeAndOnA240By320Screen)
{
    Open();
    const std::vector<QWidget*> controls{dialog->Banner(),      dialog->findChild<QLabel*>(),
                                         dialog->TextField(),   dialog->StartButton(),
                                         dialog->StopButton(),  dialog->RangeButton(),
                                         dialog->CategoryButton(), dialog->List()};
    // The dialog's preferred size, then a 240 by 320 screen.
    for (const QSize size : {dialog->sizeHint(), QSize(240, 320)}) {
        dialog->resize(size);
        // Lets the layout apply the resize before geometries are read.
        QCoreApplication::processEvents();
        const QRect room(QPoint(0, 0), dialog->LayoutSize());
        for (size_t a = 0; a < controls.size(); ++a) {
            const QRect place = controls[a]->geometry();
            EXPECT_TRUE(room.contains(place)) << controls[a]->objectName().toStdString();
            EXPECT_GT(place.width(), 0) << controls[a]->objectName().toStdString();
            // Each pair of controls is compared once, since b starts after a.
            for (size_t b = a + 1; b < controls.size(); ++b)
                EXPECT_FALSE(place.intersects(controls[b]->geometry()))
                    << controls[a]->objectName().toStdString() << " / " << controls[b]->objectName().toStdString();
        }
        // The text field must hold at least six average characters, and the list at least three
        // rows.
        EXPECT_GE(dialog->TextField()->width(), 6 * dialog->TextField()->fontMetrics().averageCharWidth());
        EXPECT_GE(dialog->List()->height(), 3 * dialog->List()->RowHeight());
    }
}

TEST_P(CDlgSearchTest, DISABLED_Screenshots)
{
    AddTask(QStringLiteral("Renew the passport"), kDay1, kPriorityHigh, QStringLiteral("Photos first"), 1);
    AddTask(QStringLiteral("Passport photos"), kDay2, kPriorityNormal, {}, 2);
    AddTask(QStringLiteral("Ask about passport fees"), kNoDate);
    Open();
    Type(QStringLiteral("passport"));
    // Rows are put in directly, without a search, so the screenshots need no worker.
    dialog->List()->AppendRow(0);
    dialog->List()->AppendRow(1);
    dialog->List()->AppendRow(2);
    SaveShots(*dialog, QStringLiteral("search"), GetParam());
}

// ---- Searches

TEST_P(CDlgSearchThreadTest, FindsTitlesAndNotesWhateverTheCaseInDayAndPriorityOrder)
{
    const int later = AddTask(QStringLiteral("renew passport"), kDay2);
    const int noteOnly = AddTask(QStringLiteral("Call the office"), kDay1, kPriorityLow,
                                 QStringLiteral("ask about the passport fee"));
    // Neither the title nor the note has the word, so this task must not appear.
    AddTask(QStringLiteral("Unrelated"), kDay1, kPriorityNormal, QStringLiteral("nothing to see"));
    const int high = AddTask(QStringLiteral("PassPort photos"), kDay1, kPriorityHigh);
    Open();

    const Found found = Search(QStringLiteral("PASSPORT"));

    // Matches are ordered by day, then priority: the high and the low task on kDay1, then the task
    // on kDay2. The note-only match and the upper-case query show that notes are searched and case
    // is ignored.
    EXPECT_EQ(found.rows, (QList<qint32>{high, noteOnly, later}));
    EXPECT_EQ(found.messages, QStringList{GetText(TextId::SearchFinished)});
    // Empty because Search() already took the end message.
    EXPECT_EQ(Prompts().messages.size(), 0);
    EXPECT_TRUE(dialog->StartButton()->isEnabled());
    EXPECT_FALSE(dialog->StopButton()->isEnabled());
}

TEST_P(CDlgSearchThreadTest, TheEndIsShownWithTheSearchCaptionAndTheInformationIcon)
{
    AddTask(QStringLiteral("Dentist"), kDay1);
    Open();
    Type(QStringLiteral("dentist"));
    PressEnterInText();
    ASSERT_TRUE(WaitForTheEnd());
    ASSERT_EQ(Prompts().messages.size(), 1);
    EXPECT_EQ(Prompts().messages[0].caption, QStringLiteral("Search"));
    EXPECT_EQ(Prompts().messages[0].icon, UserPrompts::Information);
}

TEST_P(CDlgSearchThreadTest, AllCategoriesAndNoRangeSearchEveryDayAndTheUndatedOnlyWithAgendaNoDate)
{
    const int undated = AddTask(QStringLiteral("Water plants"), kNoDate);
    const int first = AddTask(QStringLiteral("water the garden"), MakeDate(1990, 1, 1), kPriorityNormal, {}, 1);
    const int last = AddTask(QStringLiteral("WATER bill"), MakeDate(2090, 12, 31), kPriorityLow, {}, 2);
    // A new dialog is opened for each setting of the undated-tasks option.
    for (const bool agendaNoDate : {false, true}) {
        SCOPED_TRACE(agendaNoDate);
        objects->settings.SetAgendaNoDate(agendaNoDate);
        Open();
        EXPECT_EQ(dialog->CategoryButton()->Category(), CalendarStore::kAllCategories);
        EXPECT_EQ(dialog->RangeButton()->Start(), kNoDate);
        EXPECT_EQ(dialog->RangeButton()->End(), kNoDate);
        const Found found = Search(QStringLiteral("water"));
        const QList<qint32> expected =
            agendaNoDate ? QList<qint32>{undated, first, last} : QList<qint32>{first, last};
        EXPECT_EQ(found.rows, expected);
    }
}

TEST_P(CDlgSearchThreadTest, ARangeAndACategoryNarrowTheSearchAndOneDayIsARange)
{
    const int day1 = AddTask(QStringLiteral("Gym"), kDay1, kPriorityNormal, {}, 1);
    const int day2 = AddTask(QStringLiteral("Gym"), kDay2, kPriorityNormal, {}, 1);
    const int day2Other = AddTask(QStringLiteral("Gym bag"), kDay2, kPriorityLow, {}, 2);
    AddTask(QStringLiteral("Gym"), kDay3, kPriorityNormal, {}, 1);
    AddTask(QStringLiteral("Gym"), kNoDate);
    objects->settings.SetAgendaNoDate(true);
    Open();

    // The range button's "today" gives a range of one day (with no flags).
    Clock::SetToday(kDay2);
    CBtnDateRange::Range today;
    ASSERT_TRUE(CBtnDateRange::RangeOfCommand(CBtnDateRange::TodayCommand, 1, today));
    Clock::SetToday(0);
    dialog->RangeButton()->SetRange(today.start, today.end);
    // Only the two kDay2 tasks fall in the one-day range, normal before low priority; the kDay3
    // and undated tasks are left out.
    EXPECT_EQ(Search(QStringLiteral("gym")).rows, (QList<qint32>{day2, day2Other}));

    dialog->CategoryButton()->SetCategory(1);
    // Category 1 drops the category-2 bag task.
    EXPECT_EQ(Search(QStringLiteral("gym")).rows, QList<qint32>{day2});

    dialog->RangeButton()->SetRange(kNoDate, kDay2);
    // An open start up to kDay2, with category 1 still set, gives the kDay1 and kDay2 tasks.
    EXPECT_EQ(Search(QStringLiteral("gym")).rows, (QList<qint32>{day1, day2}));
}

TEST_P(CDlgSearchThreadTest, StopInTheMiddleOfALargeCalendarEndsWith186AndKeepsTheRowsFound)
{
    HolidayList holidays;
    // 100000 generated tasks; a direct scan collects every match of the rare word in scan order,
    // the order the dialog's rows must follow.
    CalendarGenerator().Fill(100000, Store(), holidays);
    SearchCriteria criteria;
    criteria.Text = CalendarGenerator::RareWord();
    std::vector<int> all;
    TaskSearch(criteria).Scan(Store(), nullptr, [&all](int task) { all.push_back(task); });
    ASSERT_GT(all.size(), 200u);

    Open();
    // The pen on Stop once 50 rows are in: the click is taken at the next
    // turn of the event loop, and the worker stops before its next task.
    bool stopped = false;
    // The dialog is the connection's context, so the slot goes with it, and the flag makes Stop
    // tapped only once.
    QObject::connect(&dialog->List()->Model(), &QAbstractItemModel::rowsInserted, dialog.get(), [&] {
        if (!stopped && dialog->List()->RowCount() == 50) {
            stopped = true;
            Tap(dialog->StopButton());
        }
    });
    // The upper-case query also checks that case is ignored on a large calendar.
    const Found found = Search(CalendarGenerator::RareWord().toUpper());

    EXPECT_EQ(found.messages, QStringList{GetText(TextId::SearchStopped)});
    ASSERT_GE(found.rows.size(), 50);
    ASSERT_LT(size_t(found.rows.size()), all.size());
    for (int row = 0; row < found.rows.size(); ++row)
        EXPECT_EQ(found.rows[row], all[size_t(row)]) << row;
    EXPECT_TRUE(dialog->StartButton()->isEnabled());

    // A new search starts afresh and runs to the end.
    const Found again = Search(CalendarGenerator::RareWord());
    EXPECT_EQ(again.messages, QStringList{GetText(TextId::SearchFinished)});
    EXPECT_EQ(size_t(again.rows.size()), all.size());
}

TEST_P(CDlgSearchThreadTest, ClosingDuringASearchIsRefusedWith184)
{
    for (int n = 0; n < 3; ++n)
        AddTask(QStringLiteral("Pay rent"), kDay1 + n);
    Open();
    Type(QStringLiteral("rent"));
    PressEnterInText();
    // The worker waits for this thread to take its first row.
    ASSERT_TRUE(dialog->Searching());
    // Start and category are disabled while the worker runs.
    EXPECT_FALSE(dialog->StartButton()->isEnabled());
    EXPECT_FALSE(dialog->CategoryButton()->isEnabled()) << "its category editor would change the store";
    dialog->PressOk();
    QTest::keyClick(dialog->TextField(), Qt::Key_Escape);
    // OK and Escape are each refused with the same message, so it appears twice.
    EXPECT_EQ(TakeMessages(), (QStringList{GetText(TextId::SearchRunning), GetText(TextId::SearchRunning)}));
    EXPECT_TRUE(dialog->isVisible());

    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_EQ(Rows().size(), 3);
    // Drops the end message so that OK is checked alone.
    TakeMessages();
    dialog->PressOk();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // No editor ran, so no data changed.
    EXPECT_FALSE(dialog->DataChanged());
}

TEST_P(CDlgSearchThreadTest, OpeningAResultStopsTheSearchFirstAndStoresTheEditedTask)
{
    std::vector<int> tasks;
    // 200 matching tasks spread over 20 days; order is the reference scan order.
    for (int n = 0; n < 200; ++n)
        tasks.push_back(AddTask(QStringLiteral("Order parts %1").arg(n), kDay1 + n % 20));
    SearchCriteria criteria;
    criteria.Text = QStringLiteral("parts");
    std::vector<int> order;
    TaskSearch(criteria).Scan(Store(), nullptr, [&order](int task) { order.push_back(task); });
    Open();
    Type(QStringLiteral("parts"));
    PressEnterInText();
    // One turn of the event loop at a time until a row is in: each row
    // takes a turn, so the worker is still at work, waiting with the next.
    QElapsedTimer waited;
    waited.start();
    // Turns the event loop one step at a time, for at most 10 seconds, so the search is caught
    // after its first row.
    while (dialog->List()->RowCount() == 0 && waited.elapsed() < 10000)
        QCoreApplication::processEvents();
    const int before = dialog->List()->RowCount();
    ASSERT_GE(before, 1);
    ASSERT_TRUE(dialog->Searching());

    editorTitle = QStringLiteral("Order parts today");
    // Opened mid-search, the editor must see the search already stopped.
    DoubleTapRow(0);

    ASSERT_EQ(editorRuns.size(), 1u);
    EXPECT_EQ(editorRuns[0].index, order[0]);
    EXPECT_FALSE(editorRuns[0].whileSearching);
    EXPECT_EQ(Store().GetTask(order[0])->Title, QStringLiteral("Order parts today"));
    EXPECT_TRUE(dialog->DataChanged());
    EXPECT_TRUE(dialog->StartButton()->isEnabled());
    // The rows found stay, with the match the worker held (unless the stop
    // came before it reached one); the walk's end shows nothing.
    const QList<qint32> rows = Rows();
    // One more row can arrive if the worker already held a match when it was stopped.
    ASSERT_TRUE(rows.size() == before || rows.size() == before + 1) << before << " " << rows.size();
    for (int row = 0; row < rows.size(); ++row)
        EXPECT_EQ(rows[row], order[size_t(row)]);
    // After the stop settles, no end message is shown and the rows stay as they were.
    RunPosted();
    QTest::qWait(20);
    EXPECT_EQ(TakeMessages(), QStringList{});
    EXPECT_EQ(Rows(), rows);
}

TEST_P(CDlgSearchThreadTest, EnterOnAResultOpensItAndCancelChangesNothing)
{
    const int task = AddTask(QStringLiteral("Book flights"), kDay1);
    Open();
    Search(QStringLiteral("flights"));
    dialog->List()->SelectRow(0);
    dialog->List()->setFocus();
    // Return on the selected row opens the editor; editorTitle is empty, so it answers Cancel.
    QTest::keyClick(dialog->List(), Qt::Key_Return);
    ASSERT_EQ(editorRuns.size(), 1u);
    EXPECT_EQ(editorRuns[0].index, task);
    EXPECT_EQ(Store().GetTask(task)->Title, QStringLiteral("Book flights"));
    EXPECT_FALSE(dialog->DataChanged());
}

TEST_P(CDlgSearchThreadTest, ClosingTheWindowWhileTheWorkerWaitsEndsTheWorker)
{
    HolidayList holidays;
    // Enough tasks that the search is still running when the dialog is destroyed.
    CalendarGenerator().Fill(10000, Store(), holidays);
    Open();
    Type(CalendarGenerator::RareWord());
    PressEnterInText();
    ASSERT_TRUE(dialog->Searching());
    // Destroying the dialog (its owner closing) stops and joins the worker.
    dialog.reset();
    RunPosted();
    // The worker ends without showing any message.
    EXPECT_EQ(TakeMessages(), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, CDlgSearchTest, ::testing::Bool(), ScreenClassName);
// The thread searches run only for the false screen class.
INSTANTIATE_TEST_SUITE_P(SmallScreen, CDlgSearchThreadTest, ::testing::Values(false), ScreenClassName);

} // namespace
