/*
 * Draws the calendar surface, either a month grid of six week rows or a single week row, and turns
 * clicks, double-clicks, arrow keys and tooltip requests into changes of the selected date. The
 * geometry comes from a CalendarLayout built afresh from the settings, the view state, the widget
 * size and today, so painting, hit tests and tooltips always agree. The selected date is not kept
 * here: it lives in the shared view state (m_context.planner.view.SelectedDate), which this widget
 * writes directly. After a change the widget repaints and reports the selection to accessibility,
 * and ChooseDate, mouse releases and arrow steps also emit RefreshRequested so the owner can
 * refresh.
 */
#include "views/CRenderWnd.h"

#include "model/CalendarStore.h"
#include "model/DateFormat.h"
#include "model/DayList.h"
#include "model/DayMark.h"
#include "model/HolidayList.h"
#include "model/LanguageModule.h"
#include "model/ViewState.h"
#include "platform/gui/ColorRef.h"
#include "platform/gui/Images.h"
#include "platform/gui/ScreenClass.h"
#include "storage/Settings.h"
#include "views/CRenderWndAccessible.h"

#include <QAccessible>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// Colours the surface keeps whatever the preferences say (0x00BBGGRR).
constexpr quint32 kWeekColumnColor = 0xD0D0D0;
constexpr quint32 kWeekLabelColor = 0xFFFFFF;
constexpr quint32 kHeaderUnfocusedColor = 0xE0E0E0;
constexpr quint32 kHeaderTextFocusedColor = 0xFFFFFF;
constexpr quint32 kHeaderTextUnfocusedColor = 0xFFB0B0;
constexpr quint32 kGridLineColor = 0xEAEAEA;
constexpr quint32 kSelectionUnfocusedColor = 0xC0B0B0;

// Saving and restoring the painter keeps this font and pen from carrying over to the fills and
// text drawn after it.
void DrawText(QPainter& painter, const QRect& rect, int flags, const QString& text, const QFont& font,
              const QColor& colour)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect, flags, text);
    painter.restore();
}

// A one-pixel frame along the inside edge of a rectangle.
void FrameRect(QPainter& painter, const QRect& rect, const QColor& colour)
{
    // Qt's bottom() and right() are the last pixels inside the rectangle, so every strip lies
    // within it; for a 10×5 rect at the origin the strips sit on rows 0 and 4 and columns 0 and 9.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), colour);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colour);
}

// The 1st of a month is labelled with the month's name.
QString DayLabel(PackedDate date)
{
    // For example, the 1st of a month gets its month's name, while the 15th gets "15".
    return DayOf(date) == 1 ? MonthNameOf(date) : QString::number(DayOf(date));
}

} // namespace

CRenderWnd::CRenderWnd(ViewContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(u"renderWnd"_s);
    // Strong focus lets both a click and the Tab key give the surface focus, which the arrow keys
    // and the focus colours of the header and selection depend on.
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel is painted on each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    CRenderWndAccessible::Install();
    setAccessibleName(u"Calendar"_s);
}

CRenderWnd::~CRenderWnd() = default;

int CRenderWnd::SurfaceHeight(const Settings& settings, int viewMode)
{
    // The height is the header row, which is FontHDateNum high, plus one cube per row, plus one
    // pixel; with a header of 20 and cubes of 40 a month needs 20 + 6·40 + 1 = 261 and a week
    // needs 61.
    const int rows = viewMode == ViewState::Week ? 1 : 6;
    return settings.Fonts().FontHDateNum + rows * settings.EffectiveCubeH() + 1;
}

CalendarLayout CRenderWnd::Layout() const
{
    // Nothing is cached: every caller gets a layout for the state at that moment, so a resize or a
    // date change needs no invalidation.
    const Settings& settings = m_context.planner.settings;
    const ViewState& view = m_context.planner.view;
    return CalendarLayout(view.ViewMode == ViewState::Week, size(), settings.Fonts().FontHDateNum,
                          settings.EffectiveCubeH(), settings.StartWeekDay(), view.SelectedDate, Today());
}

void CRenderWnd::SetDate(PackedDate date)
{
    PackedDate& selected = m_context.planner.view.SelectedDate;
    // The main view passes the display date, the selected day without its
    // flags: that same day keeps a whole-week selection, so a week picked in
    // the Week view stays picked after stepping to the next week.
    if (date != selected && date != StripFlags(selected))
        selected = date;
    // Unlike ChooseDate, no RefreshRequested is emitted here, because the date is being set from
    // outside rather than by the user.
    update();
    NotifySelection();
}

