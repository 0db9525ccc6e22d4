/*
 * Tests the reschedule dialog under both screen classes. It checks that the dialog shows the day
 * and category it was given. It checks that OK returns the day and category picked through the
 * date and category buttons' menus, and that Cancel keeps the day it came from. Each test starts
 * from the store's defaults, and any scripted menu answer is cleared once the test ends.
 */
#include "DialogFixture.h"

#include "controls/CBtnCate.h"
#include "controls/CBtnDate.h"
#include "dialogs/CDlgReschedule.h"
#include "model/DateFormat.h"
#include "model/LanguageModule.h"
#include "platform/gui/MenuRunner.h"

#include <QLabel>
#include <QTest>

namespace {

class CDlgRescheduleTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // Runs after the fixture's own setup, so the store exists; without it, categories or
        // settings changed by an earlier test would carry over.
        objects->store.ResetToDefaults();
    }
    void TearDown() override
    {
        // A script set by a test would otherwise answer the menus of later tests.
        MenuRunner::ClearScript();
        DialogFixture::TearDown();
    }
};

TEST_P(CDlgRescheduleTest, StartsFromTheDayAndCategoryGivenAndGoesToToday)
{
    // A day before the fixture's today, so the dialog's from text differs from the date button,
    // which opens on today.
    const PackedDate from = AddDays(kDialogToday, -1);
    CDlgReschedule dialog(objects->context, from, 2);
    dialog.show();
    EXPECT_EQ(dialog.FromText()->text(), FormatDateRelative(from, true));
    EXPECT_TRUE(dialog.FromText()->text().contains(GetText(132)));
    EXPECT_EQ(dialog.CategoryButton()->Category(), 2);
    EXPECT_TRUE(dialog.CategoryButton()->WithAll());
    EXPECT_EQ(dialog.DateButton()->Date(), kDialogToday);
    // Until OK, Date() still gives the day passed in, not the button's day.
    EXPECT_EQ(dialog.Date(), from);
}

TEST_P(CDlgRescheduleTest, OkTakesTheButtonsDayAndCategory)
{
    CDlgReschedule dialog(objects->context, kDialogToday, CalendarStore::kAllCategories);
    dialog.show();
    // The scripted menu answers the date button's menu with the tomorrow command.
    MenuRunner::SetScript([](const MenuDesc&) { return int(CBtnDate::TomorrowCommand); });
    QTest::mouseClick(dialog.DateButton(), Qt::LeftButton);
    MenuRunner::SetScript([](const MenuDesc&) { return 1 + 2; }); // category 1
    QTest::mouseClick(dialog.CategoryButton(), Qt::LeftButton);
    // Posted events from the two menus are handled before Return accepts the dialog.
    RunPosted();
    QTest::keyClick(dialog.DateButton(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Date(), NextDay(kDialogToday));
    EXPECT_EQ(dialog.Category(), 1);
}

TEST_P(CDlgRescheduleTest, CancelKeepsTheDayItCameFrom)
{
    CDlgReschedule dialog(objects->context, kDialogToday, 0);
    dialog.show();
    // A day set on the button is dropped by Cancel.
    dialog.DateButton()->SetDate(MakeDate(2024, 7, 1));
    dialog.PressCancel();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.Date(), kDialogToday);
}

// Each test runs once per boolean value, named by ScreenClassName.
INSTANTIATE_TEST_SUITE_P(ScreenClasses, CDlgRescheduleTest, ::testing::Bool(), ScreenClassName);

} // namespace
