/*
 * Exercises the category editor dialog against the fixture's store. Each test opens a CDlgCategory
 * on the store's categories and drives it through its buttons, keys and colour popup. It then
 * checks both the dialog's working copy, read through Categories(), and the rows of its list. The
 * copy reaches the store only when a test hands it to ReplaceCategories after OK, so store checks
 * made before that show that edits stay in the copy. Every test runs once per screen class through
 * the Bool parameter.
 */
#include "dialogs/CDlgCategory.h"

#include "DialogFixture.h"

#include "controls/CBtnColor.h"
#include "controls/CColorPopup.h"
#include "controls/CEditClr.h"
#include "controls/CStaticClr.h"
#include "controls/ControlTestSupport.h"
#include "lists/CCateListCtrl.h"
#include "model/LanguageModule.h"
#include "storage/Settings.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Each test starts with a freshly opened dialog. TearDown destroys it before the base fixture
// tears down, so the dialog goes before the context and store it was built from.
class CDlgCategoryTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        Open();
    }
    void TearDown() override
    {
        dialog.reset();
        DialogFixture::TearDown();
    }

    void Open()
    {
        // Reassigning the unique_ptr destroys any earlier dialog, so a test may call Open again to
        // see what a new dialog restores.
        dialog = std::make_unique<CDlgCategory>(objects->context, Store().Categories());
        ShowActive(*dialog);
    }

    // Files a task under the given category directly in the store and returns what AddTask
    // returns; the tests later pass that value to GetCategory to look the task up.
    int AddTask(qint32 category)
    {
        TaskRecord task;
        task.Title = QStringLiteral("Task");
        task.Category = category;
        return Store().AddTask(task, true);
    }

    // The categories of the copy and the rows of the list, in display order.
    QList<qint32> Order() const
    {
        // Walks the copy's display positions and maps each one to its category index. Rows does
        // the same for the list, so comparing the two checks that list and copy agree on order.
        QList<qint32> order;
        for (int position = 0; position < dialog->Categories().Count(); ++position)
            order << dialog->Categories().IndexAt(position);
        return order;
    }
    QList<qint32> Rows() const
    {
        QList<qint32> rows;
        for (int row = 0; row < dialog->List()->RowCount(); ++row)
            rows << dialog->List()->RowData(row);
        return rows;
    }

    // Finds the row through the list model by category index rather than by row number, so it
    // still hits the right category after moves or deletions.
    void SelectCategory(qint32 index) { dialog->List()->SelectRow(dialog->List()->Model().Find(index)); }
    void TypeName(const QString& name)
    {
        // Clearing the field first makes keyClicks replace the text instead of appending to it.
        // Typing through key events runs the dialog's edit handling as a user's typing would.
        dialog->NameField()->SetText(QString());
        QTest::keyClicks(dialog->NameField(), name);
    }
    // Picks a colour in the colour button's grid with the pen.
    quint32 PickColour(int swatch)
    {
        // Tapping opens the popup, and RunPosted lets the posted events that show it run before
        // the popup is read.
        Tap(dialog->ColorButton());
        RunPosted();
        CColorPopup* popup = dialog->ColorButton()->Popup();
        EXPECT_NE(popup, nullptr);
        // EXPECT_NE rather than ASSERT_NE, since ASSERT_ needs a void function; the early return
        // gives 0 so the caller's checks fail instead of crashing.
        if (!popup)
            return 0;
        Pen(popup, QEvent::MouseButtonPress, popup->SwatchRect(swatch).center());
        Pen(popup, QEvent::MouseButtonRelease, popup->SwatchRect(swatch).center());
        RunPosted();
        // Returns the palette entry for the tapped swatch so the caller can compare it with the
        // colour the category now holds.
        return CColorPopup::Palette()[size_t(swatch)];
    }
    quint32 ColourOf(qint32 index) const { return dialog->Categories().Get(index)->Color; }

    std::unique_ptr<CDlgCategory> dialog;
};

