/*
 * Gives screen readers a table view of the calendar surface. A factory, installed once with Qt's
 * accessibility layer, answers for each CRenderWnd, and every query reads the surface's present
 * layout and the planner's view state. Cell interfaces are made by child() only when first asked
 * for, registered with QAccessible and kept by grid index in m_cells, so later queries get the
 * same object and the destructor deletes each one. The selected cell is the shown cell whose date
 * matches the selected date with its flags stripped, and a week flag on that date makes its row
 * the selected row. Row and column selection through the table interface is refused.
 */
#include "views/CRenderWndAccessible.h"

#include "model/CalendarStore.h"
#include "model/Clock.h"
#include "model/DayList.h"
#include "model/DayMark.h"
#include "model/HolidayList.h"
#include "model/LanguageModule.h"
#include "model/TextId.h"
#include "model/ViewState.h"
#include "storage/Settings.h"
#include "views/CCalendarDayAccessible.h"
#include "views/CRenderWnd.h"

#include <QDate>
#include <QLocale>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// This is the table's column count. cellAt, columnDescription and selectedRows map a cell index as
// row * 7 + column, so the layout's cells run row by row.
constexpr int kDaysPerWeek = 7;

// Qt offers each installed factory an object's class name. This one builds an interface only for
// CRenderWnd widgets and returns null for every other object.
QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className == QLatin1String(CRenderWnd::staticMetaObject.className()) && object && object->isWidgetType())
        return new CRenderWndAccessible(static_cast<CRenderWnd*>(object));
    return nullptr;
}

// Used only to format dates through QLocale, built from the packed year, month and day.
QDate ToQDate(PackedDate date)
{
    return QDate(YearOf(date), MonthOf(date), DayOf(date));
}

} // namespace

CRenderWndAccessible::CRenderWndAccessible(CRenderWnd* surface) : QAccessibleWidget(surface, QAccessible::Table)
{
}

CRenderWndAccessible::~CRenderWndAccessible()
{
    // Each id came from registerAccessibleInterface in child(), so it is released through
    // QAccessible by id and not with delete.
    for (QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
}

void CRenderWndAccessible::Install()
{
    // A function-local static is initialised once, so only the first call installs the factory.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

QString CRenderWndAccessible::CellName(const CRenderWnd& surface, PackedDate date)
{
    // The name is built part by part and joined with commas: the full date, then today, the task
    // counts, a holiday, a flight and a note, each only when it applies.
    const Planner& planner = surface.Context().planner;
    // The full names, as a person reads the day out.
    QStringList parts{QLocale().toString(ToQDate(date), u"dddd d MMMM yyyy"_s)};
    if (date == Today())
        parts << GetText(TextId::DayToday);
    if (const DayList* day = planner.store.GetDayList(date)) {
        int shown = 0;
        int completed = 0;
        // CountDay fills shown and completed with the view state passed in. When shown stays 0, or
        // the day has no list at all, no count is spoken.
        planner.store.CountDay(*day, planner.view, shown, completed);
        if (shown > 0) {
            // One task has its own text; otherwise the count goes into the plural text, so shown 3
            // and completed 1 give the DayTasks text with 3 and the done text with 1. The done
            // count follows even when it is 0.
            parts << (shown == 1 ? GetText(TextId::DayOneTask) : GetText(TextId::DayTasks).arg(shown));
            parts << GetText(TextId::DayTasksDone).arg(completed);
        }
    }
    DayMark mark;
    const bool hasMark = planner.store.GetDayMark(date, mark);
    const int holiday = planner.holidays.Find(date);
    // A named entry in the holiday list is spoken with its name. An unnamed entry, or a mark with
    // kMarkHoliday, gives the plain holiday text, and because of the else only one of the two is
    // added.
    if (holiday >= 0 && !planner.holidays.Get(holiday).Name.isEmpty())
        parts << GetText(TextId::DayHolidayNamed).arg(planner.holidays.Get(holiday).Name);
    else if (holiday >= 0 || (hasMark && (mark.Flags & kMarkHoliday) != 0))
        parts << GetText(TextId::DayHoliday);
    if (hasMark && (mark.Flags & kMarkFlight) != 0)
        parts << GetText(TextId::DayFlight);
    // Only the fact that the mark has a note is spoken, not the note's text.
    if (hasMark && !mark.Note.isEmpty())
        parts << GetText(TextId::DayNoteMark);
    return parts.join(u", "_s);
}

CRenderWnd* CRenderWndAccessible::Surface() const
{
    return static_cast<CRenderWnd*>(widget());
}

int CRenderWndAccessible::childCount() const
{
    // Read from the layout on each call, so the count follows the surface between the month grid
    // and the week row.
    return int(Surface()->Layout().Cells().size());
}

QAccessibleInterface* CRenderWndAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // An index asked for before returns its cached interface, so a screen reader keeps the same
    // cell object.
    if (const auto found = m_cells.constFind(index); found != m_cells.constEnd())
        return QAccessible::accessibleInterface(*found);
    // A new cell is registered and its id is stored under its index. m_cells is mutable because
    // child() is const in Qt's interface.
    auto* cell = new CCalendarDayAccessible(Surface(), index);
    m_cells.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int CRenderWndAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* cell = dynamic_cast<const CCalendarDayAccessible*>(child);
    // Only a valid cell of this same surface has an index; anything else gives -1.
    if (!cell || cell->Surface() != Surface() || !cell->isValid())
        return -1;
    return cell->Index();
}

QAccessibleInterface* CRenderWndAccessible::childAt(int x, int y) const
{
    // Qt passes screen coordinates, so the point is mapped into the surface before the cell
    // rectangles are tested. The first cell containing it is returned.
    const QPoint point = Surface()->mapFromGlobal(QPoint(x, y));
    const CalendarLayout layout = Surface()->Layout();
    const std::vector<CalendarLayout::Cell>& cells = layout.Cells();
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].rect.contains(point))
            return child(int(i));
    return nullptr;
}

