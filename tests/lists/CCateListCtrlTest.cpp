/*
 * Checks the category list control against the fixture's copy of the store's categories, in both
 * screen classes. Rows follow the list's display order, refilling drops the selection, and a
 * category deleted after filling paints as empty cells.
 */
#include "lists/CCateListCtrl.h"

#include "ListFixture.h"

#include "model/CategoryList.h"
#include "model/LanguageModule.h"

namespace {

class CCateListCtrlTest : public ListFixture
{
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        categories = objects->store.Categories();
        list = std::make_unique<CCateListCtrl>(objects->context, 1041);
        list->SetupColumns(QStringLiteral("CateList"), {GetText(TextId::ColumnName), GetText(TextId::ColumnColor)},
                           {120, 60});
        list->SetCategories(&categories);
        list->resize(220, 200);
        list->show();
    }
    void TearDown() override
    {
        list.reset();
        ListFixture::TearDown();
    }

    QList<qint32> Rows() const
    {
        QList<qint32> rows;
        for (int row = 0; row < list->RowCount(); ++row)
            rows << list->RowData(row);
        return rows;
    }

    CategoryList categories;
    std::unique_ptr<CCateListCtrl> list;
};

TEST_P(CCateListCtrlTest, FillsInDisplayOrderWithTheDefaultCategoryFirst)
{
    CategoryRecord errands;
    errands.Name = QStringLiteral("Errands");
    const int index = categories.Add(errands);
    categories.MoveUp(index);
    list->Fill();
    // Errands gets a new index, and MoveUp puts it one place ahead of category 2, so the rows read
    // 0, 1, index, 2 by data.
    EXPECT_EQ(Rows(), (QList<qint32>{0, 1, index, 2}));
    list->SelectRow(1);
    list->Fill();
    EXPECT_EQ(list->SelectedRow(), -1);
}

TEST_P(CCateListCtrlTest, NameInItsColourBesideASwatchAndNothingForAGoneCategory)
{
    list->Fill();
    // Deleted after Fill, so row 2 still holds data for a category that no longer exists.
    categories.Delete(2);
    const QImage shot = Shot(*list->viewport());
    const quint32 work = categories.Get(1)->Color;
    EXPECT_TRUE(ShowsColour(shot, list->CellRect(1, 0), work));
    const QRect swatch = CCateListCtrl::SwatchRect(list->CellRect(1, 1));
    // The swatch shows the category's colour at its centre and a black frame at its corner.
    EXPECT_EQ(shot.pixel(swatch.center()), ColorFromRef(work).rgb());
    EXPECT_EQ(shot.pixel(swatch.topLeft()), QColor(Qt::black).rgb()) << "framed in black";
    EXPECT_TRUE(EmptyCell(shot, list->CellRect(2, 0)));
    EXPECT_TRUE(EmptyCell(shot, list->CellRect(2, 1)));
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, CCateListCtrlTest, ::testing::Bool(), ScreenClassName);

} // namespace
