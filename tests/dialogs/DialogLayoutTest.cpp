/*
 * Builds each planner dialog in both screen classes and checks its layout twice: once as first
 * shown, and once after a resize to 240 x 320. Each kLayoutRows entry pairs a name and a screen
 * class with a factory lambda. SetUp forces the screen class and today's date before the test body
 * builds the dialog, and TearDown undoes both. ExpectLaidOut walks the dialog's direct children,
 * skipping hidden widgets, the banner and the button box. It then checks each remaining control
 * for size, containment, overlap and uncut text.
 */
#include "DialogFixture.h"

#include "controls/CStaticClr.h"
#include "dialogs/CDlgDayNote.h"
#include "dialogs/CDlgItem.h"
#include "dialogs/CDlgReschedule.h"
#include "dialogs/CDlgSelDate.h"
#include "dialogs/CDlgSelDateRange.h"
#include "dialogs/CDlgSelYear.h"
#include "model/HolidayList.h"
#include "support/TestTables.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace {

using testtables::PrintTo;

// Every dialog in both screen classes, at its first size and on a 240 x 320
// screen: the controls lie inside the room above the button row, none
// covers another and no label, button or coloured text is cut.
struct LayoutRow
{
    const char* name;
    bool large;
    std::function<std::unique_ptr<CDlgBase>(PlannerObjects&)> make;
};

// A five-line title makes the task editor lay out several lines of text.
TaskRecord LongTask()
{
    TaskRecord task;
    task.Index = 2;
    task.Title = QStringLiteral("one\ntwo\nthree\nfour\nfive");
    task.Note = QStringLiteral("a note");
    task.Date = MakeDate(2024, 9, 25);
    task.Category = 1;
    return task;
}

TaskRecord g_task; // the editor keeps a reference to its record
DayMark g_mark;

// Reassigns the shared record before each build, so every row starts the editor from the same long
// task, whatever an earlier row left in it.
const auto kItem = [](PlannerObjects& objects) -> std::unique_ptr<CDlgBase> {
    g_task = LongTask();
    return std::make_unique<CDlgItem>(objects.context, g_task);
};
const auto kDayNote = [](PlannerObjects& objects) -> std::unique_ptr<CDlgBase> {
    g_mark = DayMark();
    return std::make_unique<CDlgDayNote>(objects.context, kDialogToday, g_mark);
};
const auto kReschedule = [](PlannerObjects& objects) -> std::unique_ptr<CDlgBase> {
    return std::make_unique<CDlgReschedule>(objects.context, MakeDate(2024, 9, 25), CalendarStore::kAllCategories);
};
const auto kSelDate = [](PlannerObjects& objects) -> std::unique_ptr<CDlgBase> {
    return std::make_unique<CDlgSelDate>(objects.context, kDialogToday);
};
const auto kRange = [](PlannerObjects& objects) -> std::unique_ptr<CDlgBase> {
    return std::make_unique<CDlgSelDateRange>(objects.context, MakeDate(2024, 9, 25), MakeDate(2024, 9, 25));
};
const auto kYear = [](PlannerObjects& objects) -> std::unique_ptr<CDlgBase> {
    // The smallest int, written this way because the literal 2147483648 does not fit an int, so
    // -2147483648 would not be an int expression.
    return std::make_unique<CDlgSelYear>(objects.context, -2147483647 - 1);
};

const LayoutRow kLayoutRows[] = {
    {"ItemSmall", false, kItem},         {"ItemLarge", true, kItem},
    {"DayNoteSmall", false, kDayNote},   {"DayNoteLarge", true, kDayNote},
    {"RescheduleSmall", false, kReschedule}, {"RescheduleLarge", true, kReschedule},
    {"SelDateSmall", false, kSelDate},   {"SelDateLarge", true, kSelDate},
    {"RangeSmall", false, kRange},       {"RangeLarge", true, kRange},
    {"YearSmall", false, kYear},         {"YearLarge", true, kYear},
};

class DialogLayoutTest : public ::testing::TestWithParam<LayoutRow>
{
protected:
    void SetUp() override
    {
        Clock::SetToday(kDialogToday);
        // SetUp runs before the test body, so the dialog is built under the forced screen class.
        ScreenClass::Force(GetParam().large);
    }
    void TearDown() override
    {
        ScreenClass::Reset();
        Clock::SetToday(0);
    }