TEST_P(CDlgCategoryTest, StartsWithTheStoresCategoriesAndOnlyAddAvailable)
{
    // With nothing selected only Add is enabled; Modify, Delete, Up and Down each need a selected
    // category.
    EXPECT_EQ(Rows(), (QList<qint32>{0, 1, 2}));
    EXPECT_EQ(dialog->Banner()->text(), QStringLiteral("Categories"));
    EXPECT_EQ(dialog->NameField()->placeholderText(), GetText(TextId::ColumnName));
    EXPECT_TRUE(dialog->AddButton()->isEnabled());
    for (QPushButton* button : {dialog->ModifyButton(), dialog->DeleteButton(), dialog->UpButton(), dialog->DownButton()})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    // The two columns take half and a quarter of the list while nothing is stored.
    EXPECT_NEAR(dialog->List()->ColumnWidth(0), 2 * dialog->List()->ColumnWidth(1), 1);
    // Opening the dialog alone counts as no change.
    EXPECT_FALSE(dialog->Changed());
}

TEST_P(CDlgCategoryTest, TheFirstCategoryCanBeRecolouredButNotRenamedDeletedOrMoved)
{
    // Category 0 is the default category. Selecting it disables the name field, its label and Add,
    // but leaves Modify enabled for recolouring.
    SelectCategory(0);
    EXPECT_FALSE(dialog->NameField()->isEnabled());
    EXPECT_FALSE(dialog->NameLabel()->isEnabled());
    EXPECT_FALSE(dialog->AddButton()->isEnabled());
    EXPECT_TRUE(dialog->ModifyButton()->isEnabled());
    EXPECT_FALSE(dialog->DeleteButton()->isEnabled());
    EXPECT_FALSE(dialog->UpButton()->isEnabled());
    EXPECT_FALSE(dialog->DownButton()->isEnabled());
    EXPECT_EQ(dialog->NameField()->Text(), GetText(TextId::DefaultCategoryName));
    EXPECT_TRUE(dialog->List()->hasFocus());

    // The colour button recolours it at once; Modify takes the button's colour too.
    const quint32 picked = PickColour(9);
    EXPECT_EQ(ColourOf(0), picked);
    EXPECT_TRUE(dialog->Changed());
    // SetColor sets the button directly without the popup, so here it is Modify that moves the
    // colour into the copy, while the name stays the default name.
    dialog->ColorButton()->SetColor(0x404080);
    dialog->Modify();
    EXPECT_EQ(ColourOf(0), 0x404080u);
    EXPECT_EQ(dialog->Categories().Get(0)->Name, GetText(TextId::DefaultCategoryName));

    // Even when asked, it stays where and what it is.
    dialog->Delete();
    dialog->MoveUp();
    dialog->MoveDown();
    // Each refused action shows exactly one message, so the three calls give three messages in
    // call order.
    EXPECT_EQ(TakeMessages(), (QStringList{GetText(TextId::DefaultCategoryStays), GetText(TextId::SelectCategoryToMove),
                                           GetText(TextId::SelectCategoryToMove)}));
    EXPECT_EQ(Order(), (QList<qint32>{0, 1, 2}));
    EXPECT_TRUE(dialog->Categories().IsLive(0));
}

TEST_P(CDlgCategoryTest, DeletingACategoryUsedByThreeTasksSaysSoAndTheTasksGoToTheDefaultCategory)
{
    // Three tasks use category 1 and one uses category 2. The count in the delete prompt comes
    // from these tasks.
    const QList<int> tasks{AddTask(1), AddTask(1), AddTask(1)};
    AddTask(2);
    SelectCategory(1);
    EXPECT_TRUE(dialog->DeleteButton()->isEnabled());

    // messageReplies supplies the answers to the coming prompts in order. A No keeps the category
    // live and leaves Changed false.
    Prompts().messageReplies = {UserPrompts::No};
    dialog->Delete();
    EXPECT_EQ(TakeMessages(), QStringList{GetText(TextId::DeleteCategoryInUse).arg(3)});
    EXPECT_TRUE(dialog->Categories().IsLive(1));
    EXPECT_FALSE(dialog->Changed());

    Prompts().messageReplies = {UserPrompts::Yes};
    // The Delete key on the list takes the same path as Delete(), showing the same prompt.
    QTest::keyClick(dialog->List(), Qt::Key_Delete);
    EXPECT_EQ(TakeMessages(), QStringList{GetText(TextId::DeleteCategoryInUse).arg(3)});
    EXPECT_EQ(Rows(), (QList<qint32>{0, 2}));
    // After a delete the selection is cleared and focus moves to the name field, ready for the
    // next entry.
    EXPECT_EQ(dialog->List()->SelectedRow(), -1);
    EXPECT_TRUE(dialog->NameField()->hasFocus());
    EXPECT_EQ(Store().GetCategory(tasks[0]), 1) << "nothing reaches the store before the commit";
    EXPECT_TRUE(dialog->Changed());

    // The count is the store's, whatever the copy holds.
    SelectCategory(2);
    Prompts().messageReplies = {UserPrompts::No};
    dialog->Delete();
    // The count is 1, for the single task filed under category 2 above, even though the copy no
    // longer holds category 1.
    EXPECT_EQ(TakeMessages(), QStringList{GetText(TextId::DeleteCategoryInUse).arg(1)});

    dialog->PressOk();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The test applies the copy to the store itself. The three tasks of the deleted category then
    // read as category 0, while the task filed under category 2 keeps it.
    Store().ReplaceCategories(dialog->Categories());
    for (int task : tasks)
        EXPECT_EQ(Store().GetCategory(task), 0);
    EXPECT_EQ(Store().GetCategory(3), 2);
}