QAccessibleInterface* CRenderWndAccessible::focusChild() const
{
    const int selected = SelectedIndex();
    // A cell counts as focused only while the surface has keyboard focus and the selected day is
    // among the shown cells.
    return Surface()->hasFocus() && selected >= 0 ? child(selected) : nullptr;
}

QString CRenderWndAccessible::text(QAccessible::Text t) const
{
    // The description says which month or week the cells show.
    if (t == QAccessible::Description && Surface()->accessibleDescription().isEmpty()) {
        const CalendarLayout layout = Surface()->Layout();
        const QDate base = ToQDate(layout.BaseDate());
        // In the week row the description runs from the first cell's date to the last, joined by
        // an en dash. In the grid it gives only the month and year of the layout's base date.
        if (layout.IsWeekRow())
            return QLocale().toString(ToQDate(layout.Cells().front().date), u"d MMMM yyyy"_s) + u" \u2013 "_s
                   + QLocale().toString(ToQDate(layout.Cells().back().date), u"d MMMM yyyy"_s);
        return QLocale().toString(base, u"MMMM yyyy"_s);
    }
    return QAccessibleWidget::text(t);
}

void* CRenderWndAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Returning this object for the table interface lets a screen reader call the row, column and
    // cell methods below on it.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int CRenderWndAccessible::SelectedIndex() const
{
    const PackedDate selected = Surface()->Context().planner.view.SelectedDate;
    // A date that strips to kNoDate means nothing is selected. The flags are stripped before the
    // comparison, so a week selection still finds its day's cell.
    if (StripFlags(selected) == kNoDate)
        return -1;
    const CalendarLayout layout = Surface()->Layout();
    const std::vector<CalendarLayout::Cell>& cells = layout.Cells();
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].date == StripFlags(selected))
            return int(i);
    return -1;
}

QAccessibleInterface* CRenderWndAccessible::caption() const
{
    return nullptr;
}

QAccessibleInterface* CRenderWndAccessible::summary() const
{
    return nullptr;
}

QAccessibleInterface* CRenderWndAccessible::cellAt(int row, int column) const
{
    // Out-of-range rows or columns give null; row 2, column 3 maps to child 2 * 7 + 3 = 17.
    if (row < 0 || row >= rowCount() || column < 0 || column >= kDaysPerWeek)
        return nullptr;
    return child(row * kDaysPerWeek + column);
}

int CRenderWndAccessible::selectedCellCount() const
{
    // At most one cell is ever selected.
    return SelectedIndex() >= 0 ? 1 : 0;
}

QList<QAccessibleInterface*> CRenderWndAccessible::selectedCells() const
{
    const int selected = SelectedIndex();
    if (selected < 0)
        return {};
    return {child(selected)};
}

QString CRenderWndAccessible::columnDescription(int column) const
{
    if (column < 0 || column >= kDaysPerWeek)
        return {};
    // Weekdays count from Sunday = 1, Qt's from Monday = 1.
    const int weekday = Surface()->Layout().HeaderWeekday(column);
    // With the surface's numbering, Sunday (1) becomes Qt's 7 and Monday (2) becomes Qt's 1.
    return QLocale().dayName(weekday == Sunday ? 7 : weekday - 1);
}

QString CRenderWndAccessible::rowDescription(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const CalendarLayout layout = Surface()->Layout();
    // Each row is described by the week number of its label date, counted from the settings' first
    // weekday, giving text such as "w14".
    return u"w%1"_s.arg(WeekNumber(layout.WeekLabelDate(row), Surface()->Context().planner.settings.StartWeekDay()));
}

int CRenderWndAccessible::columnCount() const
{
    return kDaysPerWeek;
}

int CRenderWndAccessible::rowCount() const
{
    return Surface()->Layout().RowCount();
}

int CRenderWndAccessible::selectedColumnCount() const
{
    // Columns are never selected; only a row can be, through the week flag.
    return 0;
}

int CRenderWndAccessible::selectedRowCount() const
{
    return int(selectedRows().size());
}

QList<int> CRenderWndAccessible::selectedColumns() const
{
    return {};
}

QList<int> CRenderWndAccessible::selectedRows() const
{
    // A whole week is selected through the week-number column.
    const int selected = SelectedIndex();
    if (selected < 0 || !HasWeekFlag(Surface()->Context().planner.view.SelectedDate))
        return {};
    // The row comes from the cell index: selected cell 17 lies in row 17 / 7 = 2.
    return {selected / kDaysPerWeek};
}

bool CRenderWndAccessible::isColumnSelected(int) const
{
    return false;
}

bool CRenderWndAccessible::isRowSelected(int row) const
{
    return selectedRows().contains(row);
}

bool CRenderWndAccessible::selectRow(int)
{
    // Selection changes through the table interface are refused; a day is selected through a
    // cell's press action.
    return false;
}

bool CRenderWndAccessible::selectColumn(int)
{
    return false;
}

bool CRenderWndAccessible::unselectRow(int)
{
    return false;
}

bool CRenderWndAccessible::unselectColumn(int)
{
    return false;
}

// Nothing is tracked here, since every query reads the surface live.
void CRenderWndAccessible::modelChange(QAccessibleTableModelChangeEvent*)
{
}
