/*
 * Fills and paints the category list: Fill stores each category's index in display order as a
 * row's item, and DrawCell looks the item up again to paint its name or colour swatch over white,
 * then the grid lines.
 */
#include "lists/CCateListCtrl.h"

#include "controls/ControlName.h"
#include "lists/TaskCellPaint.h"
#include "model/CategoryList.h"
#include "platform/gui/ColorRef.h"

#include <QPainter>

CCateListCtrl::CCateListCtrl(ViewContext& context, int controlId, QWidget* parent)
    : CCustomListCtrl(context, controlId, parent)
{
    setObjectName(ControlName(u"CCateListCtrl", controlId));
}

void CCateListCtrl::Fill()
{
    // Cleared first so no row stays selected across the reassignment.
    SelectRow(-1);
    std::vector<qint32> rows;
    if (m_categories) {
        rows.reserve(size_t(m_categories->Count()));
        for (int position = 0; position < m_categories->Count(); ++position)
            rows.push_back(m_categories->IndexAt(position));
    }
    Model().Assign(std::move(rows));
}

void CCateListCtrl::DrawCell(QPainter& painter, const QRect& cell, qint32 item, int column, bool selected) const
{
    painter.fillRect(cell, Qt::white);
    // An item whose category is not found, or no list set, leaves the white cell with only its
    // lines.
    if (const CategoryRecord* category = m_categories ? m_categories->Get(item) : nullptr) {
        const QColor color = ColorFromRef(category->Color);
        if (column == 0) {
            painter.setFont(ListFont());
            painter.setPen(color);
            DrawCellText(painter, cell.left() + 3, cell.right(), cell, category->Name);
        } else if (column == 1) {
            const QRect swatch = SwatchRect(cell);
            painter.fillRect(swatch, color);
            painter.setPen(Qt::black);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        }
    }

    DrawSeparatorLine(painter, cell.left(), cell);
    // Selected rows get their frame from the base's drawRow instead of the bottom line here.
    if (!selected) {
        painter.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
        if (column == 1)
            DrawSeparatorLine(painter, cell.right(), cell);
    }
}
