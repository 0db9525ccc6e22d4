/*
 * Tests the holiday editor against the fixture's HolidayList. The dialog's list mirrors the table
 * sorted by month and day, and Add, Modify and Delete change both the table and the store's
 * modified flag at once, with OK as the only button. Key packs a month and day into the key the
 * table and the list items hold. The tests also cover day range checks, focus after a refusal, and
 * Escape handling.
 */
#include "dialogs/CDlgHoliday.h"

#include "DialogFixture.h"

#include "controls/CBtnMonth.h"
#include "controls/CEditClr.h"
#include "model/HolidayList.h"
#include "model/LanguageModule.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

constexpr quint32 Key(int month, int day)
{
    // The month goes in the bits above the low eight and the day in the low eight. For example,
    // Key(12, 25) gives 12 << 8 | 25 = 3072 + 25 = 3097.
    return quint32(month) << 8 | quint32(day);
}

class CDlgHolidayTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // The holidays are added out of date order, so the list shows the dialog's sorting. The
        // modified flag is then cleared so that only the dialog's edits set it.
        Holidays().Add({Key(12, 25), QStringLiteral("Christmas")});
        Holidays().Add({Key(1, 1), QStringLiteral("New Year")});
        Holidays().Add({Key(7, 4), QStringLiteral("Picnic")});
        Store().SetModified(false);
        dialog = std::make_unique<CDlgHoliday>(objects->context);
        ShowActive(*dialog);
    }
    void TearDown() override
    {
        dialog.reset();
        DialogFixture::TearDown();
    }

    HolidayList& Holidays() { return objects->holidays; }

    // The table as "month.day name" and the list as its two texts: the list
    // mirrors the table row for row.
    QStringList Table()
    {
        QStringList rows;
        for (int position = 0; position < Holidays().Count(); ++position) {
            const HolidayRecord holiday = Holidays().Get(position);
            // Formats the table through DateText, so its strings use the same date text as the
            // list's date column.
            rows << CDlgHoliday::DateText(holiday.MonthDay) + u' ' + holiday.Name;
        }
        return rows;
    }
    QStringList List() const
    {
        QStringList rows;
        for (int row = 0; row < dialog->List()->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = dialog->List()->topLevelItem(row);
            // Column 1 holds the date and column 0 the name; joining them date first matches
            // Table's format.
            rows << item->text(1) + u' ' + item->text(0);
        }
        return rows;
    }
    void Fill(int month, const QString& day, const QString& name)
    {
        // Sets the controls directly, without key events; the tests then trigger Add or Modify
        // themselves.
        dialog->MonthButton()->SetMonth(month);
        dialog->DayField()->SetText(day);
        dialog->NameField()->SetText(name);
    }

    std::unique_ptr<CDlgHoliday> dialog;
};

TEST(CDlgHolidayDateText, MonthFirstAndEmptyOutsideTheCalendar)
{
    // The month comes first, without zero padding. Only a month of 1 to 12 and a day of 1 to 31
    // are required, so 2.30 still formats, while month 13, month 0, day 0 and day 32 give an empty
    // string.
    EXPECT_EQ(CDlgHoliday::DateText(Key(12, 25)), QStringLiteral("12.25"));
    EXPECT_EQ(CDlgHoliday::DateText(Key(2, 30)), QStringLiteral("2.30"));
    EXPECT_EQ(CDlgHoliday::DateText(Key(1, 1)), QStringLiteral("1.1"));
    EXPECT_EQ(CDlgHoliday::DateText(Key(13, 1)), QString());
    EXPECT_EQ(CDlgHoliday::DateText(Key(0, 1)), QString());
    EXPECT_EQ(CDlgHoliday::DateText(Key(5, 0)), QString());
    EXPECT_EQ(CDlgHoliday::DateText(Key(5, 32)), QString());
}

TEST_P(CDlgHolidayTest, ListsTheTableInOrderWithTheDateMonthFirst)
{
    EXPECT_EQ(List(), (QStringList{QStringLiteral("1.1 New Year"), QStringLiteral("7.4 Picnic"),
                                   QStringLiteral("12.25 Christmas")}));
    // Each list item carries its holiday's key under KeyRole.
    EXPECT_EQ(dialog->List()->topLevelItem(2)->data(0, CDlgHoliday::KeyRole).toUInt(), Key(12, 25));
    EXPECT_EQ(dialog->List()->headerItem()->text(0), GetText(TextId::ColumnName));
    EXPECT_EQ(dialog->List()->headerItem()->text(1), GetText(TextId::ColumnDate));
    EXPECT_EQ(dialog->CancelButton(), nullptr) << "OK alone";
    EXPECT_TRUE(dialog->NameField()->hasFocus());
    // With nothing selected, the day field starts at "1".
    EXPECT_EQ(dialog->DayField()->Text(), QStringLiteral("1"));

    // Selecting a row loads its month, day and name into the editing controls.
    dialog->SelectRow(2);
    EXPECT_EQ(dialog->MonthButton()->Month(), 12);
    EXPECT_EQ(dialog->DayField()->Text(), QStringLiteral("25"));
    EXPECT_EQ(dialog->NameField()->Text(), QStringLiteral("Christmas"));
}

