/*
 * Exposes one day cell of the calendar surface to assistive technology as a table cell with a
 * press action. Each query looks up the cell by index in the surface layout's current cell list,
 * so answers follow whatever month or week is shown. isValid guards those lookups, and a destroyed
 * surface (the guarded pointer turns null) makes the cell invalid. Selection is read from the
 * surface's own accessible interface, and pressing hands the cell's date to ChooseDate.
 */
#include "views/CCalendarDayAccessible.h"

#include "views/CRenderWnd.h"
#include "views/CRenderWndAccessible.h"

namespace {

constexpr int kDaysPerWeek = 7;

} // namespace

CCalendarDayAccessible::CCalendarDayAccessible(CRenderWnd* surface, int index) : m_surface(surface), m_index(index)
{
}

// An index kept from a larger layout becomes invalid rather than reading past the cell list.
bool CCalendarDayAccessible::isValid() const
{
    // The week row has fewer cells than the month grid.
    return m_surface && m_index >= 0 && size_t(m_index) < m_surface->Layout().Cells().size();
}

QObject* CCalendarDayAccessible::object() const
{
    // The cell has no QObject of its own; it exists only as a place in the surface's layout.
    return nullptr;
}

QAccessibleInterface* CCalendarDayAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface* CCalendarDayAccessible::parent() const
{
    return m_surface ? QAccessible::queryAccessibleInterface(m_surface.data()) : nullptr;
}

QAccessibleInterface* CCalendarDayAccessible::child(int) const
{
    return nullptr;
}

int CCalendarDayAccessible::childCount() const
{
    return 0;
}

int CCalendarDayAccessible::indexOfChild(const QAccessibleInterface*) const
{
    return -1;
}

QString CCalendarDayAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return {};
    return CRenderWndAccessible::CellName(*m_surface, m_surface->Layout().Cells()[size_t(m_index)].date);
}

void CCalendarDayAccessible::setText(QAccessible::Text, const QString&)
{
}

QRect CCalendarDayAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect cell = m_surface->Layout().Cells()[size_t(m_index)].rect;
    // Layout rectangles are in surface coordinates, so only the top-left corner is mapped to
    // screen coordinates and the size is kept.
    return QRect(m_surface->mapToGlobal(cell.topLeft()), cell.size());
}

QAccessible::Role CCalendarDayAccessible::role() const
{
    return QAccessible::Cell;
}

QAccessible::State CCalendarDayAccessible::state() const
{
    QAccessible::State st;
    if (!isValid()) {
        st.invalid = true;
        return st;
    }
    st.selectable = true;
    st.focusable = true;
    st.invisible = !m_surface->isVisible();
    if (isSelected()) {
        st.selected = true;
        // Focus is reported only on the selected cell, and only while the surface holds keyboard
        // focus.
        st.focused = m_surface->hasFocus();
    }
    return st;
}

void* CCalendarDayAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

bool CCalendarDayAccessible::isSelected() const
{
    if (!m_surface)
        return false;
    // If the surface's interface is of another type, the cast yields null and no cell counts as
    // selected.
    auto* grid = dynamic_cast<CRenderWndAccessible*>(QAccessible::queryAccessibleInterface(m_surface.data()));
    return grid && grid->SelectedIndex() == m_index;
}

QList<QAccessibleInterface*> CCalendarDayAccessible::columnHeaderCells() const
{
    return {};
}

QList<QAccessibleInterface*> CCalendarDayAccessible::rowHeaderCells() const
{
    return {};
}

int CCalendarDayAccessible::columnIndex() const
{
    // Cells run row by row, seven to a row: index 9 gives column 9 % 7 = 2 and row 9 / 7 = 1.
    return m_index % kDaysPerWeek;
}

int CCalendarDayAccessible::rowIndex() const
{
    return m_index / kDaysPerWeek;
}

int CCalendarDayAccessible::columnExtent() const
{
    return 1;
}

int CCalendarDayAccessible::rowExtent() const
{
    return 1;
}

QAccessibleInterface* CCalendarDayAccessible::table() const
{
    return parent();
}

QStringList CCalendarDayAccessible::actionNames() const
{
    return {pressAction()};
}

void CCalendarDayAccessible::doAction(const QString& actionName)
{
    // Other action names, or a press on an invalid cell, do nothing.
    if (actionName == pressAction() && isValid())
        m_surface->ChooseDate(m_surface->Layout().Cells()[size_t(m_index)].date);
}

QStringList CCalendarDayAccessible::keyBindingsForAction(const QString&) const
{
    return {};
}