void CRenderWnd::ChooseDate(PackedDate date)
{
    // The date is stored as given, flags included, so it replaces any whole-week selection before
    // the refresh is requested.
    m_context.planner.view.SelectedDate = date;
    update();
    NotifySelection();
    emit RefreshRequested();
}

void CRenderWnd::NotifySelection()
{
    // Nothing is reported unless an accessibility client is listening, the surface's interface is
    // a CRenderWndAccessible, and that interface names a selected cell (index 0 or above).
    if (!QAccessible::isActive())
        return;
    auto* table = dynamic_cast<CRenderWndAccessible*>(QAccessible::queryAccessibleInterface(this));
    if (!table)
        return;
    const int index = table->SelectedIndex();
    if (index < 0)
        return;
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(index);
    QAccessible::updateAccessibility(&selection);
    // The focus event is sent only while the surface has focus, so a change made from elsewhere
    // does not pull a screen reader's focus onto the calendar.
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }
}

int CRenderWnd::HitTest(const QPoint& point)
{
    // The return value is -1 when the point hits no date, 0 when it hits the date already selected
    // (compared with the stored value, flags included), and 1 when the hit selects a new date.
    const PackedDate date = Layout().HitDate(point);
    if (date == kNoDate)
        return -1;
    PackedDate& selected = m_context.planner.view.SelectedDate;
    // The result has to be taken before the selection is overwritten on the next line.
    const int result = date == selected ? 0 : 1;
    selected = date;
    update();
    NotifySelection();
    return result;
}

void CRenderWnd::ApplySettings()
{
    // Fonts and the cube height change the surface's height, so the parent layout is asked to
    // measure it again.
    updateGeometry();
    update();
}

void CRenderWnd::paintEvent(QPaintEvent*)
{
    const Settings& settings = m_context.planner.settings;
    const CalendarLayout layout = Layout();
    const bool focused = hasFocus();
    const PackedDate today = Today();

    QPainter painter(this);
    // Because of WA_OpaquePaintEvent the background must cover the whole widget before anything
    // else is drawn.
    painter.fillRect(rect(), ColorFromRef(settings.Bk()));
    PaintHeader(painter, layout, focused);

    painter.fillRect(layout.WeekColumn(), ColorFromRef(kWeekColumnColor));
    const std::vector<CalendarLayout::Cell>& cells = layout.Cells();
    // Cells are stored row by row, seven to a row; row 2, column 3 is cell 17.
    for (int row = 0; row < layout.RowCount(); ++row) {
        for (int column = 0; column < 7; ++column)
            PaintDay(painter, layout, cells[size_t(row * 7 + column)], today);
        // Each row is labelled "w" plus the week number of its label date, counted from the
        // configured first weekday.
        DrawText(painter, layout.WeekLabelRect(row), Qt::AlignLeft | Qt::AlignTop,
                 u"w%1"_s.arg(WeekNumber(layout.WeekLabelDate(row), settings.StartWeekDay())),
                 m_context.fonts.DateNum(), ColorFromRef(kWeekLabelColor));
    }

    const QColor gridColour = ColorFromRef(kGridLineColor);
    for (const QRect& line : layout.GridLines())
        painter.fillRect(line, gridColour);
    // The selection frame is drawn last so the grid lines cannot cover it.
    PaintSelection(painter, layout, focused);
}

void CRenderWnd::PaintHeader(QPainter& painter, const CalendarLayout& layout, bool focused) const
{
    const Settings& settings = m_context.planner.settings;
    // The header colour shows focus: the cursor colour while focused, and a fixed grey-toned
    // colour otherwise.
    painter.fillRect(layout.HeaderRect(), ColorFromRef(focused ? settings.Cursor() : kHeaderUnfocusedColor));
    painter.fillRect(layout.HeaderCorner(), ColorFromRef(kWeekColumnColor));
    const QColor text = ColorFromRef(focused ? kHeaderTextFocusedColor : kHeaderTextUnfocusedColor);
    const QColor weekend = ColorFromRef(settings.VacNum());
    for (int column = 0; column < 7; ++column) {
        // Weekend columns keep the VacNum colour whether or not the surface has focus.
        DrawText(painter, layout.HeaderColumn(column).adjusted(2, 1, -2, 0),
                 Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                 DayName(layout.HeaderWeekday(column)), m_context.fonts.DateNum(),
                 layout.IsWeekendColumn(column) ? weekend : text);
    }
}

