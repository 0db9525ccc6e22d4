#pragma once

#include "model/PackedDate.h"

#include <QAccessibleWidget>

#include <QHash>

class CRenderWnd;

// The calendar surface as a screen reader reads it: a table of the month
// grid's 42 days (six rows) or the week row's 7, one cell per day, named
// with the day as a person says it and what the grid shows on it. The
// selected day is the selected cell, and the focused one while the surface
// has the focus; a cell's press action selects its day.
class CRenderWndAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit CRenderWndAccessible(CRenderWnd* surface);
    ~CRenderWndAccessible() override;

    // Makes the surface answer with this interface; safe to call again.
    static void Install();

    // What a cell says: "Friday 11 December 2026, 3 tasks, 1 done, holiday:
    // Christmas, flight, note".
    static QString CellName(const CRenderWnd& surface, PackedDate date);

    CRenderWnd* Surface() const;

    // QAccessibleInterface
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override;
    QAccessibleInterface* summary() const override;
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // The cell (row * 7 + column) of the selected day; -1 when none is shown.
    int SelectedIndex() const;

private:
    // Cells are kept by their place in the grid and read the surface live,
    // so a repaint never makes a screen reader's cell stale.
    mutable QHash<int, QAccessible::Id> m_cells;
};
