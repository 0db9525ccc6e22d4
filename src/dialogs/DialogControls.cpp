/*
 * Builds the plain controls of the dialog templates, each parented and named by kind and id,
 * measures text without mnemonic marks, wraps controls into rows for narrow windows, and tests
 * keys, taking only unmodified ones; the keypad flag is ignored so keypad Enter counts.
 */
#include "dialogs/DialogControls.h"

#include "controls/ControlName.h"
#include "dialogs/CDlgBase.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

QPushButton* MakePushButton(const QString& text, int controlId, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(ControlName(u"button", controlId));
    // Neither autoDefault nor default, so Enter is not taken as this button's press.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QLabel* MakeLabel(const QString& text, int controlId, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(ControlName(u"label", controlId));
    label->setBuddy(buddy);
    return label;
}

int TextWidth(const QWidget& control, const QString& text)
{
    QString shown = text;
    shown.remove(u'&');
    return QFontMetrics(control.font()).horizontalAdvance(shown);
}

int FlowControls(const std::vector<std::pair<QWidget*, int>>& controls, int left, int right, int top, int height,
                 int gap)
{
    int x = left;
    int y = top;
    for (const auto& [control, width] : controls) {
        // x > left keeps a control on its row when it is first there, even if too wide. Example:
        // left 0, right 100, widths 60 and 60, gap 4: the second would span 64 to 124, so it goes
        // to x 0, y top + height + 4.
        if (x > left && x + width > right) {
            x = left;
            y += height + gap;
        }
        control->setGeometry(x, y, width, height);
        x += width + gap;
    }
    return y + height;
}

namespace {
bool Plain(const QKeyEvent& event)
{
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
} // namespace

bool IsPlainEnter(const QKeyEvent& event)
{
    return Plain(event) && (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter);
}

bool PressOkOnEnter(CDlgBase& dialog, QKeyEvent& event)
{
    if (!IsPlainEnter(event))
        return false;
    dialog.PressOk();
    event.accept();
    return true;
}

bool IsPlainEscape(const QKeyEvent& event)
{
    return Plain(event) && event.key() == Qt::Key_Escape;
}

bool IsDeleteKeyOn(const QObject* watched, const QEvent* event, const QObject* list)
{
    if (watched != list || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return Plain(*key) && key->key() == Qt::Key_Delete;
}