TEST_P(CDlgCategoryTest, DeletingAnUnusedCategoryAsksThePlainQuestion)
{
    SelectCategory(2);
    Prompts().messageReplies = {UserPrompts::Yes};
    dialog->Delete();
    EXPECT_EQ(TakeMessages(), QStringList{GetText(TextId::DeleteCategory)});
    EXPECT_FALSE(dialog->Categories().IsLive(2));
    // The deleted category is no longer selected, so a second Delete finds nothing to act on.
    dialog->Delete();
    EXPECT_EQ(TakeMessages(), QStringList{GetText(TextId::SelectCategoryFirst)});
}

TEST_P(CDlgCategoryTest, AddRefusesEmptyAndTakenNamesComparedExactly)
{
    struct Case
    {
        const char* name;
        QString text;
        QString refusal; // empty: added
    };
    // Name matching is exact. A name that differs only in letter case is accepted, and the caption
    // for all categories is refused like a stored name.
    const Case cases[] = {
        {"Empty", QString(), GetText(TextId::EnterCategoryName)},
        {"Taken", GetText(TextId::WorkCategoryName), GetText(TextId::CategoryNameTaken).arg(GetText(TextId::WorkCategoryName))},
        {"AllCategoriesCaption", GetText(TextId::AllCategories),
         GetText(TextId::CategoryNameTaken).arg(GetText(TextId::AllCategories))},
        {"OtherLetterCase", GetText(TextId::WorkCategoryName).toUpper(), QString()},
        {"New", QStringLiteral("Errands"), QString()},
    };
    // All cases run on one dialog in order, so the row count is read afresh before each Add; a
    // refused case must leave it unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rows = dialog->List()->RowCount();
        TypeName(c.text);
        // The colour is set before Add so that an accepted category must take the button's colour.
        dialog->ColorButton()->SetColor(0x00FF80);
        dialog->Add();
        const QStringList shown = TakeMessages();
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(shown, QStringList{c.refusal});
            EXPECT_EQ(dialog->List()->RowCount(), rows);
            continue;
        }
        EXPECT_TRUE(shown.isEmpty());
        ASSERT_EQ(dialog->List()->RowCount(), rows + 1);
        // An added category appears as the last row, and AddedLast reports its index.
        const qint32 added = dialog->List()->RowData(rows);
        EXPECT_EQ(dialog->AddedLast(), added);
        EXPECT_EQ(dialog->Categories().Get(added)->Name, c.text);
        EXPECT_EQ(ColourOf(added), 0x00FF80u);
        EXPECT_EQ(dialog->NameField()->Text(), QString()) << "emptied for the next one";
        EXPECT_TRUE(dialog->NameField()->hasFocus());
    }
    EXPECT_TRUE(dialog->Changed());
}

