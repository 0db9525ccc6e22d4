/*
 * Builds the General page from the stored settings, writes its three choices back in Apply, and
 * places the controls at fixed positions that double on the large screen. The week-start list
 * carries each day's setting value as item data, so Apply stores that value and not the list row.
 */
#include "dialogs/CPageGeneral.h"

#include "dialogs/DialogControls.h"
#include "model/LanguageModule.h"
#include "model/PackedDate.h"
#include "storage/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

CPageGeneral::CPageGeneral(ViewContext& context, QWidget* parent)
    : CPropertyPage(context, GetText(TextId::PageGeneral), parent)
{
    setObjectName(QStringLiteral("CPageGeneral"));
    const Settings& settings = context.planner.settings;
    m_weekStart = MakeComboBox(kWeekStartId, false);
    m_weekStart->addItem(GetText(TextId::Sunday), kWeekStartsSunday);
    m_weekStart->addItem(GetText(TextId::Monday), kWeekStartsMonday);
    // Any stored value other than kWeekStartsSunday selects the Monday row.
    m_weekStart->setCurrentIndex(settings.StartWeekDay() == kWeekStartsSunday ? 0 : 1);
    // Labels are named after the control they lead to.
    m_weekStartLabel = MakeLabel(QStringLiteral("&Week Starts On:"), kWeekStartId, m_weekStart, this);
    m_agendaNoDate = MakeCheckBox(QStringLiteral("Include No &Date in list view"), kAgendaNoDateId,
                                  settings.AgendaNoDate());
    m_autoSip = MakeCheckBox(QStringLiteral("&Automatically bring up SIP"), kAutoSipId, settings.AutoSIPUp());
}

void CPageGeneral::Apply(Settings& settings)
{
    settings.SetAgendaNoDate(m_agendaNoDate->isChecked());
    // currentData is the value passed to addItem, so a change in row order cannot change what is
    // stored.
    settings.SetStartWeekDay(m_weekStart->currentData().toInt());
    settings.SetAutoSIPUp(m_autoSip->isChecked());
}

int CPageGeneral::MinimumWidth(bool large) const
{
    // A fixed width, independent of the texts, the same figures the Font and View pages return.
    return large ? 388 : 194;
}

int CPageGeneral::LayoutPage(int width, bool large)
{
    if (large) {
        m_weekStartLabel->setGeometry(12, 16, 200, 36);
        m_weekStart->setGeometry(216, 12, 160, 40);
        m_agendaNoDate->setGeometry(12, 56, width - 24, 40);
        m_autoSip->setGeometry(12, 100, width - 24, 40);
        // The large height is not the bottom of the last check box (140) plus a margin. It is
        // simply twice the small layout's 94.
        return 188;
    }
    m_weekStartLabel->setGeometry(6, 8, 100, 18);
    m_weekStart->setGeometry(108, 6, 80, 20);
    m_agendaNoDate->setGeometry(6, 28, width - 12, 20);
    m_autoSip->setGeometry(6, 50, width - 12, 20);
    return 94;
}
