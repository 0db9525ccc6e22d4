/*
 * Checks the task list control against tasks in the fixture's store, with the task editor replaced
 * by a lambda that the test steers through newTitle and editorChangesCategories. Opening a row
 * calls that editor with the row's task index. On OK the control writes the task back, marks the
 * store modified and emits TaskEdited, which SignalLog records. Further tests cover rows whose
 * task or category is gone, and the colours the cells are painted in.
 */
#include "lists/CTodoListCtrl.h"

#include "ListFixture.h"

#include "lists/CMyTreeCtrl.h"
#include "model/CategoryList.h"
#include "model/LanguageModule.h"
#include "storage/Settings.h"
#include "support/SignalLog.h"

#include <QTest>

namespace {

class CTodoListCtrlTest : public ListFixture
{
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        list = std::make_unique<CTodoListCtrl>(objects->context, 1162);
        // The title column is 300 or 150 pixels wide by screen class, category and date are half
        // that each, and the widget has 20 pixels spare: 620 wide on a large screen.
        const int w = GetParam() ? 300 : 150;
        list->SetupColumns(QStringLiteral("ListSearch"),
                           {GetText(TextId::ColumnTitle), GetText(TextId::ColumnCategory), GetText(TextId::ColumnDate)},
                           {w, w / 2, w / 2});
        list->resize(2 * w + 20, 200);
        // Records each index it is called with, reports categoriesChanged from the flag, and
        // cancels by returning false while newTitle is empty.
        list->SetTaskEditor([this](TaskRecord& task, int index, bool& categoriesChanged, QWidget*) {
            edited << index;
            categoriesChanged = editorChangesCategories;
            if (newTitle.isEmpty())
                return false;
            task.Title = newTitle;
            return true;
        });
        // Logged directly, so each emission is in the log when the call returns.
        log.Watch(list.get(), &CTodoListCtrl::TaskEdited, QStringLiteral("TaskEdited"), Qt::DirectConnection);
        list->show();
    }
    void TearDown() override
    {
        list.reset();
        ListFixture::TearDown();
    }

    std::unique_ptr<CTodoListCtrl> list;
    QList<int> edited;
    QString newTitle; // empty: the editor is cancelled
    bool editorChangesCategories = false;
    SignalLog log;
};

TEST_P(CTodoListCtrlTest, OpeningARowEditsItsTaskAndStoresItOnOk)
{
    const int task = AddTask(QStringLiteral("Draft"), 1);
    list->AppendRow(task);
    // Cleared so the next checks see only what opening the row does.
    objects->store.SetModified(false);

    list->OpenItem(0);
    EXPECT_EQ(edited, QList<int>{task});
    EXPECT_EQ(objects->store.GetTask(task)->Title, QStringLiteral("Draft"));
    EXPECT_FALSE(objects->store.Modified());
    // Both flags are false when the editor cancels without changing categories; after the OK
    // below, with categories changed, both are true.
    EXPECT_EQ(log.Take(), QStringLiteral("TaskEdited(0,false,false)"));

    // A double tap on the row, and Enter on the selected row, open it too.
    newTitle = QStringLiteral("Final");
    editorChangesCategories = true;
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(0, 0).center());
    EXPECT_EQ(objects->store.GetTask(task)->Title, QStringLiteral("Final"));
    EXPECT_TRUE(objects->store.Modified());
    EXPECT_EQ(log.Take(), QStringLiteral("TaskEdited(0,true,true)"));
    list->SelectRow(0);
    QTest::keyClick(list.get(), Qt::Key_Return);
    // The third call: OpenItem, the double tap, and now Return.
    EXPECT_EQ(edited.size(), 3);
    EXPECT_EQ(list->focusWidget(), list.get()) << "the list takes the focus back";
}

TEST_P(CTodoListCtrlTest, ARowWhoseTaskIsGoneOpensNothingAndPaintsEmptyCells)
{
    const int gone = AddTask(QStringLiteral("Gone"), 1);
    const int kept = AddTask(QStringLiteral("Kept"), 1);
    list->AppendRow(gone);
    list->AppendRow(kept);
    // Deleted after its row was appended, so row 0 keeps the index of a task the store no longer
    // has.
    objects->store.DeleteTask(gone);

    list->OpenItem(0);
    EXPECT_TRUE(edited.isEmpty());
    const QImage shot = Shot(*list->viewport());
    for (int column = 0; column < 3; ++column) {
        EXPECT_TRUE(EmptyCell(shot, list->CellRect(0, column))) << "column " << column;
        EXPECT_FALSE(EmptyCell(shot, list->CellRect(1, column))) << "column " << column;
    }
}

TEST_P(CTodoListCtrlTest, TextsTakeTheCategorysColourAndALostCategoryIsNamedInBlack)
{
    const int work = AddTask(QStringLiteral("Report"), 1);
    const int lost = AddTask(QStringLiteral("Orphan"), 2);
    list->AppendRow(work);
    list->AppendRow(lost);
    // The category is gone from the store's list, the task still points at it.
    CategoryList categories = objects->store.Categories();
    categories.Delete(2);
    objects->store.ReplaceCategories(categories);
    objects->store.SetCategory(lost, 2);

    const QImage shot = Shot(*list->viewport());
    const quint32 workColour = objects->store.Categories().Get(1)->Color;
    EXPECT_TRUE(ShowsColour(shot, list->CellRect(0, 0), workColour));
    EXPECT_TRUE(ShowsColour(shot, list->CellRect(0, 1), workColour));
    EXPECT_TRUE(ShowsColour(shot, list->CellRect(1, 1), 0x000000)) << "text 249 in black";
    EXPECT_FALSE(ShowsColour(shot, list->CellRect(1, 1), workColour));
    EXPECT_TRUE(ShowsColour(shot, list->CellRect(1, 2), 0x000000)) << "the date";

    // Completed tasks take the completed colour when the settings ask.
    objects->settings.SetColorComp(true);
    objects->store.SetCompleted(work, 1, false);
    const QImage done = Shot(*list->viewport());
    EXPECT_TRUE(ShowsColour(done, list->CellRect(0, 1), objects->settings.AgendaComp()));
    EXPECT_FALSE(ShowsColour(done, list->CellRect(0, 1), workColour));
}

TEST_P(CTodoListCtrlTest, TheCurrentTaskIsMarkedUnlessSelected)
{
    const int task = AddTask(QStringLiteral("Now"), 0);
    list->AppendRow(task);
    objects->store.SetCurrent(task);
    const QRect title = list->CellRect(0, 0);
    // 4 pixels in from the title cell's right edge, where the background shows rather than text.
    const QPoint background(title.right() - 4, title.center().y());
    const QRgb current = ColorFromRef(objects->settings.Current()).rgb();
    EXPECT_EQ(Shot(*list->viewport()).pixel(background), current);
    list->SelectRow(0);
    // Selecting the row replaces the current-task mark with a white background at that point.
    EXPECT_EQ(Shot(*list->viewport()).pixel(background), QColor(Qt::white).rgb());
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, CTodoListCtrlTest, ::testing::Bool(), ScreenClassName);

} // namespace
