/*
 * Tests the year picker dialog for each screen class: the previous and next buttons step the field
 * by one within 1 to the largest int, the current button shows the fixed today's year, and OK,
 * Enter or Cancel decide what Year() returns. A table of rows then checks the static ParseYear on
 * its own, one named test per row.
 */
#include "DialogFixture.h"

#include "controls/CEditClr.h"
#include "dialogs/CDlgSelYear.h"
#include "support/TestTables.h"

#include <QPushButton>
#include <QTest>

#include <limits>

namespace {

using testtables::PrintTo;
using testtables::RowName;

class CDlgSelYearTest : public DialogFixture
{
};

TEST_P(CDlgSelYearTest, ArrowsStepTheYearAndCurrentShowsThisYear)
{
    CDlgSelYear dialog(objects->context, 2024);
    dialog.show();
    EXPECT_EQ(dialog.YearEdit()->Text(), QStringLiteral("2024"));
    QTest::mouseClick(dialog.PrevButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.YearEdit()->Text(), QStringLiteral("2023"));
    QTest::mouseClick(dialog.NextButton(), Qt::LeftButton);
    QTest::mouseClick(dialog.NextButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.YearEdit()->Text(), QStringLiteral("2025"));
    dialog.YearEdit()->SetText(QStringLiteral("1999"));
    QTest::mouseClick(dialog.CurrentButton(), Qt::LeftButton);
    // 2024 is the year of kDialogToday, which the fixture sets as today.
    EXPECT_EQ(dialog.YearEdit()->Text(), QStringLiteral("2024"));
    EXPECT_EQ(dialog.Year(), 2024);
}

TEST_P(CDlgSelYearTest, AFieldWithoutDigitsIsYearZero)
{
    CDlgSelYear dialog(objects->context, 2024);
    dialog.show();
    dialog.YearEdit()->SetText(QStringLiteral("abc"));
    // Text without digits counts as year 0, and stepping down from 0 would pass below 1, so the
    // field is left as typed.
    QTest::mouseClick(dialog.PrevButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.YearEdit()->Text(), QStringLiteral("abc")) << "nothing below 1";
    QTest::mouseClick(dialog.NextButton(), Qt::LeftButton);
    // Stepping up from the same year 0 gives 1.
    EXPECT_EQ(dialog.YearEdit()->Text(), QStringLiteral("1"));

    dialog.YearEdit()->SetText(QStringLiteral("abc"));
    dialog.PressOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // OK accepts the unparsed field as year 0.
    EXPECT_EQ(dialog.Year(), 0) << "no range check";
}

TEST_P(CDlgSelYearTest, TheLargestYearGoesNoFurtherAndEnterTakesTheField)
{
    CDlgSelYear dialog(objects->context, std::numeric_limits<int>::max());
    dialog.show();
    // Stepping up from the largest int does not wrap to a negative year; the field keeps the same
    // value.
    QTest::mouseClick(dialog.NextButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.YearEdit()->Text(), QStringLiteral("2147483647"));

    dialog.YearEdit()->SetText(QStringLiteral("1987"));
    // Return in the edit field accepts the dialog with the typed year.
    QTest::keyClick(dialog.YearEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Year(), 1987);
}

TEST_P(CDlgSelYearTest, CancelKeepsTheYearItOpenedOn)
{
    CDlgSelYear dialog(objects->context, 2010);
    dialog.show();
    dialog.YearEdit()->SetText(QStringLiteral("2030"));
    dialog.PressCancel();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Cancel discards the edited field, so Year() stays at the year the dialog opened with.
    EXPECT_EQ(dialog.Year(), 2010);
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, CDlgSelYearTest, ::testing::Bool(), ScreenClassName);

// One ParseYear case: name becomes the test name through RowName, text is the input, year the
// expected result.
struct ParseRow
{
    const char* name;
    const char* text;
    int year;
};

// Only the leading number counts: blanks before it and a sign are read, trailing letters are
// dropped, no digits give 0, and numbers beyond int stop at its largest or smallest value.
const ParseRow kParseRows[] = {
    {"Digits", "2024", 2024},
    {"LeadingPartOnly", "2024abc", 2024},
    {"LeadingBlanks", "  1999", 1999},
    {"Sign", "-12", -12},
    {"PlusSign", "+7", 7},
    {"NoDigits", "abc", 0},
    {"Empty", "", 0},
    {"TooLargeStopsAtTheLargest", "99999999999", std::numeric_limits<int>::max()},
    {"TooSmallStopsAtTheSmallest", "-99999999999", std::numeric_limits<int>::min()},
};

class ParseYearTest : public ::testing::TestWithParam<ParseRow>
{
};

TEST_P(ParseYearTest, ReadsTheLeadingNumber)
{
    // The row text is plain ASCII, so Latin-1 converts it unchanged.
    EXPECT_EQ(CDlgSelYear::ParseYear(QString::fromLatin1(GetParam().text)), GetParam().year);
}

INSTANTIATE_TEST_SUITE_P(Rows, ParseYearTest, ::testing::ValuesIn(kParseRows), RowName<ParseRow>);

} // namespace
