/*
 * Builds the Color page: three colour buttons loaded from Settings, two labels and a check box.
 * Apply writes the buttons' colours and the check box back. Each row is a text in a left column
 * with its button flush against the right edge. MinimumWidth makes room for the longest text
 * beside a button, and LayoutPage shares out whatever width it is given.
 */
#include "dialogs/CPagePrefColor.h"

#include "controls/CBtnColor.h"
#include "controls/CWndPopup.h"
#include "dialogs/DialogControls.h"
#include "model/LanguageModule.h"
#include "storage/Settings.h"

#include <QCheckBox>
#include <QLabel>

#include <algorithm>

CPagePrefColor::CPagePrefColor(ViewContext& context, QWidget* parent)
    : CPropertyPage(context, GetText(TextId::PageColor), parent)
{
    setObjectName(QStringLiteral("CPagePrefColor"));
    const Settings& settings = context.planner.settings;
    // Every colour button is created the same way and starts with its stored colour.
    const auto colourButton = [this](int controlId, quint32 colour) {
        auto* button = new CBtnColor(controlId, this);
        button->SetColor(colour);
        return button;
    };
    m_highlight = colourButton(kHighlightId, settings.Highlight());
    m_highlightLabel = MakeLabel(QStringLiteral("&Highlight Color:"), kHighlightId, m_highlight, this);
    m_current = colourButton(kCurrentId, settings.Current());
    m_currentLabel = MakeLabel(QStringLiteral("Background of Curren&t Task:"), kCurrentId, m_current, this);
    // The check box stands in for the third row's label, so m_agendaComp gets no MakeLabel of its
    // own.
    m_colorComp = MakeCheckBox(QStringLiteral("Color for Co&mpleted Tasks:"), kColorCompId, settings.ColorComp());
    m_agendaComp = colourButton(kAgendaCompId, settings.AgendaComp());
}

void CPagePrefColor::Apply(Settings& settings)
{
    settings.SetAgendaComp(m_agendaComp->Color());
    settings.SetHighlight(m_highlight->Color());
    settings.SetCurrent(m_current->Color());
    settings.SetColorComp(m_colorComp->isChecked());
}

int CPagePrefColor::MinimumWidth(bool large) const
{
    // The longest text beside its button.
    const int text = std::max({TextWidth(*m_highlightLabel, m_highlightLabel->text()),
                               TextWidth(*m_currentLabel, m_currentLabel->text()),
                               TextWidth(*m_colorComp, m_colorComp->text()) + (large ? 28 : 20)});
    // The check box's text is given extra room for its box (20 or 28 pixels). The width never goes
    // below the fixed page width. For example, a 150-pixel longest text on the small screen gives
    // max(194, 6 + 150 + 4 + 50 + 6) = 216.
    return large ? std::max(388, 12 + text + 8 + 100 + 12) : std::max(194, 6 + text + 4 + 50 + 6);
}

int CPagePrefColor::LayoutPage(int width, bool large)
{
    // Three rows of text and colour button, the button at the right edge;
    // the small screen halves every figure.
    const int scale = large ? 2 : 1;
    const int margin = 6 * scale;
    const int buttonWidth = 50 * scale;
    const int height = 18 * scale;
    const int buttonLeft = width - margin - buttonWidth;
    // Clamped so that a page narrower than the margins and the button gives zero-width texts, not
    // negative ones. At width 194 on the small screen, buttonLeft = 194 - 6 - 50 = 138 and
    // textWidth = 138 - 6 - 2 = 130.
    const int textWidth = std::max(0, buttonLeft - margin - 2 * scale);
    const int rows[3] = {8 * scale, 28 * scale, 50 * scale};
    m_highlightLabel->setGeometry(margin, rows[0], textWidth, height);
    m_highlight->setGeometry(buttonLeft, rows[0], buttonWidth, height);
    m_currentLabel->setGeometry(margin, rows[1], textWidth, height);
    m_current->setGeometry(buttonLeft, rows[1], buttonWidth, height);
    m_colorComp->setGeometry(margin, rows[2], textWidth, height);
    m_agendaComp->setGeometry(buttonLeft, rows[2], buttonWidth, height);
    // The last row ends at 50 + 18 = 68 on the small screen, so 72 leaves a 4-pixel bottom margin;
    // both figures double on the large screen.
    return 72 * scale;
}
