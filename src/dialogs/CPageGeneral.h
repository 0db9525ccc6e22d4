#pragma once

#include "dialogs/CPropertyPage.h"

class QCheckBox;
class QComboBox;
class QLabel;

// The General page: the first day of the week, undated tasks in the List
// view, and the input panel.
class CPageGeneral : public CPropertyPage
{
    Q_OBJECT

public:
    enum ControlId : int {
        kWeekStartId = 1123,
        kAgendaNoDateId = 1086,
        kAutoSipId = 1097,
    };

    explicit CPageGeneral(ViewContext& context, QWidget* parent = nullptr);

    QComboBox* WeekStart() const { return m_weekStart; }
    QCheckBox* AgendaNoDate() const { return m_agendaNoDate; }
    QCheckBox* AutoSip() const { return m_autoSip; }

    void Apply(Settings& settings) override;
    int MinimumWidth(bool large) const override;

protected:
    int LayoutPage(int width, bool large) override;

private:
    QLabel* m_weekStartLabel;
    QComboBox* m_weekStart;
    QCheckBox* m_agendaNoDate;
    QCheckBox* m_autoSip;
};
