#pragma once

#include <QStyledItemDelegate>

// Gives every row of a view the same height; the trees and lists that use
// it paint their rows themselves.
class RowHeightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    int RowHeight() const { return m_height; }
    void SetRowHeight(int height) { m_height = height; }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(1, m_height); }

private:
    int m_height = 16;
};
