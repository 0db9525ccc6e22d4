#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// The item storage of the report lists: flat rows that carry nothing but
// their item data (a task's store index, a category index), under column
// captions. The lists paint every cell from the current data, so a row never
// holds text of its own.
class ListItemModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The row's item data as a signed number.
    static constexpr int ItemDataRole = Qt::UserRole;

    explicit ListItemModel(QObject* parent = nullptr);
    ~ListItemModel() override;

    // ---- The item model
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // ---- Columns
    // Replaces the columns (and drops the rows).
    void SetColumns(const QStringList& captions);
    const QStringList& Captions() const { return m_captions; }

    // ---- Rows
    int RowCount() const { return int(m_rows.size()); }
    // The item data of a row; -1 for a row outside the list.
    qint32 Data(int row) const;
    // The first row holding data, -1 when none.
    int Find(qint32 data) const;
    // Appends a row; returns its number.
    int Append(qint32 data);
    // Inserts a row before row (clamped to the end); returns its number.
    int Insert(int row, qint32 data);
    // False for a row outside the list.
    bool Remove(int row);
    // Exchanges the item data of two rows; false when either is outside.
    bool Swap(int row, int other);
    // All rows at once, in one reset.
    void Assign(std::vector<qint32> rows);
    void Clear();

private:
    bool IsRow(int row) const { return row >= 0 && row < RowCount(); }

    QStringList m_captions;
    std::vector<qint32> m_rows;
};
