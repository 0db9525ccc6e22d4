/*
 * Edits a start and an end date, either of which may be open (kNoDate). One calendar and one "No
 * Limit" box serve both ends. The tab bar picks the active side, and ShowSide loads that side's
 * bound into the controls and recolours the captions. OnCalendarChanged and OnNoLimitClicked write
 * the controls back into the active side's bound and refresh its value text. ComputePlaces works
 * out the geometry for a width and serves both the layout and the minimum size. OnOk refuses a
 * range whose end lies before its start.
 */
#include "dialogs/CDlgSelDateRange.h"

#include "controls/CMyDateCtrl.h"
#include "controls/CStaticClr.h"
#include "model/DateFormat.h"
#include "model/LanguageModule.h"
#include "storage/Settings.h"
#include "storage/UserPrompts.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QTabBar>

#include <array>

CDlgSelDateRange::CDlgSelDateRange(ViewContext& context, PackedDate start, PackedDate end, QWidget* parent)
    : CDlgBase(context, Buttons::OkCancel, parent), m_start(StripFlags(start)), m_end(StripFlags(end))
{
    setObjectName(QStringLiteral("CDlgSelDateRange"));
    setWindowTitle(QStringLiteral("Select Date Range"));
    SetBanner(QStringLiteral("Select Date Range"));

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("rangeTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->addTab(GetText(TextId::StartDate));
    m_tabs->addTab(GetText(TextId::EndDate));
    m_calendar = new CMyDateCtrl(kCalendarId, this);
    m_calendar->SetStartWeekDay(context.planner.settings.StartWeekDay());
    m_noLimit = new QCheckBox(QStringLiteral("No Limit"), this);
    m_noLimit->setObjectName(QStringLiteral("noLimit"));
    m_startCaption = new CStaticClr(kStartCaptionId, this);
    m_startCaption->SetText(QStringLiteral("Range Start:"));
    m_startValue = new CStaticClr(kStartValueId, this);
    m_startValue->SetText(QStringLiteral("From"));
    m_endCaption = new CStaticClr(kEndCaptionId, this);
    m_endCaption->SetText(QStringLiteral("Range End:"));
    m_endValue = new CStaticClr(kEndValueId, this);
    m_endValue->SetText(QStringLiteral("Until"));
    for (CStaticClr* text : {m_startCaption, m_startValue, m_endCaption, m_endValue})
        text->setFocusPolicy(Qt::NoFocus);
    setTabOrder(m_tabs, m_calendar);
    setTabOrder(m_calendar, m_noLimit);

    // Both value texts are filled here because ShowSide only recolours them and loads the active
    // side, which is the first tab at this point.
    ShowValue(StartSide);
    ShowValue(EndSide);
    ShowSide();

    connect(m_tabs, &QTabBar::currentChanged, this, &CDlgSelDateRange::ShowSide);
    connect(m_calendar, &CMyDateCtrl::selectionChanged, this, &CDlgSelDateRange::OnCalendarChanged);
    connect(m_noLimit, &QCheckBox::clicked, this, &CDlgSelDateRange::OnNoLimitClicked);
    m_calendar->setFocus();
}

CDlgSelDateRange::Side CDlgSelDateRange::ActiveSide() const
{
    // Any index other than EndSide, including -1 for a bar without tabs, counts as the start.
    return m_tabs->currentIndex() == EndSide ? EndSide : StartSide;
}

void CDlgSelDateRange::ShowValue(Side side)
{
    const PackedDate date = side == StartSide ? m_start : m_end;
    ValueOf(side)->SetText(date == kNoDate ? QStringLiteral("*") : FormatDateShown(date));
}

void CDlgSelDateRange::ShowSide()
{
    const Side side = ActiveSide();
    const bool start = side == StartSide;
    for (CStaticClr* text : {m_startCaption, m_startValue})
        text->SetTextColor(start ? kActiveColor : kInactiveColor);
    for (CStaticClr* text : {m_endCaption, m_endValue})
        text->SetTextColor(start ? kInactiveColor : kActiveColor);
    const PackedDate bound = Bound(side);
    {
        // Showing a side is no choice of a day.
        const QSignalBlocker quiet(m_calendar);
        m_calendar->SetDate(bound);
    }
    // For an open end the calendar is disabled and the box is ticked, so the box and the enabled
    // state always match the bound.
    m_calendar->setEnabled(bound != kNoDate);
    m_noLimit->setChecked(bound == kNoDate);
}

void CDlgSelDateRange::OnCalendarChanged()
{
    const Side side = ActiveSide();
    // Bound returns a reference, so this writes m_start or m_end itself.
    Bound(side) = m_calendar->Date();
    ShowValue(side);
}

void CDlgSelDateRange::OnNoLimitClicked(bool checked)
{
    const Side side = ActiveSide();
    m_calendar->setEnabled(!checked);
    // Unticking gives the end the day the calendar shows at that moment, not any value the end
    // held before it was opened.
    Bound(side) = checked ? kNoDate : m_calendar->Date();
    ShowValue(side);
}

CDlgSelDateRange::Places CDlgSelDateRange::ComputePlaces(int w, bool large) const
{
    Places places;
    const int margin = large ? 4 : 3;
    const int tabH = m_tabs->sizeHint().height();
    // The width is clamped so that the width of 0 passed by LayoutMinimumSize gives an empty
    // rectangle rather than a negative width.
    places.tabs = QRect(margin, large ? 48 : 24, std::max(0, w - 2 * margin), tabH);
    const QSize calendar = m_calendar->minimumSizeHint();
    const int calendarTop = tabH + (large ? 54 : 27);
    places.calendar = QRect(QPoint(margin, calendarTop), calendar);

    // Captions are indented from their values; a value is a date with long
    // names at most.
    const int indent = large ? 8 : 6;
    const int textH = large ? 36 : 18;
    const int noLimitH = std::max(textH, m_noLimit->sizeHint().height());
    const QFontMetrics metrics = m_startValue->fontMetrics();
    // A caption counts its indent. Both the caption width and the value width get 8 pixels of
    // slack, and textW is the wider of the two.
    const int captionW = indent + std::max(metrics.horizontalAdvance(m_startCaption->Text()),
                                           metrics.horizontalAdvance(m_endCaption->Text())) + 8;
    // The value width is measured on one fixed sample date formatted as it is shown.
    const int valueW = metrics.horizontalAdvance(FormatDateShown(MakeDate(2024, 9, 25))) + 8;
    const int textW = std::max(captionW, valueW);

    const int beside = places.calendar.right() + 1 + margin;
    const int besideW = w - margin - beside;
    // The column right of the calendar must hold both the widest text and the check box. At width
    // 0, besideW is negative, so LayoutMinimumSize always gets the stacked arrangement below.
    if (besideW >= std::max(textW, m_noLimit->sizeHint().width())) {
        // "No Limit" level with the calendar's top, the two ends stacked
        // under it.
        const std::array<int, 4> tops = large ? std::array<int, 4>{138, 182, 226, 270}
                                              : std::array<int, 4>{69, 89, 111, 133};
        places.noLimit = QRect(beside, calendarTop, besideW, noLimitH);
        places.startCaption = QRect(beside + indent, tabH + tops[0], besideW - indent, textH);
        places.startValue = QRect(beside, tabH + tops[1], besideW, textH);
        places.endCaption = QRect(beside + indent, tabH + tops[2], besideW - indent, textH);
        places.endValue = QRect(beside, tabH + tops[3], besideW, textH);
        // This is what this arrangement needs, which can be less than the width it was given.
        places.minimumWidth = beside + textW + margin;
        // QRect::bottom() is top plus height minus 1, hence the +1 before the margin.
        places.bottom = std::max(places.calendar.bottom(), places.endValue.bottom()) + 1 + margin;
        return places;
    }
    // No room beside the calendar: "No Limit" under it, then the start on
    // the left and the end on the right.
    const int noLimitTop = places.calendar.bottom() + 1 + margin;
    places.noLimit = QRect(margin, noLimitTop, std::max(0, w - 2 * margin), noLimitH);
    // Two columns share the width less three margins. For example, w 240 with margin 3 gives (240
    // - 9) / 2 = 115, and the end column starts at 6 + 115 = 121.
    const int half = std::max(0, (w - 3 * margin) / 2);
    const int captionTop = noLimitTop + noLimitH + (large ? 4 : 2);
    const int valueTop = captionTop + textH + (large ? 4 : 2);
    const int right = 2 * margin + half;
    places.startCaption = QRect(margin + indent, captionTop, std::max(0, half - indent), textH);
    places.startValue = QRect(margin, valueTop, half, textH);
    places.endCaption = QRect(right + indent, captionTop, std::max(0, half - indent), textH);
    places.endValue = QRect(right, valueTop, half, textH);
    // The stacked minimum is the calendar with its margins or the two text columns, whichever is
    // wider.
    places.minimumWidth = std::max(calendar.width() + 2 * margin, 3 * margin + 2 * textW);
    places.bottom = valueTop + textH + margin;
    return places;
}

void CDlgSelDateRange::LayoutControls(const QSize& size, bool large)
{
    const Places places = ComputePlaces(size.width(), large);
    m_tabs->setGeometry(places.tabs);
    m_calendar->setGeometry(places.calendar);
    // As wide as its text: a click beside it is no click on it.
    QRect noLimit = places.noLimit;
    // The box keeps its place but is never wider than its own size hint.
    noLimit.setWidth(std::min(noLimit.width(), m_noLimit->sizeHint().width()));
    m_noLimit->setGeometry(noLimit);
    m_startCaption->setGeometry(places.startCaption);
    m_startValue->setGeometry(places.startValue);
    m_endCaption->setGeometry(places.endCaption);
    m_endValue->setGeometry(places.endValue);
}

QSize CDlgSelDateRange::LayoutMinimumSize(bool large) const
{
    // The narrowest arrangement: everything under the calendar.
    const Places places = ComputePlaces(0, large);
    return {places.minimumWidth, places.bottom};
}

void CDlgSelDateRange::OnOk()
{
    // The order is checked only when both ends are set; an open end always passes.
    if (m_start != kNoDate && m_end != kNoDate && IsBefore(m_end, m_start)) {
        Context().planner.prompts.ShowMessage(GetText(TextId::InvalidDateRange), QString(), UserPrompts::OkOnly,
                                              UserPrompts::NoIcon);
        // Skipping the base OnOk keeps the dialog open so another range can be chosen.
        return;
    }
    CDlgBase::OnOk();
}
