/*
 * Drives the generic list control through a subclass that records the calls the base makes: open
 * and toggle requests from keys and taps, and one DrawCell call for each painted cell. The list is
 * a child of KeyWitness, which records any key the list passes on to its parent. SignalLog records
 * each SelectionChanged as it is emitted. Column widths round-trip through Settings under the
 * list's name.
 */
#include "lists/CCustomListCtrl.h"

#include "ListFixture.h"

#include "platform/gui/Images.h"
#include "storage/Settings.h"
#include "support/SignalLog.h"

#include <QHeaderView>
#include <QTest>

namespace {

// A list that records what the base asks of it.
class RecordingList : public CCustomListCtrl
{
public:
    using CCustomListCtrl::CCustomListCtrl;

    void ToggleItem(int row) override { calls << QStringLiteral("toggle %1").arg(row); }
    void OpenItem(int row) override { calls << QStringLiteral("open %1").arg(row); }

    QStringList calls;
    // Mutable because DrawCell is const yet must append to it.
    mutable QList<std::pair<qint32, int>> cells; // (item data, column) in paint order

protected:
    void DrawCell(QPainter&, const QRect&, qint32 item, int column, bool) const override { cells.append({item, column}); }
};

// Records the keys that reach the list's parent (the dialog).
class KeyWitness : public QWidget
{
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

class CCustomListCtrlTest : public ListFixture
{
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        // Owned by its Qt parent, owner, which deletes it when the fixture is destroyed; the raw
        // pointer is never deleted here.
        list = new RecordingList(objects->context, 1162, &owner);
        list->SetupColumns(QStringLiteral("TestList"), {QStringLiteral("A"), QStringLiteral("B")}, {80, 60});
        list->setGeometry(0, 0, 200, 160);
        owner.resize(200, 160);
        owner.show();
        // A direct connection writes each emission into the log at once, so a Take() right after a
        // call sees it.
        log.Watch(list, &CCustomListCtrl::SelectionChanged, QStringLiteral("Selection"), Qt::DirectConnection);
    }

