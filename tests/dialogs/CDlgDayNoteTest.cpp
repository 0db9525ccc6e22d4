/*
 * Tests the day-note dialog: a banner built from a fixed prompt text, the date and any holiday on
 * that day, and the eliding of that banner in the small layout. It also checks that OK writes the
 * edited note into the DayMark passed in, while Cancel leaves the mark as it was. Both screen
 * classes run through the Bool parameter.
 */
#include "DialogFixture.h"

#include "controls/CStaticClr.h"
#include "controls/CTabEditClr.h"
#include "dialogs/CDlgDayNote.h"
#include "model/DateFormat.h"
#include "model/HolidayList.h"
#include "model/LanguageModule.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// Needs nothing beyond DialogFixture; each test builds its own dialogs on the stack.
class CDlgDayNoteTest : public DialogFixture
{
};

TEST_P(CDlgDayNoteTest, BannerNamesTheDayAndItsHoliday)
{
    HolidayRecord holiday;
    // MonthDay keeps only the low twelve bits of a packed date. The holiday is filed under another
    // year, yet the dialog still finds it for the day tested.
    holiday.MonthDay = MakeDate(2000, 12, 25) & 0xFFF;
    holiday.Name = QStringLiteral("Christmas Day");
    objects->holidays.Add(holiday);

    const PackedDate christmas = MakeDate(2024, 12, 25);
    DayMark mark;
    mark.Date = christmas;
    CDlgDayNote dialog(objects->context, christmas, mark);
    // HolidayId is 0 for the single holiday added and -1 for a day without a holiday.
    EXPECT_EQ(dialog.HolidayId(), 0);
    EXPECT_EQ(dialog.BannerText(),
              GetText(174) + QStringLiteral(" - ") + FormatDateShown(christmas) + QStringLiteral(" (Christmas Day)"));

    DayMark today;
    CDlgDayNote plain(objects->context, kDialogToday, today);
    EXPECT_EQ(plain.HolidayId(), -1);
    // For a day without a holiday, the banner uses the relative date form instead of the shown
    // date form, and that form ends in GetText(131) in parentheses.
    EXPECT_EQ(plain.BannerText(), GetText(174) + QStringLiteral(" - ") + FormatDateRelative(kDialogToday, true));
    EXPECT_TRUE(plain.BannerText().endsWith(QStringLiteral("(") + GetText(131) + QStringLiteral(")")));
}

TEST_P(CDlgDayNoteTest, ALongHolidayNameEndsTheBannerInDotsWhereItDoesNotFit)
{
    HolidayRecord holiday;
    holiday.MonthDay = kDialogToday & 0xFFF;
    holiday.Name = QStringLiteral("International Day of the Long Holiday Name");
    objects->holidays.Add(holiday);
    DayMark mark;
    CDlgDayNote dialog(objects->context, kDialogToday, mark);
    dialog.show();
    // Resizing after show and then processing events lets the layout and the eliding run before
    // the banner text is read.
    dialog.resize(240, 320);
    QCoreApplication::processEvents();
    const QString shown = dialog.Banner()->Text();
    // The tooltip always carries the full text, even when the banner itself is cut short.
    EXPECT_EQ(dialog.Banner()->toolTip(), dialog.BannerText());
    if (Large()) {
        // The large layout makes room for the whole text.
        EXPECT_EQ(shown.toStdString(), dialog.BannerText().toStdString());
        EXPECT_GT(dialog.width(), 240) << dialog.Banner()->width();
    } else {
        EXPECT_EQ(dialog.width(), 240);
        // A banner that doesn't fit ends in U+2026, the horizontal ellipsis, and the text before
        // it is a prefix of the full banner.
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(dialog.BannerText().startsWith(shown.chopped(1)));
    }
    // In either layout the shown text fits within the banner's width less four pixels.
    EXPECT_LE(dialog.Banner()->fontMetrics().horizontalAdvance(shown), dialog.Banner()->width() - 4);
}

TEST_P(CDlgDayNoteTest, OkTakesTheNoteAndCancelLeavesTheMark)
{
    DayMark mark;
    mark.Date = kDialogToday;
    mark.Flags = 2;
    mark.Note = QStringLiteral("Pack");
    {
        // This dialog lives only in its scope, so it is destroyed before the second one is built
        // on the same mark.
        CDlgDayNote dialog(objects->context, kDialogToday, mark);
        dialog.resize(Large() ? 480 : 240, 320);
        dialog.show();
        EXPECT_EQ(dialog.NoteEdit()->Text(), QStringLiteral("Pack"));
        // The note edit fills the dialog below the banner with a 2-pixel margin in the small
        // layout; the large layout doubles each offset.
        EXPECT_EQ(dialog.NoteEdit()->geometry(),
                  Large() ? QRect(4, 48, 472, dialog.LayoutSize().height() - 52)
                          : QRect(2, 24, 236, dialog.LayoutSize().height() - 26));
        // Return inside the note inserts a line instead of accepting. Cancel then discards the
        // edit, so the mark keeps "Pack".
        QTest::keyClick(dialog.NoteEdit(), Qt::Key_Return);
        QTest::keyClicks(dialog.NoteEdit(), QStringLiteral("passport"));
        dialog.PressCancel();
        EXPECT_EQ(mark.Note, QStringLiteral("Pack"));
    }
    CDlgDayNote dialog(objects->context, kDialogToday, mark);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClicks(dialog.NoteEdit(), QStringLiteral(" bags"));
    // Ctrl+Return accepts from inside the note. The note becomes the old text with " bags"
    // appended, and Flags is left untouched.
    QTest::keyClick(dialog.NoteEdit(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(mark.Note, QStringLiteral("Pack bags"));
    EXPECT_EQ(mark.Flags, 2u);
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, CDlgDayNoteTest, ::testing::Bool(), ScreenClassName);

} // namespace
