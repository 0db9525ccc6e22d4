/*
 * A single-selection report list built on a tree view with no indentation: each row holds one item
 * value in the list model, and subclasses paint cells through DrawCell and react through OpenItem
 * and ToggleItem. drawRow paints each visible column by calling DrawCell in a clipped cell, then
 * frames the selected row in the highlight colour. Column widths are read from and written to the
 * settings under a list name, and keys, taps and double clicks turn into commands, selection
 * clearing or OpenItem.
 */
#include "lists/CCustomListCtrl.h"

#include "lists/RowHeightDelegate.h"

#include "controls/ControlName.h"
#include "lists/CMyTreeCtrl.h"
#include "platform/gui/ColorRef.h"
#include "platform/gui/DisplayFonts.h"
#include "platform/gui/Images.h"
#include "platform/gui/ScreenClass.h"
#include "storage/Settings.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

CCustomListCtrl::CCustomListCtrl(ViewContext& context, int controlId, QWidget* parent)
    : QTreeView(parent)
    , m_context(context)
    , m_controlId(controlId)
    , m_model(new ListItemModel(this))
    , m_rowHeight(new RowHeightDelegate(this))
{
    setObjectName(ControlName(u"CCustomListCtrl", controlId));
    // The model and the row-height delegate are children of the view, so they go with it.
    setModel(m_model);
    setItemDelegate(m_rowHeight);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    // Uniform row heights let the view take the delegate's height from one row.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setExpandsOnDoubleClick(false);
    setFocusPolicy(Qt::StrongFocus);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setMinimumSectionSize(0);
    header()->setFont(context.fonts.Ctrl());
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);
    SetListFont(context.planner.settings.Fonts().FontNameCtrl, context.planner.settings.Fonts().FontHCtrl,
                context.planner.settings.Fonts().FontCtrlBold);

    // Each selection change reports the selected row, -1 when none.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit SelectionChanged(SelectedRow()); });
}

CCustomListCtrl::~CCustomListCtrl() = default;

void CCustomListCtrl::SetListFont(const QString& face, int height, bool bold)
{
    const int glyph = Images::GlyphSize(ScreenClass::IsLarge());
    m_font = DisplayFonts::Make(face, std::max(glyph, height), bold, false);
    setFont(m_font);
    // Room for the text and for the glyphs a task row shows.
    m_rowHeight->SetRowHeight(std::max(QFontMetrics(m_font).height(), glyph) + 4);
    // Rows are laid out again later with the new height.
    scheduleDelayedItemsLayout();
}

int CCustomListCtrl::RowHeight() const
{
    return m_rowHeight->RowHeight();
}

bool CCustomListCtrl::SetupColumns(const QString& listName, const QStringList& captions, const QList<int>& widths)
{
    // Mismatched lists change nothing and return false.
    if (captions.size() != widths.size())
        return false;
    m_model->SetColumns(captions);
    const Settings& settings = m_context.planner.settings;
    for (int column = 0; column < int(captions.size()); ++column)
        header()->resizeSection(column, std::max(0, settings.ReadColumnWidth(listName, column, widths[column])));
    return true;
}

void CCustomListCtrl::SaveColumns(const QString& listName) const
{
    const Settings& settings = m_context.planner.settings;
    for (int column = 0; column < header()->count(); ++column)
        settings.WriteColumnWidth(listName, column, header()->sectionSize(column));
}

int CCustomListCtrl::ColumnWidth(int column) const
{
    return column >= 0 && column < header()->count() ? header()->sectionSize(column) : 0;
}

int CCustomListCtrl::SelectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

qint32 CCustomListCtrl::SelectedData() const
{
    const int row = SelectedRow();
    // The item value of the selected row, or -1 with no selection.
    return row < 0 ? -1 : m_model->Data(row);
}

