/*
 * Tests the date range dialog, whose start and end tabs share one calendar, one No Limit box and
 * the value labels. The active side's caption and value are shown in the active colour, and an
 * open bound shows as "*" with the calendar disabled. No Limit and the calendar write only the
 * active bound. A table of ranges then checks that OK refuses an end before the start with one
 * OK-only message and accepts every other range.
 */
#include "DialogFixture.h"

#include "controls/CMyDateCtrl.h"
#include "controls/CStaticClr.h"
#include "dialogs/CDlgSelDateRange.h"
#include "model/DateFormat.h"
#include "model/LanguageModule.h"
#include "support/TestTables.h"

#include <QCheckBox>
#include <QTabBar>
#include <QTest>

namespace {

using testtables::PrintTo;
using testtables::RowName;

class CDlgSelDateRangeTest : public DialogFixture
{
protected:
    // Returns the dialog already shown; the caller owns it.
    std::unique_ptr<CDlgSelDateRange> Open(PackedDate start, PackedDate end)
    {
        auto dialog = std::make_unique<CDlgSelDateRange>(objects->context, start, end);
        dialog->show();
        return dialog;
    }
    static quint32 ColorOf(const CStaticClr* text) { return text->TextColor(); }
};

TEST_P(CDlgSelDateRangeTest, StartsOnTheStartTabWithItsBoundInBlue)
{
    auto dialog = Open(MakeDate(2024, 5, 1), kNoDate);
    EXPECT_EQ(dialog->Tabs()->tabText(0), GetText(188));
    EXPECT_EQ(dialog->Tabs()->tabText(1), GetText(189));
    EXPECT_EQ(dialog->ActiveSide(), CDlgSelDateRange::StartSide);
    EXPECT_EQ(dialog->Calendar()->Date(), MakeDate(2024, 5, 1));
    EXPECT_TRUE(dialog->Calendar()->isEnabled());
    EXPECT_FALSE(dialog->NoLimit()->isChecked());
    EXPECT_EQ(dialog->StartValue()->Text(), FormatDateShown(MakeDate(2024, 5, 1)));
    EXPECT_EQ(dialog->EndValue()->Text(), QStringLiteral("*"));
    EXPECT_EQ(ColorOf(dialog->StartValue()), CDlgSelDateRange::kActiveColor);
    EXPECT_EQ(ColorOf(dialog->StartCaption()), CDlgSelDateRange::kActiveColor);
    EXPECT_EQ(ColorOf(dialog->EndValue()), CDlgSelDateRange::kInactiveColor);
    EXPECT_EQ(ColorOf(dialog->EndCaption()), CDlgSelDateRange::kInactiveColor);

    // The open end: the calendar shows today, disabled, and "No Limit" is on.
    dialog->Tabs()->setCurrentIndex(1);
    EXPECT_EQ(dialog->Calendar()->Date(), kDialogToday);
    EXPECT_FALSE(dialog->Calendar()->isEnabled());
    EXPECT_TRUE(dialog->NoLimit()->isChecked());
    EXPECT_EQ(ColorOf(dialog->EndValue()), CDlgSelDateRange::kActiveColor);
    EXPECT_EQ(ColorOf(dialog->StartCaption()), CDlgSelDateRange::kInactiveColor);
    EXPECT_EQ(dialog->End(), kNoDate) << "showing a side picks no day";
}

TEST_P(CDlgSelDateRangeTest, NoLimitAndTheCalendarSetTheActiveBound)
{
    auto dialog = Open(kNoDate, kNoDate);
    EXPECT_EQ(dialog->StartValue()->Text(), QStringLiteral("*"));
    EXPECT_FALSE(dialog->Calendar()->isEnabled());

    // Unticking No Limit on an open start sets it to today and enables the calendar.
    QTest::mouseClick(dialog->NoLimit(), Qt::LeftButton);
    EXPECT_TRUE(dialog->Calendar()->isEnabled());
    EXPECT_EQ(dialog->Start(), kDialogToday);
    EXPECT_EQ(dialog->StartValue()->Text(), FormatDateShown(kDialogToday));

    // A calendar change writes to the active start only; the end stays open.
    dialog->Calendar()->SetDate(MakeDate(2024, 5, 20));
    EXPECT_EQ(dialog->Start(), MakeDate(2024, 5, 20));
    EXPECT_EQ(dialog->StartValue()->Text(), FormatDateShown(MakeDate(2024, 5, 20)));
    EXPECT_EQ(dialog->End(), kNoDate);

    // Ticking No Limit again reopens the start.
    QTest::mouseClick(dialog->NoLimit(), Qt::LeftButton);
    EXPECT_FALSE(dialog->Calendar()->isEnabled());
    EXPECT_EQ(dialog->Start(), kNoDate);
    EXPECT_EQ(dialog->StartValue()->Text(), QStringLiteral("*"));
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, CDlgSelDateRangeTest, ::testing::Bool(), ScreenClassName);

struct RangeRow
{
    const char* name;
    PackedDate start;
    PackedDate end;
    bool accepted;
};

// An open bound on either side is accepted whatever the other date is, and the same day twice
// counts as a valid range.
const RangeRow kRangeRows[] = {
    {"SameDayTwice", MakeDate(2024, 5, 15), MakeDate(2024, 5, 15), true},
    {"EndAfterStart", MakeDate(2024, 5, 15), MakeDate(2024, 5, 16), true},
    {"EndBeforeStart", MakeDate(2024, 5, 15), MakeDate(2024, 5, 14), false},
    {"EndAYearBefore", MakeDate(2024, 1, 1), MakeDate(2023, 12, 31), false},
    {"OpenStart", kNoDate, MakeDate(2020, 1, 1), true},
    {"OpenEnd", MakeDate(2030, 1, 1), kNoDate, true},
    {"BothOpen", kNoDate, kNoDate, true},
};

class RangeOkTest : public ::testing::TestWithParam<RangeRow>
{
};

TEST_P(RangeOkTest, OkRefusesAnEndBeforeTheStart)
{
    const RangeRow& row = GetParam();
    // A fresh set of planner objects per row, since this suite has no fixture.
    PlannerObjects objects(true);
    CDlgSelDateRange dialog(objects.context, row.start, row.end);
    dialog.show();
    dialog.PressOk();
    // A refused OK leaves the dialog open.
    EXPECT_EQ(dialog.isVisible(), !row.accepted);
    if (row.accepted) {
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(objects.prompts.messages.isEmpty());
    } else {
        ASSERT_EQ(objects.prompts.messages.size(), 1);
        EXPECT_EQ(objects.prompts.messages.first().text, GetText(122));
        EXPECT_EQ(objects.prompts.messages.first().buttons, UserPrompts::OkOnly);
    }
}

// Each instance is named after its row's name.
INSTANTIATE_TEST_SUITE_P(Rows, RangeOkTest, ::testing::ValuesIn(kRangeRows), RowName<RangeRow>);

} // namespace