    KeyWitness owner;
    RecordingList* list = nullptr;
    SignalLog log;
};

TEST_P(CCustomListCtrlTest, ColumnWidthsComeFromTheListsNameAndGoBackThere)
{
    const Settings& settings = objects->settings;
    settings.WriteColumnWidth(QStringLiteral("Other"), 1, 77);
    RecordingList other(objects->context, 1);
    EXPECT_TRUE(other.SetupColumns(QStringLiteral("Other"), {QStringLiteral("A"), QStringLiteral("B")}, {50, 60}));
    EXPECT_EQ(other.ColumnWidth(0), 50) << "nothing stored: the given width";
    // Only column 1 had a stored width, so 77 replaces the given 60.
    EXPECT_EQ(other.ColumnWidth(1), 77);

    other.header()->resizeSection(0, 41);
    // Saves both columns: the resized 41 and the 77 still in column 1.
    other.SaveColumns(QStringLiteral("Other"));
    EXPECT_EQ(settings.ReadColumnWidth(QStringLiteral("Other"), 0, -1), 41);
    EXPECT_EQ(settings.ReadColumnWidth(QStringLiteral("Other"), 1, -1), 77);

    RecordingList mismatched(objects->context, 2);
    // One title with two widths is refused, and no columns are set at all.
    EXPECT_FALSE(mismatched.SetupColumns(QStringLiteral("Other"), {QStringLiteral("A")}, {50, 60}));
    EXPECT_EQ(mismatched.Model().columnCount(), 0);
}

TEST_P(CCustomListCtrlTest, FontHeightIsAtLeastTheGlyphSize)
{
    const int glyph = Images::GlyphSize(GetParam());
    list->SetListFont(QStringLiteral("Tahoma"), 5, true);
    // 5 is below the glyph size for this screen class, so the font is raised to the glyph size.
    EXPECT_EQ(list->ListFont().pixelSize(), glyph);
    EXPECT_TRUE(list->ListFont().bold());
    list->SetListFont(QStringLiteral("Tahoma"), 30, false);
    EXPECT_EQ(list->ListFont().pixelSize(), 30);
    EXPECT_GE(list->RowHeight(), 30);
}

TEST_P(CCustomListCtrlTest, OneSelectedRowMovesWithSwapsRefusedAtTheEnds)
{
    for (qint32 item : {10, 11, 12})
        list->AppendRow(item);
    EXPECT_EQ(list->SelectedRow(), -1);
    EXPECT_EQ(list->SelectedData(), -1);

    list->SelectRow(1);
    EXPECT_EQ(list->SelectedData(), 11);
    list->SelectRow(2);
    // Take returns the emissions logged since the last Take, separated by spaces; selecting row 1
    // and then row 2 emits both.
    EXPECT_EQ(log.Take(), QStringLiteral("Selection(1) Selection(2)"));

    EXPECT_FALSE(list->MoveRowUp(0));
    EXPECT_FALSE(list->MoveRowDown(2));
    // Rows 10, 11, 12 become 10, 12, 11: row 2 may move up, but moving row 0 up or the last row
    // down is refused.
    EXPECT_TRUE(list->MoveRowUp(2));
    EXPECT_EQ(list->RowData(1), 12);
    EXPECT_EQ(list->RowData(2), 11);

    // Deleting the selected row leaves none selected; -1 clears.
    EXPECT_TRUE(list->DeleteRow(2));
    EXPECT_EQ(list->SelectedRow(), -1);
    EXPECT_EQ(log.Take(), QStringLiteral("Selection(-1)"));
    list->SelectRow(0);
    list->SelectRow(-1);
    EXPECT_EQ(log.Take(), QStringLiteral("Selection(0) Selection(-1)"));

    // A tap below the rows clears the selection, as in a report list.
    list->SelectRow(1);
    // 4 pixels above the viewport's bottom edge, below the three rows of this 160-pixel-high list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, list->viewport()->height() - 4));
    EXPECT_EQ(list->SelectedRow(), -1);
}

TEST_P(CCustomListCtrlTest, EnterOpensSpaceTogglesAndADoubleTapOpensTheRowUnderIt)
{
    for (qint32 item : {10, 11, 12})
        list->AppendRow(item);
    list->setFocus();
    // With no row selected, Return reaches neither OpenItem nor the owner, as the later check on
    // owner.keys shows.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(list->calls.isEmpty()) << "nothing selected";

    list->SelectRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(list->calls, (QStringList{QStringLiteral("open 1"), QStringLiteral("open 1"), QStringLiteral("toggle 1")}));
    EXPECT_TRUE(owner.keys.isEmpty()) << "the dialog never sees them";
    // Escape is the one key here that the list does not keep, so it reaches the parent.
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(owner.keys, QList<int>{Qt::Key_Escape});

    list->calls.clear();
    const QPoint third = list->CellRect(2, 1).center();
    // Double-clicking column 1 of row 2 opens row 2.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(list->calls, QStringList{QStringLiteral("open 2")});
}

TEST_P(CCustomListCtrlTest, EveryCellIsPaintedByDrawCellAndTheSelectedRowFramed)
{
    list->AppendRow(10);
    list->AppendRow(11);
    list->SelectRow(1);
    list->cells.clear();
    const QImage shot = Shot(*list->viewport());
    // Cells are drawn row by row, left to right, and DrawCell gets each row's item data, not its
    // row number.
    EXPECT_EQ(list->cells, (QList<std::pair<qint32, int>>{{10, 0}, {10, 1}, {11, 0}, {11, 1}}));

    const QRgb highlight = ColorFromRef(objects->settings.Highlight()).rgb();
    const QRect first = list->CellRect(1, 0);
    const QRect last = list->CellRect(1, 1);
    EXPECT_EQ(first.left(), 0) << "column 0 starts at the row's edge";
    // The frame is checked on all four outer edges of the selected row: the top and bottom of cell
    // 0, its left edge, and the right edge of cell 1.
    EXPECT_EQ(shot.pixel(first.center().x(), first.top()), highlight);
    EXPECT_EQ(shot.pixel(first.center().x(), first.bottom()), highlight);
    EXPECT_EQ(shot.pixel(first.left(), first.center().y()), highlight);
    EXPECT_EQ(shot.pixel(last.right(), last.center().y()), highlight);
    EXPECT_NE(shot.pixel(first.right(), first.center().y()), highlight) << "no line between the cells";
    const QRect unselected = list->CellRect(0, 0);
    EXPECT_NE(shot.pixel(unselected.center().x(), unselected.top()), highlight);
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, CCustomListCtrlTest, ::testing::Bool(), ScreenClassName);

} // namespace
