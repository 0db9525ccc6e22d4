/*
 * Tests the task editor CDlgItem. The tests cover the fields loaded from a record, a title box
 * that grows to three lines and moves the controls below it, OK refusing an empty title and
 * writing the record back, and the prompts Cancel raises. They also cover Enter and Escape
 * handling and the category button's editor hook. A second, table-driven suite checks the date a
 * new task gets in the List view. The control font height is fixed per screen class, so the layout
 * checks can compute heights from LineHeight.
 */
#include "DialogFixture.h"

#include "controls/CBtnCate.h"
#include "controls/CBtnDate.h"
#include "controls/CBtnIcon.h"
#include "controls/CWndPopup.h"
#include "controls/CEditClr.h"
#include "controls/CImageStateBtn.h"
#include "controls/CPrioBtn.h"
#include "controls/CStaticClr.h"
#include "controls/CTabEditClr.h"
#include "dialogs/CDlgItem.h"
#include "model/CategoryList.h"
#include "model/LanguageModule.h"
#include "model/ViewState.h"
#include "platform/gui/MenuRunner.h"
#include "storage/Settings.h"
#include "support/TestTables.h"

#include <QPushButton>
#include <QTest>

namespace {

using testtables::PrintTo;
using testtables::RowName;

class CDlgItemTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // Resets the store and sets the control font height to 20 or 12. The fonts are rebuilt
        // from those settings so the dialog lays out with that line height.
        objects->store.ResetToDefaults();
        FontSettings fonts = objects->settings.Fonts();
        fonts.FontHCtrl = Large() ? 20 : 12;
        objects->settings.SetFonts(fonts);
        objects->fonts.Build(fonts);
    }
    void TearDown() override
    {
        // Clears the menu script and the category editor hook so neither carries over into the
        // next test.
        MenuRunner::ClearScript();
        CBtnCate::SetCategoryEditor(nullptr);
        DialogFixture::TearDown();
    }

    // A stored task: every field set.
    static TaskRecord Stored()
    {
        TaskRecord task;
        // A nonnegative Index marks a record already in the store, while a default-built record
        // stands for a new task.
        task.Index = 4;
        task.Id = 9;
        task.Title = QStringLiteral("Call Anna");
        task.Note = QStringLiteral("about Sunday");
        task.Date = MakeDate(2024, 5, 20);
        task.Priority = kPriorityHigh;
        task.Category = 1;
        task.Icon = 3;
        task.Completed = 1;
        return task;
    }

    std::unique_ptr<CDlgItem> Open(TaskRecord& task)
    {
        // The dialog edits the passed record in place on OK, so the caller keeps the record alive
        // for the dialog's lifetime.
        auto dialog = std::make_unique<CDlgItem>(objects->context, task);
        dialog->resize(Large() ? 480 : 240, Large() ? 560 : 300);
        dialog->show();
        return dialog;
    }

    int LineHeight() const { return objects->settings.Fonts().FontHCtrl; }
};

TEST_P(CDlgItemTest, StartsWithTheRecordAndThePromptTexts)
{
    TaskRecord task = Stored();
    auto dialog = Open(task);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Task"));
    // A stored record and a blank one get different banner texts, 178 and 177.
    EXPECT_EQ(dialog->Banner()->Text(), GetText(178));
    EXPECT_EQ(dialog->TitleEdit()->Text(), QStringLiteral("Call Anna"));
    EXPECT_EQ(dialog->NoteEdit()->Text(), QStringLiteral("about Sunday"));
    EXPECT_TRUE(dialog->CompleteCheck()->Checked());
    EXPECT_EQ(dialog->PriorityButton()->Priority(), kPriorityHigh);
    EXPECT_EQ(dialog->DateButton()->Date(), MakeDate(2024, 5, 20));
    EXPECT_EQ(dialog->IconButton()->Icon(), 3);
    EXPECT_EQ(dialog->CategoryButton()->Category(), 1);
    // In this dialog the category button is built with WithAll() false.
    EXPECT_FALSE(dialog->CategoryButton()->WithAll());
    EXPECT_EQ(dialog->focusWidget(), dialog->TitleEdit());

    TaskRecord blank;
    auto fresh = Open(blank);
    EXPECT_EQ(fresh->Banner()->Text(), GetText(177));
    EXPECT_EQ(fresh->TitleEdit()->placeholderText(), GetText(123));
    EXPECT_EQ(fresh->NoteEdit()->placeholderText(), GetText(158));
    // A record without a date shows "--" on the date button.
    EXPECT_EQ(fresh->DateButton()->ShownText(), QStringLiteral("--"));
}

