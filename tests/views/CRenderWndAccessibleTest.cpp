/*
 * Checks the calendar surface's accessibility interface: the render window is exposed as a table
 * whose cells are the drawn days, each with a name built from its date, task counts, holiday and
 * marks. SetUp fixes today, the selected day, month view and a Monday week start. It puts three
 * tasks (one completed), a flight mark with a note and a holiday on the selected day, then sizes
 * the surface for the view. Tests read the table through queryAccessibleInterface, move the
 * selection by key presses or by the press action, and check which cell reports selected and
 * focused. TearDown restores the clock and the screen class, which are global.
 */
#include "views/CRenderWndAccessible.h"

#include "support/PlannerObjects.h"
#include "model/Clock.h"
#include "model/DayMark.h"
#include "model/TaskRecord.h"
#include "model/ViewState.h"
#include "platform/gui/ScreenClass.h"
#include "views/CRenderWnd.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

PackedDate D(int year, int month, int day)
{
    return MakeDate(year, month, day);
}

// Weeks start on Monday; December 2026 starts on a Tuesday; today is
// Thursday 10 December 2026.
class CRenderWndAccessibleTest : public testing::Test, protected PlannerObjects
{
protected:
    CRenderWndAccessibleTest() : PlannerObjects(false) {}

    void SetUp() override
    {
        // The screen class is global, so it is forced here and reset in TearDown to keep it from
        // leaking into other tests.
        ScreenClass::Force(false);
        Clock::SetToday(D(2026, 12, 10));
        view.SelectedDate = D(2026, 12, 11);
        view.ViewMode = ViewState::Month;
        settings.SetStartWeekDay(kWeekStartsMonday);
        // Three tasks on the selected day with ids 1 to 3, the first completed, so that day's cell
        // name reports 3 tasks, 1 done.
        for (int i = 0; i < 3; ++i) {
            TaskRecord task;
            task.Title = QStringLiteral("Task");
            task.Date = D(2026, 12, 11);
            task.Completed = i == 0 ? 1 : 0;
            task.Id = quint32(i + 1);
            store.AddTask(task, false);
        }
        DayMark mark;
        mark.Date = D(2026, 12, 11);
        mark.Flags = kMarkFlight;
        mark.Note = QStringLiteral("Pack");
        store.SetDayMark(mark);
        // The holiday is keyed by the selected day's month and day.
        holidays.Add({MonthDayOf(D(2026, 12, 11)), QStringLiteral("Christmas")});
        surface = std::make_unique<CRenderWnd>(context);
        // Width 240 and the height SurfaceHeight gives for the mode, so the drawn cell rectangles
        // used by childAt have real sizes.
        surface->resize(240, CRenderWnd::SurfaceHeight(settings, view.ViewMode));
    }

    void TearDown() override
    {
        surface.reset();
        Clock::SetToday(0);
        ScreenClass::Reset();
    }

    // QAccessible keeps one interface per object, so repeated calls return the same pointer, which
    // the equality checks on cells and parents rely on.
    QAccessibleInterface* Table() const { return QAccessible::queryAccessibleInterface(surface.get()); }

    QAccessibleTableInterface* TableOf() const { return Table()->tableInterface(); }

    std::unique_ptr<CRenderWnd> surface;
};

TEST_F(CRenderWndAccessibleTest, MonthGridIsATableOfFortyTwoNamedDays)
{
    QAccessibleInterface* table = Table();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Calendar"));
    EXPECT_EQ(table->text(QAccessible::Description), QStringLiteral("December 2026"));
    ASSERT_NE(TableOf(), nullptr);
    // This month fills six rows of seven days. A cell's child index is row × 7 + column, so (1,4)
    // is 1 × 7 + 4 = 11. Because the month's first day sits in column 1, cell (0,0) is the
    // previous month's last day.
    EXPECT_EQ(TableOf()->rowCount(), 6);
    EXPECT_EQ(TableOf()->columnCount(), 7);
    EXPECT_EQ(table->childCount(), 42);
    // Weeks start on Monday: Tuesday the 1st is the second cell, the 11th is
    // in the second row's Friday.
    EXPECT_EQ(TableOf()->columnDescription(0), QStringLiteral("Monday"));
    QAccessibleInterface* cell = TableOf()->cellAt(1, 4);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    // The name lists the weekday and date, then the task and done counts, the holiday, the mark
    // flags and the presence of a note. The today cell at (1,3) gets ", today" instead.
    EXPECT_EQ(cell->text(QAccessible::Name),
              QStringLiteral("Friday 11 December 2026, 3 tasks, 1 done, holiday: Christmas, flight, note"));
    EXPECT_EQ(TableOf()->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("Monday 30 November 2026"));
    EXPECT_EQ(TableOf()->cellAt(1, 3)->text(QAccessible::Name), QStringLiteral("Thursday 10 December 2026, today"));
    EXPECT_EQ(table->indexOfChild(cell), 11);
    EXPECT_EQ(cell->parent(), table);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 1);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 4);
    // The cell lies where the day is drawn.
    const QRect drawn = surface->Layout().Cells()[11].rect;
    EXPECT_EQ(table->childAt(surface->mapToGlobal(drawn.center()).x(), surface->mapToGlobal(drawn.center()).y()),
              cell);
}

