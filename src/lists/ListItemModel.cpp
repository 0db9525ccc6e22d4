/*
 * Keeps one qint32 value per row under a list of column captions and hands each row's value out
 * for ItemDataRole only. Every edit is wrapped in Qt's insert, remove or reset notifications, or
 * reported with dataChanged for a swap, so attached views stay in step. Setting the columns also
 * empties the rows.
 */
#include "lists/ListItemModel.h"

#include <algorithm>
#include <utility>

ListItemModel::ListItemModel(QObject* parent) : QAbstractTableModel(parent)
{
}

ListItemModel::~ListItemModel() = default;

int ListItemModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RowCount();
}

int ListItemModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant ListItemModel::data(const QModelIndex& index, int role) const
{
    if (role != ItemDataRole || !index.isValid() || !IsRow(index.row()))
        return {};
    // The column is ignored, so every cell of a row returns the same value.
    return m_rows[size_t(index.row())];
}

QVariant ListItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_captions.size())
        return {};
    return m_captions[section];
}

Qt::ItemFlags ListItemModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void ListItemModel::SetColumns(const QStringList& captions)
{
    beginResetModel();
    m_captions = captions;
    // Rows are dropped in the same reset, so views see one change.
    m_rows.clear();
    endResetModel();
}

qint32 ListItemModel::Data(int row) const
{
    // Out-of-range rows give -1, which cannot be told apart from a stored -1.
    return IsRow(row) ? m_rows[size_t(row)] : -1;
}

int ListItemModel::Find(qint32 data) const
{
    // With duplicate values, the first matching row wins.
    const auto found = std::find(m_rows.begin(), m_rows.end(), data);
    return found == m_rows.end() ? -1 : int(found - m_rows.begin());
}

int ListItemModel::Append(qint32 data)
{
    return Insert(RowCount(), data);
}

int ListItemModel::Insert(int row, qint32 data)
{
    // For example, with 4 rows, Insert(-3, x) lands at row 0 and Insert(9, x) at row 4; the row
    // actually used is returned.
    row = std::clamp(row, 0, RowCount());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(m_rows.begin() + row, data);
    endInsertRows();
    return row;
}

bool ListItemModel::Remove(int row)
{
    if (!IsRow(row))
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    return true;
}

bool ListItemModel::Swap(int row, int other)
{
    if (!IsRow(row) || !IsRow(other))
        return false;
    if (row == other)
        return true;
    std::swap(m_rows[size_t(row)], m_rows[size_t(other)]);
    // Both swapped rows are reported across all columns, for ItemDataRole only.
    const int last = std::max(0, columnCount() - 1);
    emit dataChanged(index(row, 0), index(row, last), {ItemDataRole});
    emit dataChanged(index(other, 0), index(other, last), {ItemDataRole});
    return true;
}

void ListItemModel::Assign(std::vector<qint32> rows)
{
    beginResetModel();
    // Takes the moved vector whole, replacing all rows in one reset.
    m_rows = std::move(rows);
    endResetModel();
}

void ListItemModel::Clear()
{
    Assign({});
}