void CRenderWnd::PaintDay(QPainter& painter, const CalendarLayout& layout, const CalendarLayout::Cell& cell,
                          PackedDate today) const
{
    const Settings& settings = m_context.planner.settings;
    const QRect& rect = cell.rect;
    const QRect labelRect = rect.adjusted(2, 1, 0, 0);
    constexpr int labelFlags = Qt::AlignLeft | Qt::AlignTop;
    DayMark mark;
    const bool hasMark = m_context.planner.store.GetDayMark(cell.date, mark);

    // Days of the previous and next months follow a separate, shorter path: an InvalidBk fill,
    // marks only if one is stored, and the count forced into the inactive colour.
    if (cell.kind != CalendarLayout::CellKind::ThisMonth) {
        // The neighbouring months' days are greyed, counts included; only the
        // next month's 1st is named, the grid always starts with plain numbers.
        const QColor inactive = ColorFromRef(settings.InactiveDateNum());
        painter.fillRect(rect, ColorFromRef(settings.InvalidBk()));
        const QString label = cell.kind == CalendarLayout::CellKind::NextMonth ? DayLabel(cell.date)
                                                                                : QString::number(DayOf(cell.date));
        DrawText(painter, labelRect, labelFlags, label, m_context.fonts.DateNum(), inactive);
        if (hasMark)
            PaintMarks(painter, rect, mark);
        PaintCount(painter, rect, cell.date, &inactive);
        return;
    }

    // A day counts as a holiday when either its own day mark carries the holiday flag or the
    // holiday list contains it.
    const bool holiday = (mark.Flags & kMarkHoliday) != 0 || m_context.planner.holidays.IsHoliday(cell.date);
    const bool weekend = layout.IsWeekendColumn(cell.column);
    // A holiday's background wins over a weekend's.
    if (holiday)
        painter.fillRect(rect, ColorFromRef(settings.VacationBk()));
    else if (weekend)
        painter.fillRect(rect, ColorFromRef(settings.WeekendBk()));
    PaintMarks(painter, rect, mark);
    PaintCount(painter, rect, cell.date, nullptr);

    quint32 labelColour = settings.DateNum();
    // Today's label colour overrides the holiday and weekend colours, so today on a Sunday still
    // shows the highlight colour.
    if (cell.date == today)
        labelColour = settings.Highlight();
    else if (holiday || weekend)
        labelColour = settings.VacNum();
    DrawText(painter, labelRect, labelFlags, DayLabel(cell.date), m_context.fonts.DateNum(),
             ColorFromRef(labelColour));
}

void CRenderWnd::PaintMarks(QPainter& painter, const QRect& cell, const DayMark& mark) const
{
    const bool large = ScreenClass::IsLarge();
    const int size = Images::DayMarkIconSize(large);
    // Cell right and bottom are the pixels just past the cell.
    const int right = cell.left() + cell.width();
    const int bottom = cell.top() + cell.height();
    // With a cell at left 100 and width 40 and an icon size of 16, right is 140, so the flight
    // icon starts at x 123 and ends at 138, leaving a one-pixel gap.
    if ((mark.Flags & kMarkFlight) != 0)
        painter.drawPixmap(right - size - 1, cell.top() + 2, Images::DayMarkIcon(Images::DayMarkFlight, large));
    if (!mark.Note.isEmpty())
        painter.drawPixmap(cell.left() + 2, bottom - size - 1, Images::DayMarkIcon(Images::DayMarkNote, large));
}

void CRenderWnd::PaintCount(QPainter& painter, const QRect& cell, PackedDate date, const QColor* colour) const
{
    const CalendarStore& store = m_context.planner.store;
    // Days without a day list, or with no task that CountDay counts for the current view state,
    // get no count.
    const DayList* day = store.GetDayList(date);
    if (!day)
        return;
    int shown = 0;
    int completed = 0;
    store.CountDay(*day, m_context.planner.view, shown, completed);
    if (shown == 0)
        return;
    const Settings& settings = m_context.planner.settings;
    const bool allDone = completed == shown;
    // When every shown task is done only the total is drawn; otherwise it is done/shown, so 1 done
    // of 3 reads "1/3" in the AgendaCount colour.
    const QString text = allDone ? QString::number(shown) : u"%1/%2"_s.arg(completed).arg(shown);
    const QColor ownColour = ColorFromRef(allDone ? settings.AgendaComp() : settings.AgendaCount());
    DrawText(painter, cell.adjusted(2, 1, -2, 0), Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine, text,
             m_context.fonts.AgendaCount(), colour ? *colour : ownColour);
}

