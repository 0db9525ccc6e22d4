/*
 * Tests the date picker dialog for each screen class: which day its calendar opens on, that OK
 * returns the calendar's day while Cancel keeps the value it opened with, and that the calendar
 * follows the week start setting and sits centred.
 */
#include "DialogFixture.h"

#include "controls/CMyDateCtrl.h"
#include "dialogs/CDlgSelDate.h"
#include "storage/Settings.h"

#include <QTest>

namespace {

class CDlgSelDateTest : public DialogFixture
{
};

TEST_P(CDlgSelDateTest, OpensOnTheDayOrTodayAndOkTakesTheSelection)
{
    // The week flag is OR'd into the date, yet the calendar opens on the bare day.
    CDlgSelDate dialog(objects->context, MakeDate(2023, 2, 14) | kWeekFlag);
    dialog.show();
    EXPECT_EQ(dialog.Calendar()->Date(), MakeDate(2023, 2, 14));
    dialog.Calendar()->SetDate(MakeDate(2023, 3, 1));
    dialog.PressOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Date(), MakeDate(2023, 3, 1));

    // With no date the calendar falls back to today, which the fixture fixes at kDialogToday.
    CDlgSelDate none(objects->context, kNoDate);
    EXPECT_EQ(none.Calendar()->Date(), kDialogToday);
    none.show();
    none.PressCancel();
    EXPECT_EQ(none.Date(), kNoDate);
}

TEST_P(CDlgSelDateTest, WeeksStartAsTheSettingsSayAndTheCalendarIsCentred)
{
    objects->settings.SetStartWeekDay(kWeekStartsMonday);
    CDlgSelDate dialog(objects->context, kDialogToday);
    dialog.resize(Large() ? 480 : 240, 320);
    dialog.show();
    EXPECT_EQ(dialog.Calendar()->firstDayOfWeek(), Qt::Monday);
    const QRect calendar = dialog.Calendar()->geometry();
    EXPECT_EQ(calendar.top(), Large() ? 53 : 29);
    // The left margin is checked against the right one, within a pixel; right() is inclusive,
    // hence the -1: a calendar from 20 to 219 in a 240-wide dialog leaves 240 - 219 - 1 = 20.
    EXPECT_LE(std::abs(calendar.left() - (dialog.width() - calendar.right() - 1)), 1);
    EXPECT_EQ(calendar.size(), dialog.Calendar()->minimumSizeHint());
}

TEST_P(CDlgSelDateTest, EnterOnADayPicksIt)
{
    CDlgSelDate dialog(objects->context, kDialogToday);
    dialog.show();
    // Keys go to the calendar's inner day view, found by the object name Qt gives it.
    QWidget* days = dialog.Calendar()->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Date(), NextDay(kDialogToday));
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, CDlgSelDateTest, ::testing::Bool(), ScreenClassName);

} // namespace
