/*
 * Tests the view page of the preferences: its date format list, the sample that shows the fixed
 * Thursday in the format being edited, the week day option and the default button, none of which
 * reach Settings before OK. A second test checks that the page's direct children neither overlap
 * nor reach past its bottom.
 */
#include "dialogs/CPageView.h"

#include "DialogFixture.h"
#include "support/KeepShownDateFormat.h"

#include "model/Clock.h"
#include "model/DateFormat.h"
#include "storage/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const PackedDate kThursday = MakeDate(2009, 3, 5);

class CPageViewTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // A fixed Thursday keeps every sample text known in advance.
        Clock::SetToday(kThursday);
        objects->settings.SetDateFormat(QStringLiteral("M/d/yyyy"));
        // Week display starts off, so the first sample has no day name.
        objects->settings.SetDateIncWeek(false);
        page = std::make_unique<CPageView>(objects->context);
        // 460 for the large class and 220 for the small one.
        page->FitToWidth(GetParam() ? 460 : 220);
        page->show();
    }
    void TearDown() override
    {
        page.reset();
        Clock::SetToday(0);
        DialogFixture::TearDown();
    }
    QString Sample() const { return page->Sample()->text(); }

    std::unique_ptr<CPageView> page;
    KeepShownDateFormat m_keepShownDates;
};

TEST_P(CPageViewTest, TheSampleShowsTodayAsTheFormatAndOptionBeingEdited)
{
    EXPECT_EQ(page->DateFormat()->currentText(), QStringLiteral("M/d/yyyy"));
    EXPECT_EQ(Sample(), QStringLiteral("3/5/2009"));
    // The combo lists exactly the preset formats.
    EXPECT_EQ(page->DateFormat()->count(), PresetDateFormats().size());

    page->DateFormat()->setCurrentIndex(int(PresetDateFormats().indexOf(QStringLiteral("yyyy-MM-dd"))));
    EXPECT_EQ(Sample(), QStringLiteral("2009-03-05"));
    page->IncWeek()->click();
    EXPECT_EQ(Sample(), QStringLiteral("2009-03-05 ") + DayNameOf(kThursday));

    page->DateFormat()->lineEdit()->selectAll();
    QTest::keyClicks(page->DateFormat()->lineEdit(), QStringLiteral("d.M.yy"));
    // The sample follows typed text as it is typed, keeping the day name.
    EXPECT_EQ(Sample(), QStringLiteral("5.3.09 ") + DayNameOf(kThursday));

    page->DefaultButton()->click();
    EXPECT_EQ(page->DateFormat()->currentText(), DefaultDateFormat());
    // The default button restores the default format and keeps the week day option on.
    EXPECT_EQ(Sample(), FormatDate(kThursday, DefaultDateFormat(), true));
    // Nothing reaches the settings before OK.
    EXPECT_EQ(objects->settings.DateFormat(), QStringLiteral("M/d/yyyy"));
    // Shown dates keep using the saved format until OK.
    EXPECT_EQ(FormatDateShown(kThursday), QStringLiteral("3/5/2009"));
}

TEST_P(CPageViewTest, RowsStackWithoutOverlapping)
{
    QList<QWidget*> controls = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The page has exactly 13 direct child controls.
    ASSERT_EQ(controls.size(), 13);
    for (QWidget* a : controls) {
        EXPECT_LE(a->geometry().bottom(), page->height()) << a->objectName().toStdString();
        for (QWidget* b : controls) {
            if (a != b) {
                // Every pair is checked both ways, so a failure names both controls.
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " " << b->objectName().toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, CPageViewTest, ::testing::Bool(), ScreenClassName);

} // namespace