TEST_F(CRenderWndAccessibleTest, WeekRowHasSevenCells)
{
    // Changing ViewMode alone, with no refresh, already changes the table, so the interface reads
    // the view state on each query. The single row starts on Monday, and row 1 is out of range and
    // returns null.
    view.ViewMode = ViewState::Week;
    EXPECT_EQ(Table()->childCount(), 7);
    EXPECT_EQ(TableOf()->rowCount(), 1);
    EXPECT_EQ(TableOf()->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("Monday 7 December 2026"));
    EXPECT_EQ(TableOf()->cellAt(1, 0), nullptr);
}

TEST_F(CRenderWndAccessibleTest, SelectedDayIsTheSelectedAndFocusedCell)
{
    // Selection follows SelectedDate, while focus also needs the widget to hold keyboard focus.
    // The focus checks run only when the platform actually gave the window focus, which an
    // offscreen run may not do.
    surface->show();
    surface->setFocus();
    QCoreApplication::processEvents();
    QAccessibleInterface* cell = TableOf()->cellAt(1, 4);
    EXPECT_TRUE(cell->state().selected);
    EXPECT_TRUE(cell->tableCellInterface()->isSelected());
    EXPECT_FALSE(TableOf()->cellAt(1, 3)->state().selected);
    ASSERT_EQ(TableOf()->selectedCells().size(), 1);
    EXPECT_EQ(TableOf()->selectedCells().front(), cell);
    if (surface->hasFocus()) {
        EXPECT_TRUE(cell->state().focused);
        EXPECT_EQ(Table()->focusChild(), cell);
    }
}

// The focus events themselves reach a screen reader only through a platform
// bridge (the end-to-end scenarios); offscreen the moved focus is read back.
TEST_F(CRenderWndAccessibleTest, KeyboardNavigationMovesTheSelectedAndFocusedCell)
{
    surface->show();
    surface->activateWindow();
    surface->setFocus();
    QCoreApplication::processEvents();
    // Right moves the selected day forward by one, to the next column of the same row; Down moves
    // seven days, to the same column one row lower.
    QTest::keyClick(surface.get(), Qt::Key_Right);
    EXPECT_EQ(view.SelectedDate, D(2026, 12, 12));
    QAccessibleInterface* next = TableOf()->cellAt(1, 5);
    EXPECT_TRUE(next->state().selected);
    EXPECT_FALSE(TableOf()->cellAt(1, 4)->state().selected);
    // A week on: the same weekday one row down.
    QTest::keyClick(surface.get(), Qt::Key_Down);
    EXPECT_TRUE(TableOf()->cellAt(2, 5)->state().selected);
    if (surface->hasFocus()) {
        EXPECT_EQ(Table()->focusChild(), TableOf()->cellAt(2, 5));
    }
}

TEST_F(CRenderWndAccessibleTest, PressingACellSelectsItsDay)
{
    // Counts RefreshRequested emissions to show that one press asks for exactly one refresh.
    int refreshes = 0;
    QObject::connect(surface.get(), &CRenderWnd::RefreshRequested, [&refreshes] { ++refreshes; });
    // Cell (4,2) has index 4 × 7 + 2 = 30, and with the 1st at index 1 that is day 30 of the
    // month.
    QAccessibleInterface* cell = TableOf()->cellAt(4, 2);
    ASSERT_NE(cell->actionInterface(), nullptr);
    EXPECT_EQ(cell->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(view.SelectedDate, D(2026, 12, 30));
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(cell->state().selected);
}

} // namespace