TEST_P(CDlgCategoryTest, ModifyRenamesAndRecoloursTheSelectedCategory)
{
    // With no selection Modify refuses with a message and changes nothing.
    dialog->Modify();
    EXPECT_EQ(TakeMessages(), QStringList{GetText(TextId::SelectCategoryFirst)});

    SelectCategory(1);
    EXPECT_EQ(dialog->NameField()->Text(), GetText(TextId::WorkCategoryName));
    EXPECT_EQ(dialog->ColorButton()->Color(), ColourOf(1));
    // A name already used by another category is refused, and so is an empty name. Neither refusal
    // marks the dialog changed.
    TypeName(GetText(TextId::PersonalCategoryName));
    dialog->Modify();
    EXPECT_EQ(TakeMessages(), QStringList{GetText(TextId::CategoryNameTaken).arg(GetText(TextId::PersonalCategoryName))});
    TypeName(QString());
    dialog->Modify();
    EXPECT_EQ(TakeMessages(), QStringList{GetText(TextId::EnterCategoryName)});
    EXPECT_FALSE(dialog->Changed());

    TypeName(QStringLiteral("Office"));
    dialog->ColorButton()->SetColor(0x800000);
    dialog->Modify();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(dialog->Categories().Get(1)->Name, QStringLiteral("Office"));
    EXPECT_EQ(ColourOf(1), 0x800000u);
    // Modify rewrites only the name and colour, so the icon still matches the store's record.
    EXPECT_EQ(dialog->Categories().Get(1)->Icon, Store().Categories().Get(1)->Icon) << "other fields kept";
    EXPECT_TRUE(dialog->Changed());
}