void CCustomListCtrl::SelectRow(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    // An out-of-range row, -1 included, only clears the selection.
    if (!index.isValid()) {
        selectionModel()->clearSelection();
        return;
    }
    // Makes the row current and the only selected one, then scrolls it into view.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

bool CCustomListCtrl::MoveRowUp(int row)
{
    // Row 0 cannot move up; otherwise the model's Swap gives the result.
    return row > 0 && m_model->Swap(row, row - 1);
}

bool CCustomListCtrl::MoveRowDown(int row)
{
    // The last row cannot move down.
    return row >= 0 && row + 1 < RowCount() && m_model->Swap(row, row + 1);
}

int CCustomListCtrl::AppendRow(qint32 item)
{
    return m_model->Append(item);
}

int CCustomListCtrl::InsertRow(int row, qint32 item)
{
    return m_model->Insert(row, item);
}

bool CCustomListCtrl::DeleteRow(int row)
{
    if (row < 0 || row >= RowCount())
        return false;
    // The view would move the selection to a neighbour of a removed current
    // row; here the selection goes with it.
    if (row == SelectedRow() || row == currentIndex().row())
        selectionModel()->clear();
    return m_model->Remove(row);
}

void CCustomListCtrl::DeleteAllRows()
{
    const bool hadSelection = SelectedRow() >= 0;
    m_model->Clear();
    if (hadSelection)
        emit SelectionChanged(-1);
}

void CCustomListCtrl::OnCommand(int command)
{
    const int row = SelectedRow();
    // Commands act only on the selected row; with none they are dropped.
    if (row < 0)
        return;
    if (command == CMyTreeCtrl::kCommandOpenItem)
        OpenItem(row);
    else if (command == CMyTreeCtrl::kCommandToggleItem)
        ToggleItem(row);
}

// ToggleItem, OpenItem and DrawCell do nothing here; subclasses give them behaviour.
void CCustomListCtrl::ToggleItem(int)
{
}

void CCustomListCtrl::OpenItem(int)
{
}

void CCustomListCtrl::DrawCell(QPainter&, const QRect&, qint32, int, bool) const
{
}

QRect CCustomListCtrl::CellRect(int row, int column) const
{
    const QRect rowRect = visualRect(m_model->index(row, 0));
    // An empty rect for a row not laid out or a column out of range.
    if (!rowRect.isValid() || column < 0 || column >= header()->count())
        return {};
    // The left edge is in viewport coordinates, so it moves with horizontal scrolling.
    const int left = columnViewportPosition(column);
    return QRect(left, rowRect.top(), columnWidth(column), rowRect.height());
}

void CCustomListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int columns = header()->count();
    const qint32 item = m_model->Data(index.row());
    // The selected state comes from the selection model, not option.state, and is passed to
    // DrawCell.
    const bool selected = selectionModel()->isRowSelected(index.row(), QModelIndex());
    painter->save();
    // The whole viewport width is painted white first, so space right of the last column is blank.
    painter->fillRect(QRect(0, option.rect.y(), viewport()->width(), option.rect.height()), Qt::white);
    for (int column = 0; column < columns; ++column) {
        // Hidden sections are neither painted nor framed.
        if (header()->isSectionHidden(column))
            continue;
        const QRect cell(columnViewportPosition(column), option.rect.y(), columnWidth(column), option.rect.height());
        painter->save();
        // Clipped so a cell's drawing cannot spill into its neighbours; the frame is drawn after
        // restore, outside the clip.
        painter->setClipRect(cell);
        DrawCell(*painter, cell, item, column, selected);
        painter->restore();

        if (selected) {
            // The selection frame: the cell's top and bottom, the left edge
            // of the first column and the right edge of the last.
            painter->setPen(ColorFromRef(m_context.planner.settings.Highlight()));
            painter->drawLine(cell.left(), cell.top(), cell.right(), cell.top());
            painter->drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
            if (column == 0)
                painter->drawLine(cell.left(), cell.top(), cell.left(), cell.bottom());
            if (column == columns - 1)
                painter->drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
        }
    }
    painter->restore();
}

void CCustomListCtrl::keyPressEvent(QKeyEvent* event)
{
    // The accelerators come before the view's own keys and the dialog's.
    if (const int command = CMyTreeCtrl::CommandOfKey(event)) {
        OnCommand(command);
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void CCustomListCtrl::mousePressEvent(QMouseEvent* event)
{
    // A tap beside the rows clears the selection, as in a report list.
    if (!indexAt(event->position().toPoint()).isValid()) {
        // Focus is taken even so, and SelectRow(-1) clears the selection.
        setFocus(Qt::MouseFocusReason);
        SelectRow(-1);
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void CCustomListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Accepted without calling the base view, so a double click neither expands nor edits; only a
    // hit row opens.
    event->accept();
    if (index.isValid())
        OpenItem(index.row());
}