TEST_P(CDlgHolidayTest, AddFilesTheHolidayInSortedOrderAtOnce)
{
    Fill(2, QStringLiteral("30"), QStringLiteral("Odd day"));
    dialog->Add();
    EXPECT_TRUE(TakeMessages().isEmpty()) << "only 1..31 is checked";
    Fill(7, QStringLiteral("4"), QStringLiteral("Second picnic"));
    // Return in the name field with nothing selected adds the holiday.
    QTest::keyClick(dialog->NameField(), Qt::Key_Return);
    const QStringList expected{QStringLiteral("1.1 New Year"), QStringLiteral("2.30 Odd day"), QStringLiteral("7.4 Picnic"),
                               QStringLiteral("7.4 Second picnic"), QStringLiteral("12.25 Christmas")};
    // A holiday with the same key as an existing one is filed after it, so both picnics appear, in
    // the order they were added.
    EXPECT_EQ(Table(), expected);
    EXPECT_EQ(List(), expected);
    EXPECT_TRUE(Store().Modified());
    // IsHoliday sees the new holiday at once; the table changes without waiting for OK.
    EXPECT_TRUE(Holidays().IsHoliday(MakeDate(2024, 7, 4)));
    EXPECT_EQ(dialog->NameField()->Text(), QString());
    EXPECT_TRUE(dialog->NameField()->hasFocus());
}

TEST_P(CDlgHolidayTest, ADayOutsideOneToThirtyOneOrAnEmptyNameChangesNothing)
{
    struct Case
    {
        const char* name;
        QString day;
        QString holiday;
        QString message;
    };
    // The range message is a literal text, while the empty-name message comes from GetText.
    const QString range = QStringLiteral("Enter an integer between 1 and 31.");
    const Case cases[] = {
        {"DayZero", QStringLiteral("0"), QStringLiteral("A"), range},
        {"Day32", QStringLiteral("32"), QStringLiteral("A"), range},
        {"NotANumber", QStringLiteral("x1"), QStringLiteral("A"), range},
        {"EmptyDay", QString(), QStringLiteral("A"), range},
        {"EmptyName", QStringLiteral("5"), QString(), GetText(TextId::EnterHolidayName)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(3, c.day, c.holiday);
        dialog->Add();
        EXPECT_EQ(TakeMessages(), QStringList{c.message});
        EXPECT_EQ(Holidays().Count(), 3);
        EXPECT_FALSE(Store().Modified());
        // After a refusal, focus goes to the field at fault: the day field for a range error, the
        // name field for an empty name.
        EXPECT_TRUE((c.message == range ? static_cast<QWidget*>(dialog->DayField()) : dialog->NameField())->hasFocus());
    }
}

TEST_P(CDlgHolidayTest, ModifyRefilesTheHolidayAndTheTableStaysSorted)
{
    dialog->Modify();
    EXPECT_EQ(TakeMessages(), QStringList{GetText(TextId::SelectHolidayFirst)});

    dialog->SelectRow(0); // New Year
    dialog->MonthButton()->SetMonth(9);
    dialog->DayField()->SetText(QStringLiteral("15"));
    QTest::keyClick(dialog->DayField(), Qt::Key_Return); // Enter with a row selected: Modify
    const QStringList expected{QStringLiteral("7.4 Picnic"), QStringLiteral("9.15 New Year"),
                               QStringLiteral("12.25 Christmas")};
    EXPECT_EQ(Table(), expected);
    EXPECT_EQ(List(), expected);
    // Modify moves the holiday, so its old date is no longer a holiday and the list resorts.
    EXPECT_FALSE(Holidays().IsHoliday(MakeDate(2024, 1, 1)));
    EXPECT_TRUE(Store().Modified());

    // A refused change leaves the holiday in place.
    dialog->SelectRow(2);
    // A day of 40 fails the range check, and the holiday stays where it was.
    dialog->DayField()->SetText(QStringLiteral("40"));
    dialog->Modify();
    EXPECT_EQ(TakeMessages().size(), 1);
    EXPECT_EQ(Table(), expected);
}

TEST_P(CDlgHolidayTest, DelRemovesTheSelectedHolidayWithoutAsking)
{
    dialog->Delete();
    EXPECT_EQ(TakeMessages(), QStringList{GetText(TextId::SelectHolidayFirst)});
    dialog->SelectRow(1);
    dialog->Delete();
    EXPECT_TRUE(TakeMessages().isEmpty());
    const QStringList expected{QStringLiteral("1.1 New Year"), QStringLiteral("12.25 Christmas")};
    EXPECT_EQ(Table(), expected);
    EXPECT_EQ(List(), expected);
    EXPECT_TRUE(Store().Modified());
    EXPECT_EQ(dialog->SelectedRow(), -1) << "Del does not run on to the next holiday";
    // The Delete key on the list does the same.
    dialog->SelectRow(0);
    // With the list focused, the Delete key removes the selected holiday without a prompt.
    QTest::keyClick(dialog->List(), Qt::Key_Delete);
    EXPECT_EQ(Table(), QStringList{QStringLiteral("12.25 Christmas")});
}

TEST_P(CDlgHolidayTest, EscapeInTheNameFieldClosesElsewhereItFocusesTheName)
{
    dialog->DayField()->setFocus();
    // Escape in the day field only moves focus to the name field; Escape in the name field then
    // closes the dialog without asking.
    QTest::keyClick(dialog->DayField(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->NameField()->hasFocus());
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClick(dialog->NameField(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_P(CDlgHolidayTest, DISABLED_Screenshots)
{
    // Selects a row so the fields show a holiday; googletest skips this test unless disabled tests
    // are requested.
    dialog->SelectRow(2);
    SaveShots(*dialog, QStringLiteral("holiday"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, CDlgHolidayTest, ::testing::Bool(), ScreenClassName);

} // namespace