TEST_P(CDlgCategoryTest, UpAndDownMoveTheSelectedCategoryBelowTheFirst)
{
    dialog->MoveUp();
    EXPECT_EQ(TakeMessages(), QStringList{GetText(TextId::SelectCategoryToMove)});

    SelectCategory(2);
    // Moving category 2 up swaps it with 1. A second MoveUp does nothing, because no category may
    // go above the default one at position 0.
    dialog->MoveUp();
    EXPECT_EQ(Order(), (QList<qint32>{0, 2, 1}));
    EXPECT_EQ(Rows(), Order());
    EXPECT_EQ(dialog->List()->SelectedData(), 2) << "stays selected";
    dialog->MoveUp();
    EXPECT_EQ(Order(), (QList<qint32>{0, 2, 1})) << "never above the first";
    // The first MoveDown restores the order 0, 1, 2. The second, at the bottom, is a silent no-op;
    // the empty message list checks that.
    dialog->MoveDown();
    dialog->MoveDown();
    EXPECT_EQ(Order(), (QList<qint32>{0, 1, 2}));
    EXPECT_EQ(Rows(), Order());
    EXPECT_EQ(dialog->List()->SelectedData(), 2);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_P(CDlgCategoryTest, EnterAddsOrModifiesAndEscapeClearsTheSelectionFirst)
{
    dialog->NameField()->setFocus();
    QTest::keyClicks(dialog->NameField(), QStringLiteral("Errands"));
    // Return in the name field with nothing selected acts as Add, giving a fourth row.
    QTest::keyClick(dialog->NameField(), Qt::Key_Return);
    EXPECT_EQ(dialog->List()->RowCount(), 4);

    SelectCategory(1);
    dialog->NameField()->setFocus();
    TypeName(QStringLiteral("Office"));
    // With a row selected, Return in the name field acts as Modify instead, so the row count stays
    // at 4.
    QTest::keyClick(dialog->NameField(), Qt::Key_Return);
    EXPECT_EQ(dialog->Categories().Get(1)->Name, QStringLiteral("Office"));
    EXPECT_EQ(dialog->List()->RowCount(), 4);

    // Enter on the list is the list's own (and does nothing here).
    dialog->List()->setFocus();
    QTest::keyClick(dialog->List(), Qt::Key_Return);
    EXPECT_EQ(dialog->List()->RowCount(), 4);
    EXPECT_TRUE(TakeMessages().isEmpty());

    // Escape on the list only clears the selection and moves focus to the name field; the dialog
    // stays open.
    QTest::keyClick(dialog->List(), Qt::Key_Escape);
    EXPECT_EQ(dialog->List()->SelectedRow(), -1);
    EXPECT_TRUE(dialog->NameField()->hasFocus());
    EXPECT_TRUE(dialog->isVisible());

    // With changes made, Escape in the name field asks before it cancels.
    Prompts().messageReplies = {UserPrompts::No};
    // Answering No to the discard prompt keeps the dialog open; the Yes below closes it as
    // Rejected.
    QTest::keyClick(dialog->NameField(), Qt::Key_Escape);
    EXPECT_EQ(TakeMessages(), QStringList{GetText(TextId::DiscardChanges)});
    EXPECT_TRUE(dialog->isVisible());
    Prompts().messageReplies = {UserPrompts::Yes};
    QTest::keyClick(dialog->NameField(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_P(CDlgCategoryTest, EscapeElsewhereFocusesTheNameAndCancelWithoutChangesAsksNothing)
{
    dialog->AddButton()->setFocus();
    // Escape from a button only moves focus to the name field. Cancel without changes then closes
    // at once, with no prompt.
    QTest::keyClick(dialog->AddButton(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->NameField()->hasFocus());
    dialog->PressCancel();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_P(CDlgCategoryTest, ColumnWidthsAreKeptUnderCateList)
{
    // The widths are written at OK under the "CateList" key. The -1 passed to ReadColumnWidth is
    // only a fallback for a missing entry.
    dialog->List()->header()->resizeSection(0, 97);
    dialog->PressOk();
    const Settings& settings = objects->settings;
    EXPECT_EQ(settings.ReadColumnWidth(QStringLiteral("CateList"), 0, -1), 97);
    EXPECT_EQ(settings.ReadColumnWidth(QStringLiteral("CateList"), 1, -1), dialog->List()->ColumnWidth(1));
    // A newly opened dialog reads the saved width back into column 0.
    Open();
    EXPECT_EQ(dialog->List()->ColumnWidth(0), 97);
}

TEST_P(CDlgCategoryTest, EditHandsBackTheCopyOnlyAfterOkWithChanges)
{
    struct Case
    {
        const char* name;
        bool change;
        bool ok;
        bool expected;
    };
    const Case cases[] = {
        {"OkWithChanges", true, true, true},
        {"OkWithoutChanges", false, true, false},
        {"CancelledChanges", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The script receives the dialog that Edit shows and acts as the user, returning the
        // dialog's result to Edit.
        DialogRunner::SetScript([&](QDialog& shown) {
            auto& editor = static_cast<CDlgCategory&>(shown);
            if (c.change) {
                editor.NameField()->SetText(QStringLiteral("Errands"));
                editor.Add();
            }
            // The Yes answers the discard prompt that Cancel raises after a change. Clearing the
            // replies afterwards keeps a leftover reply from reaching the next case.
            Prompts().messageReplies = {UserPrompts::Yes};
            if (c.ok)
                editor.PressOk();
            else
                editor.PressCancel();
            Prompts().messageReplies.clear();
            return editor.result();
        });
        CategoryList categories = Store().Categories();
        qint32 addedLast = -1;
        // Edit returns true only for OK with changes. Only then does it write the copy back into
        // categories and set addedLast to the new category's index; otherwise addedLast keeps its
        // -1.
        EXPECT_EQ(CDlgCategory::Edit(objects->context, categories, &addedLast, nullptr), c.expected);
        EXPECT_EQ(categories.FindByName(QStringLiteral("Errands")) >= 0, c.expected);
        EXPECT_EQ(addedLast, c.expected ? categories.FindByName(QStringLiteral("Errands")) : -1);
        // Drains the prompts of this case so the next case starts with none recorded.
        TakeMessages();
    }
}

TEST_P(CDlgCategoryTest, DISABLED_Screenshots)
{
    // Adds an extra category to a copy so the screenshot shows more rows than the defaults. The
    // DISABLED_ prefix makes googletest skip this test unless disabled tests are requested.
    CategoryList categories = Store().Categories();
    CategoryRecord errands;
    errands.Name = QStringLiteral("Errands");
    errands.Color = 0x008000;
    categories.Add(errands);
    dialog = std::make_unique<CDlgCategory>(objects->context, categories);
    ShowActive(*dialog);
    SelectCategory(1);
    SaveShots(*dialog, QStringLiteral("category"), GetParam());
}

// The Bool values select the two screen classes, and ScreenClassName turns each value into the
// instance name.
INSTANTIATE_TEST_SUITE_P(ScreenClasses, CDlgCategoryTest, ::testing::Bool(), ScreenClassName);

} // namespace
