/*
 * Sizes a preference page to its container: FitToWidth raises the width to the subclass's
 * MinimumWidth, lets LayoutPage place the controls and give the height, then resizes, and
 * resizeEvent lays out again for any later width. The Make helpers create page-owned controls
 * named by kind and control id.
 */
#include "dialogs/CPropertyPage.h"

#include "controls/ControlName.h"
#include "platform/gui/ScreenClass.h"

#include <QCheckBox>
#include <QComboBox>

#include <algorithm>

CPropertyPage::CPropertyPage(ViewContext& context, const QString& title, QWidget* parent)
    : QWidget(parent), m_context(context), m_title(title)
{
    setFont(context.fonts.Ctrl());
}

void CPropertyPage::FitToWidth(int width)
{
    const bool large = ScreenClass::IsLarge();
    const int pageWidth = std::max(width, MinimumWidth(large));
    const QSize size(pageWidth, LayoutPage(pageWidth, large));
    // An unchanged size sends no SizeReported, so the container does not lay out again for
    // nothing.
    if (size == this->size())
        return;
    resize(size);
    emit SizeReported();
}

void CPropertyPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutPage(width(), ScreenClass::IsLarge());
}

QCheckBox* CPropertyPage::MakeCheckBox(const QString& text, int controlId, bool checked)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(ControlName(u"check", controlId));
    box->setChecked(checked);
    return box;
}

QComboBox* CPropertyPage::MakeComboBox(int controlId, bool editable)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(ControlName(u"combo", controlId));
    combo->setEditable(editable);
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}
