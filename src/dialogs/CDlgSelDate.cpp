/*
 * Lets the user pick one day on a calendar and hands it back through Date(). The constructor
 * strips the flags from the given date and puts it on the calendar. Activating a day runs PressOk.
 * OnOk copies the calendar's day into m_date before the base class ends the dialog, so Cancel
 * leaves the opening day in place.
 */
#include "dialogs/CDlgSelDate.h"

#include "controls/CMyDateCtrl.h"
#include "storage/Settings.h"

CDlgSelDate::CDlgSelDate(ViewContext& context, PackedDate date, QWidget* parent)
    : CDlgBase(context, Buttons::OkCancel, parent), m_date(StripFlags(date))
{
    setObjectName(QStringLiteral("CDlgSelDate"));
    setWindowTitle(QStringLiteral("Select Date"));
    SetBanner(QStringLiteral("Select Date"));

    m_calendar = new CMyDateCtrl(kCalendarId, this);
    m_calendar->SetStartWeekDay(context.planner.settings.StartWeekDay());
    // With kNoDate the calendar is not set, so it keeps whatever day it starts on.
    if (m_date != kNoDate)
        m_calendar->SetDate(m_date);
    connect(m_calendar, &CMyDateCtrl::activated, this, &CDlgSelDate::PressOk);
    m_calendar->setFocus();
}

void CDlgSelDate::LayoutControls(const QSize& size, bool large)
{
    const QSize calendar = m_calendar->minimumSizeHint();
    // Centred across the dialog, but never left of 0 when the dialog is narrower than the
    // calendar.
    m_calendar->setGeometry(std::max(0, (size.width() - calendar.width()) / 2), large ? 53 : 29, calendar.width(),
                            calendar.height());
}

QSize CDlgSelDate::LayoutMinimumSize(bool large) const
{
    const QSize calendar = m_calendar->minimumSizeHint();
    const int margin = large ? 4 : 2;
    return {calendar.width() + 2 * margin, (large ? 53 : 29) + calendar.height() + margin};
}

QSize CDlgSelDate::LayoutSizeHint(bool large) const
{
    // As high as the calendar needs: the rest would be empty.
    return {large ? 480 : 240, 0};
}

void CDlgSelDate::OnOk()
{
    m_date = m_calendar->Date();
    CDlgBase::OnOk();
}