QString CRenderWnd::DayToolTip(PackedDate date) const
{
    const Planner& planner = m_context.planner;
    // The tooltip has one line for the relative date, then one per holiday, one for a flight mark,
    // the note's first line, and the task counts.
    QStringList lines{FormatDateRelative(date, true)};
    const HolidayList& holidays = planner.holidays;
    // Holidays on one day lie side by side in the list.
    if (const int first = holidays.Find(date); first >= 0) {
        // The scan starts at the first match and moves forward while the masked MonthDay value
        // stays equal, so it collects every entry for the same day.
        const quint32 day = holidays.Get(first).MonthDay & 0xFFF;
        for (int at = first; at < holidays.Count() && (holidays.Get(at).MonthDay & 0xFFF) == day; ++at)
            lines << holidays.Get(at).Name;
    }
    DayMark mark;
    if (planner.store.GetDayMark(date, mark)) {
        if ((mark.Flags & kMarkFlight) != 0)
            lines << GetText(TextId::FlightMark);
        if (!mark.Note.isEmpty())
            lines << GetText(TextId::DailyNote) + u": "_s + mark.Note.section(u'\n', 0, 0).trimmed();
    }
    if (const DayList* day = planner.store.GetDayList(date)) {
        int shown = 0;
        int completed = 0;
        planner.store.CountDay(*day, planner.view, shown, completed);
        if (shown > 0)
            lines << (shown == 1 ? GetText(TextId::DayOneTask) : GetText(TextId::DayTasks).arg(shown)) + u", "_s +
                         GetText(TextId::DayTasksDone).arg(completed);
    }
    return lines.join(u'\n');
}

bool CRenderWnd::event(QEvent* event)
{
    // Only tooltip events are handled here; every other event goes to QWidget.
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const CalendarLayout layout = Layout();
    for (const CalendarLayout::Cell& cell : layout.Cells()) {
        if (cell.rect.contains(help->pos()) && cell.date != kNoDate) {
            // Passing the cell rectangle makes Qt hide the tooltip once the pointer leaves that
            // day.
            QToolTip::showText(help->globalPos(), DayToolTip(cell.date), this, cell.rect);
            return true;
        }
    }
    // Off any date, the old tooltip is hidden and the event is marked ignored, yet true is
    // returned so that no default tooltip appears.
    QToolTip::hideText();
    event->ignore();
    return true;
}

void CRenderWnd::PaintSelection(QPainter& painter, const CalendarLayout& layout, bool focused) const
{
    const QRect selection = layout.SelectionRect();
    // The layout returns a null rectangle when there is no selected cell to frame.
    if (selection.isNull())
        return;
    const QColor colour =
        ColorFromRef(focused ? m_context.planner.settings.Highlight() : kSelectionUnfocusedColor);
    // Two nested one-pixel frames form a two-pixel border that stays inside the selected
    // rectangle.
    FrameRect(painter, selection, colour);
    FrameRect(painter, selection.adjusted(1, 1, -1, -1), colour);
}

void CRenderWnd::mousePressEvent(QMouseEvent* event)
{
    // The day is chosen when the button comes up.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void CRenderWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    HitTest(event->position().toPoint());
    // A refresh is requested even when the release hits no date and the selection is unchanged.
    emit RefreshRequested();
}

void CRenderWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The first click's release has already selected the day, so a second click on that same day
    // returns 0 and opens the day note, while a click on another day only selects it.
    if (HitTest(event->position().toPoint()) == 0)
        emit DayNoteRequested();
}

void CRenderWnd::keyPressEvent(QKeyEvent* event)
{
    // Arrows with a modifier belong to other commands (Ctrl+Shift+Up moves a task).
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit DayNoteRequested();
        return;
    // Up and Down move by a week because each grid row is a week.
    case Qt::Key_Up:
        Step(PrevWeek);
        return;
    case Qt::Key_Down:
        Step(NextWeek);
        return;
    case Qt::Key_Left:
        Step(PrevDay);
        return;
    case Qt::Key_Right:
        Step(NextDay);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CRenderWnd::Step(PackedDate (*step)(PackedDate))
{
    // The steps keep the week-selection flag: a selected week moves as a week.
    // With nothing selected the grid shows today, so the step starts there.
    PackedDate& selected = m_context.planner.view.SelectedDate;
    // With nothing selected, PrevDay starts from today and gives yesterday; with a week selected,
    // the flags pass through the step unchanged.
    selected = step(StripFlags(selected) != kNoDate ? selected : Today());
    update();
    NotifySelection();
    emit RefreshRequested();
}

void CRenderWnd::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Focus changes the header and selection colours, so the surface has to repaint; only gaining
    // focus is reported to accessibility.
    update();
    NotifySelection();
}

void CRenderWnd::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