TEST_P(CDlgItemTest, TheTitleGrowsToThreeLinesAndShrinksBack)
{
    TaskRecord task;
    auto dialog = Open(task);
    const int extra = Large() ? 20 : 10;
    const int priorityTop = Large() ? 72 : 36;
    // The title's height is lines × LineHeight + extra, and the priority button sits just below
    // it. For example, with the small layout and 2 lines: 12 × 2 + 10 = 34 pixels high, with the
    // priority button at 12 × 2 + 36 = 60. The note always reaches the layout's bottom margin.
    const auto expectLines = [&](int lines) {
        EXPECT_EQ(dialog->TitleLines(), lines);
        EXPECT_EQ(dialog->TitleEdit()->height(), LineHeight() * lines + extra);
        EXPECT_EQ(dialog->PriorityButton()->y(), LineHeight() * lines + priorityTop);
        EXPECT_EQ(dialog->NoteEdit()->geometry().bottom() + 1, dialog->LayoutSize().height() - (Large() ? 4 : 2));
    };
    expectLines(1);

    // Five lines are capped at three.
    dialog->TitleEdit()->SetText(QStringLiteral("one\ntwo\nthree\nfour\nfive"));
    expectLines(3);
    dialog->TitleEdit()->SetText(QStringLiteral("one\ntwo"));
    expectLines(2);
    // Typed away line by line.
    dialog->TitleEdit()->moveCursor(QTextCursor::End);
    // From the end of "one\ntwo", four backspaces remove "two" and the line break, which leaves
    // one line.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(dialog->TitleEdit(), Qt::Key_Backspace);
    expectLines(1);

    // A long title wraps: its wrapped lines count.
    dialog->TitleEdit()->SetText(QStringLiteral("word ").repeated(80));
    expectLines(3);
    dialog->TitleEdit()->SetText(QStringLiteral("short"));
    expectLines(1);
}

TEST_P(CDlgItemTest, ALongStoredTitleOpensOnThreeLines)
{
    TaskRecord task = Stored();
    // A stored title that wraps past three lines opens at the three-line cap.
    task.Title = QStringLiteral("a long title that wraps ").repeated(20);
    auto dialog = Open(task);
    EXPECT_EQ(dialog->TitleLines(), 3);
}

TEST_P(CDlgItemTest, OkRefusesAnEmptyTitleAndOtherwiseFillsTheRecord)
{
    TaskRecord task;
    task.Date = kDialogToday;
    auto dialog = Open(task);
    dialog->NoteEdit()->setFocus();
    // An empty title refuses OK with an OK-only message, keeps the dialog open and moves focus
    // back to the title.
    dialog->PressOk();
    ASSERT_EQ(Prompts().messages.size(), 1);
    EXPECT_EQ(Prompts().messages.first().text, GetText(179));
    EXPECT_EQ(Prompts().messages.first().buttons, UserPrompts::OkOnly);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->focusWidget(), dialog->TitleEdit());

    dialog->TitleEdit()->SetText(QStringLiteral("Buy milk"));
    dialog->NoteEdit()->SetText(QStringLiteral("2 litres"));
    dialog->CompleteCheck()->SetChecked(true);
    dialog->PriorityButton()->SetPriority(kPriorityLow);
    dialog->IconButton()->SetIcon(5);
    dialog->CategoryButton()->SetCategory(2);
    dialog->DateButton()->SetDate(MakeDate(2024, 6, 1));
    dialog->PressOk();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(task.Title, QStringLiteral("Buy milk"));
    EXPECT_EQ(task.Note, QStringLiteral("2 litres"));
    EXPECT_EQ(task.Completed, 1u);
    EXPECT_EQ(task.Priority, kPriorityLow);
    EXPECT_EQ(task.Icon, 5u);
    EXPECT_EQ(task.Category, 2);
    EXPECT_EQ(task.Date, MakeDate(2024, 6, 1));
    // OK fills the record from the controls; the Index of a new record stays -1.
    EXPECT_EQ(task.Index, -1);
}

