#pragma once

#include "lists/ListItemModel.h"
#include "platform/gui/ViewContext.h"

#include <QFont>
#include <QList>
#include <QStringList>
#include <QTreeView>

class RowHeightDelegate;

// A report list over a ListItemModel: rows carry only their item data and
// every cell is painted by DrawCell from the current data, with a frame in
// the Highlight colour around the selected row. Column widths are kept in
// the settings under the list's name + "Col" + the column index. Enter and
// Space are the task tree's commands (open and toggle the selected row), so
// they never reach the dialog; a double tap opens the row under it.
//
// One row at most is selected; SelectionChanged reports every change.
class CCustomListCtrl : public QTreeView
{
    Q_OBJECT

public:
    CCustomListCtrl(ViewContext& context, int controlId, QWidget* parent = nullptr);
    ~CCustomListCtrl() override;

    ViewContext& Context() const { return m_context; }
    int ControlId() const { return m_controlId; }
    ListItemModel& Model() { return *m_model; }
    const ListItemModel& Model() const { return *m_model; }

    // The list's own font: face and style as given, height at least the
    // glyph size of the screen class. It also fixes the row height.
    void SetListFont(const QString& face, int height, bool bold);
    const QFont& ListFont() const { return m_font; }
    int RowHeight() const;

    // The columns, each width read from listName + "Col%ld" (the given width
    // when none is stored). Nothing is set up, and false returned, when the
    // captions and widths differ in number.
    bool SetupColumns(const QString& listName, const QStringList& captions, const QList<int>& widths);
    // Writes the current width of every column under listName.
    void SaveColumns(const QString& listName) const;
    int ColumnWidth(int column) const;

    // ---- Rows
    int RowCount() const { return m_model->RowCount(); }
    qint32 RowData(int row) const { return m_model->Data(row); }
    // -1 when none.
    int SelectedRow() const;
    qint32 SelectedData() const;
    // Selects a row alone; -1 only clears the selection.
    void SelectRow(int row);
    // Exchange the row's item data with its neighbour's; refused at the ends.
    bool MoveRowUp(int row);
    bool MoveRowDown(int row);
    int AppendRow(qint32 item);
    int InsertRow(int row, qint32 item);
    // Deleting the selected row leaves no row selected.
    bool DeleteRow(int row);
    void DeleteAllRows();

    // Runs an accelerator command on the selected row; nothing without one.
    void OnCommand(int command);
    // What Space and Enter do to a row; nothing by default.
    virtual void ToggleItem(int row);
    virtual void OpenItem(int row);

    // The rectangle of a cell in viewport coordinates; column 0 starts at
    // the row's left edge.
    QRect CellRect(int row, int column) const;

signals:
    // LVN_ITEMCHANGED (the selection), sent: the selected row, -1 for none.
    void SelectionChanged(int row);

protected:
    // Paints one cell of a row from the data the row stands for. Painter
    // changes need no restoring: each cell is painted in its own save().
    virtual void DrawCell(QPainter& painter, const QRect& cell, qint32 item, int column, bool selected) const;

    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ViewContext& m_context;
    int m_controlId;
    ListItemModel* m_model;
    RowHeightDelegate* m_rowHeight;
    QFont m_font;
};
