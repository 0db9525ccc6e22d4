/*
 * Checks ListItemModel as a Qt item model in which each row holds one integer item datum under
 * columns that have captions only. Insert, Remove, Swap, Find and Clear change the rows while the
 * columns stay. QAbstractItemModelTester watches every change the tests make and reports a broken
 * model contract as a warning instead of failing the test.
 */
#include "lists/ListItemModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Reads the rows back through the model's own Data accessor, in row order, so a test can check the
// whole order in one comparison.
QList<qint32> Rows(const ListItemModel& model)
{
    QList<qint32> rows;
    for (int row = 0; row < model.RowCount(); ++row)
        rows << model.Data(row);
    return rows;
}

class ListItemModelTest : public ::testing::Test
{
protected:
    ListItemModelTest() { model.SetColumns({QStringLiteral("Name"), QStringLiteral("Color")}); }

    ListItemModel model;
    // Declared after model, so it is built after the model and destroyed before it, because
    // members are constructed in declaration order.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Warning};
};

TEST_F(ListItemModelTest, RowsCarryOnlyTheirItemDataUnderTheCaptions)
{
    model.Append(4);
    model.Append(9);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Color"));
    EXPECT_EQ(model.data(model.index(1, 1), ListItemModel::ItemDataRole).toInt(), 9);
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::DisplayRole).isValid()) << "no text of its own";
    // Row 2 is one past the last of two rows; both this row and a negative row read as -1.
    EXPECT_EQ(model.Data(2), -1);
    EXPECT_EQ(model.Data(-1), -1);
}

TEST_F(ListItemModelTest, InsertRemoveAndSwapKeepTheOrder)
{
    model.Assign({1, 2, 3});
    EXPECT_EQ(model.Insert(1, 7), 1);
    // Position 99 lies past the end of four rows, so the item goes to index 4, and Insert returns
    // where the item went.
    EXPECT_EQ(model.Insert(99, 8), 4) << "clamped to the end";
    EXPECT_EQ(Rows(model), (QList<qint32>{1, 7, 2, 3, 8}));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model.Swap(0, 1));
    // The test expects one dataChanged signal for each of the two swapped rows.
    EXPECT_EQ(changed.count(), 2);
    // With five rows (0 to 4) there is no row 5, so Swap refuses and returns false.
    EXPECT_FALSE(model.Swap(4, 5));
    EXPECT_TRUE(model.Remove(4));
    EXPECT_FALSE(model.Remove(4));
    EXPECT_EQ(Rows(model), (QList<qint32>{7, 1, 2, 3}));
    EXPECT_EQ(model.Find(2), 2);
    EXPECT_EQ(model.Find(8), -1);

    model.Clear();
    EXPECT_EQ(model.RowCount(), 0);
    EXPECT_EQ(model.columnCount(), 2) << "the columns stay";
}

} // namespace