TEST_P(CDlgItemTest, StoredWordsTheFieldsShowAlikeAreNoChange)
{
    // A completion word of -1 and a priority of 5 read as completed and High.
    TaskRecord task = Stored();
    task.Completed = 0xFFFFFFFF;
    task.Priority = 5;
    const TaskRecord before = task;
    auto dialog = Open(task);
    // Since the values match the record, Cancel sees no change and closes without a prompt.
    EXPECT_TRUE(dialog->CurrentValues().Equals(before));
    dialog->PressCancel();
    EXPECT_TRUE(Prompts().messages.isEmpty());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_P(CDlgItemTest, CancelAsksBeforeChangesGoUnlessTheTitleIsCleared)
{
    TaskRecord task = Stored();
    const TaskRecord before = task;
    auto dialog = Open(task);

    dialog->PressCancel();
    EXPECT_TRUE(Prompts().messages.isEmpty()) << "nothing changed";
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    dialog = Open(task);
    dialog->NoteEdit()->SetText(QStringLiteral("about Saturday"));
    Prompts().messageReplies = {UserPrompts::No};
    dialog->PressCancel();
    // The prompt is Yes/No. No keeps the dialog open, and the Yes that follows closes it without
    // touching the record.
    ASSERT_EQ(Prompts().messages.size(), 1);
    EXPECT_EQ(Prompts().messages.first().text, GetText(173));
    EXPECT_EQ(Prompts().messages.first().buttons, UserPrompts::YesNo);
    EXPECT_TRUE(dialog->isVisible()) << "No keeps the dialog";

    Prompts().messageReplies = {UserPrompts::Yes};
    dialog->PressCancel();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(task.Equals(before)) << "Cancel leaves the record";

    dialog = Open(task);
    dialog->NoteEdit()->SetText(QStringLiteral("changed"));
    dialog->TitleEdit()->SetText(QString());
    dialog->PressCancel();
    // The two messages are the No and Yes prompts from earlier in this test; messages are never
    // taken here. The third Cancel adds none, because the title is empty.
    EXPECT_EQ(Prompts().messages.size(), 2) << "a cleared title closes at once";
    EXPECT_FALSE(dialog->isVisible());
    // No prompt was recorded as unexpected.
    EXPECT_TRUE(Prompts().unexpected.isEmpty());
}

TEST_P(CDlgItemTest, EnterIsOkOutsideTheNoteAndEscapeComesBackToTheTitleFirst)
{
    TaskRecord task = Stored();
    auto dialog = Open(task);

    // The note takes Enter for its lines.
    dialog->NoteEdit()->setFocus();
    dialog->NoteEdit()->moveCursor(QTextCursor::End);
    QTest::keyClick(dialog->NoteEdit(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    // The Return stays in the note as a line break and doesn't close the dialog.
    EXPECT_EQ(dialog->NoteEdit()->Text(), QStringLiteral("about Sunday\n"));

    // Escape from the note: back to the title; from the title: Cancel, which
    // asks since the note changed.
    QTest::keyClick(dialog->NoteEdit(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->focusWidget(), dialog->TitleEdit());
    Prompts().messageReplies = {UserPrompts::No};
    QTest::keyClick(dialog->TitleEdit(), Qt::Key_Escape);
    EXPECT_EQ(Prompts().messages.size(), 1);
    EXPECT_TRUE(dialog->isVisible());

    // Escape from a button comes back to the title too.
    dialog->DateButton()->setFocus();
    QTest::keyClick(dialog->DateButton(), Qt::Key_Escape);
    EXPECT_EQ(dialog->focusWidget(), dialog->TitleEdit());

    // Enter in the title or on a button is OK.
    QTest::keyClick(dialog->PriorityButton(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The newline typed into the note earlier is written into the record by this OK.
    EXPECT_EQ(task.Note, QStringLiteral("about Sunday\n"));

    dialog = Open(task);
    dialog->TitleEdit()->SetText(QStringLiteral("Call Ben"));
    // Enter on the keypad in the title accepts as well.
    QTest::keyClick(dialog->TitleEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(task.Title, QStringLiteral("Call Ben"));
}

TEST_P(CDlgItemTest, TheCategoryButtonsOwnEditorSetsTheModifiedFlagAlsoForCancel)
{
    TaskRecord task = Stored();
    // The hook stands in for the category editor. It adds one category, reports its index through
    // addedLast and returns true as if accepted.
    CBtnCate::SetCategoryEditor([](const CalendarStore&, CategoryList& edited, qint32& addedLast, QWidget*) {
        CategoryRecord added;
        added.Name = QStringLiteral("Garden");
        addedLast = edited.Add(added);
        return true;
    });
    MenuRunner::SetScript([](const MenuDesc&) { return 1; }); // "Edit Categories..."
    auto dialog = Open(task);
    EXPECT_FALSE(dialog->Modified());

    QTest::mouseClick(dialog->CategoryButton(), Qt::LeftButton);
    RunPosted();
    EXPECT_TRUE(dialog->Modified());
    // The editor's result is already in the store while the task dialog is open. The new category
    // takes index 3, after the three present.
    EXPECT_EQ(objects->store.FindCategory(QStringLiteral("Garden")), 3);

    dialog->TitleEdit()->SetText(QString());
    dialog->PressCancel();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Modified stays true after Cancel, because the store's categories changed while the dialog
    // was open.
    EXPECT_TRUE(dialog->Modified());
}

// A new task in the List view starts inside the listed range.
struct ListStartRow
{
    const char* name;
    // start and end are the agenda range from the settings, and kNoDate leaves that end open.
    PackedDate start;
    PackedDate end;
    PackedDate given;
    // An index of -1 marks a new task; any other value marks a stored one.
    int index;
    int mode;
    // The date the constructor should leave in the task and on the date button.
    PackedDate expected;
};

// A date outside the range takes the range's start, whether it falls before or after it. With only
// an end set, a later date takes the end. The Month view and stored tasks keep the given date.
const ListStartRow kListStartRows[] = {
    {"BeforeTheStartTakesTheStart", MakeDate(2024, 6, 1), MakeDate(2024, 6, 30), kDialogToday, -1, ViewState::List,
     MakeDate(2024, 6, 1)},
    {"AfterTheEndTakesTheStart", MakeDate(2024, 5, 1), MakeDate(2024, 5, 10), kDialogToday, -1, ViewState::List,
     MakeDate(2024, 5, 1)},
    {"InsideStays", MakeDate(2024, 5, 1), MakeDate(2024, 5, 31), kDialogToday, -1, ViewState::List, kDialogToday},
    {"OpenRangeStays", kNoDate, kNoDate, kDialogToday, -1, ViewState::List, kDialogToday},
    {"OpenStartAfterTheEndTakesTheEnd", kNoDate, MakeDate(2024, 5, 10), kDialogToday, -1, ViewState::List,
     MakeDate(2024, 5, 10)},
    {"MonthViewStays", MakeDate(2024, 6, 1), kNoDate, kDialogToday, -1, ViewState::Month, kDialogToday},
    {"StoredTaskStays", MakeDate(2024, 6, 1), kNoDate, kDialogToday, 3, ViewState::List, kDialogToday},
};

class CDlgItemListStartTest : public ::testing::TestWithParam<ListStartRow>
{
protected:
    // Fixes the clock at kDialogToday so the given dates compare against a known today, and resets
    // it to 0 afterwards.
    void SetUp() override { Clock::SetToday(kDialogToday); }
    void TearDown() override { Clock::SetToday(0); }
};

TEST_P(CDlgItemListStartTest, NewTaskDate)
{
    const ListStartRow& row = GetParam();
    // Builds its own objects for each row, since this suite does not use DialogFixture.
    PlannerObjects objects(true);
    objects.settings.SetAgendaStartDate(row.start);
    objects.settings.SetAgendaEndDate(row.end);
    objects.view.SetViewMode(row.mode);
    TaskRecord task;
    task.Index = row.index;
    task.Date = row.given;
    // The constructor alone adjusts task.Date; the dialog is never shown or accepted.
    CDlgItem dialog(objects.context, task);
    EXPECT_EQ(task.Date, row.expected);
    EXPECT_EQ(dialog.DateButton()->Date(), row.expected);
}

// RowName names each instance after the row's name field.
INSTANTIATE_TEST_SUITE_P(Rows, CDlgItemListStartTest, ::testing::ValuesIn(kListStartRows), RowName<ListStartRow>);

INSTANTIATE_TEST_SUITE_P(ScreenClasses, CDlgItemTest, ::testing::Bool(), ScreenClassName);

} // namespace