    static void ExpectLaidOut(CDlgBase& dialog)
    {
        // Every checked control must lie wholly inside this rectangle, which is anchored at the
        // dialog's top-left corner.
        const QRect room(QPoint(0, 0), dialog.LayoutSize());
        QList<QWidget*> controls;
        // children() yields only direct children, so widgets nested inside other widgets are
        // judged only through their parent's geometry.
        for (QObject* child : dialog.children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget || !widget->isVisible() || widget == dialog.Banner() ||
                qobject_cast<QDialogButtonBox*>(widget))
                continue;
            // The task editor's mnemonics have no room of their own.
            if (qobject_cast<QLabel*>(widget) && widget->size().isEmpty())
                continue;
            const QString name = widget->objectName();
            EXPECT_FALSE(widget->geometry().isEmpty()) << name.toStdString();
            EXPECT_TRUE(room.contains(widget->geometry())) << name.toStdString();
            if (auto* push = qobject_cast<QPushButton*>(widget)) {
                // The style's least width is no text of its own.
                const QString text = QString(push->text()).remove(QLatin1Char('&'));
                // Each push button needs its text width plus 8 pixels; a 40-pixel text needs a
                // button at least 48 pixels wide.
                EXPECT_LE(push->fontMetrics().horizontalAdvance(text) + 8, push->width()) << name.toStdString();
            } else if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)) {
                // Labels and other buttons, such as check boxes and radio buttons, must be at
                // least as wide as their size hint, or their text would be cut.
                EXPECT_GE(widget->width(), widget->sizeHint().width()) << name.toStdString();
            }
            if (auto* text = qobject_cast<CStaticClr*>(widget)) {
                // Coloured text gets its own check: its drawn width must leave 4 pixels spare
                // inside the widget.
                EXPECT_LE(text->fontMetrics().horizontalAdvance(text->Text()), text->width() - 4) << name.toStdString();
            }
            // Each control is compared only with the controls already accepted, so every pair is
            // tested once and an overlap message names both widgets.
            for (const QWidget* other : controls) {
                EXPECT_FALSE(widget->geometry().intersects(other->geometry()))
                    << name.toStdString() << " covers " << other->objectName().toStdString();
            }
            controls << widget;
        }
        EXPECT_GT(controls.size(), 0);
    }
    // The default categories, and today a holiday (for the day note's banner).
    static void Fill(PlannerObjects& objects)
    {
        objects.store.ResetToDefaults();
        HolidayRecord holiday;
        // MonthDay takes the low twelve bits of kDialogToday, the same today that SetUp gives the
        // Clock.
        holiday.MonthDay = kDialogToday & 0xFFF;
        holiday.Name = QStringLiteral("Day");
        objects.holidays.Add(holiday);
    }
};

TEST_P(DialogLayoutTest, ControlsFitAtTheFirstSizeAndOnASmallScreen)
{
    PlannerObjects objects(GetParam().large);
    Fill(objects);
    std::unique_ptr<CDlgBase> dialog = GetParam().make(objects);
    dialog->show();
    {
        SCOPED_TRACE("first size");
        ExpectLaidOut(*dialog);
    }
    dialog->resize(240, 320);
    SCOPED_TRACE("240 x 320");
    // resize() cannot go below the minimum width, so a dialog whose minimum exceeds 240 keeps its
    // minimum; any other width fails this check.
    EXPECT_TRUE(dialog->width() == 240 || dialog->width() == dialog->minimumWidth());
    ExpectLaidOut(*dialog);
}

TEST_P(DialogLayoutTest, DISABLED_Screenshots)
{
    PlannerObjects objects(GetParam().large);
    Fill(objects);
    std::unique_ptr<CDlgBase> dialog = GetParam().make(objects);
    dialog->show();
    // The DISABLED_ prefix keeps this from running unless gtest is asked to run disabled tests; it
    // saves pictures of the dialog rather than checking anything.
    SaveShots(*dialog, QString::fromLatin1(GetParam().name), GetParam().large);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLayoutTest, ::testing::ValuesIn(kLayoutRows),
                         testtables::RowName<LayoutRow>);

} // namespace
