#pragma once

#include "dialogs/CPropertyPage.h"

class CBtnColor;
class QCheckBox;
class QLabel;

// The Color page: the highlight, the current task's background, and the
// colour of completed tasks (with the switch that applies it to their text).
class CPagePrefColor : public CPropertyPage
{
    Q_OBJECT

public:
    enum ControlId : int {
        kHighlightId = 1040,
        kCurrentId = 1041,
        kColorCompId = 1121,
        kAgendaCompId = 1120,
    };

    explicit CPagePrefColor(ViewContext& context, QWidget* parent = nullptr);

    CBtnColor* Highlight() const { return m_highlight; }
    CBtnColor* Current() const { return m_current; }
    QCheckBox* ColorComp() const { return m_colorComp; }
    CBtnColor* AgendaComp() const { return m_agendaComp; }

    void Apply(Settings& settings) override;
    int MinimumWidth(bool large) const override;

protected:
    int LayoutPage(int width, bool large) override;

private:
    QLabel* m_highlightLabel;
    CBtnColor* m_highlight;
    QLabel* m_currentLabel;
    CBtnColor* m_current;
    QCheckBox* m_colorComp;
    CBtnColor* m_agendaComp;
};
