/*
 * A focusable button painted entirely by its own code: a skin bitmap stretched to its width
 * (pressed or normal), a focus rectangle, then content that subclasses replace along with OnClick.
 * Subclasses can also use the drop-down mark, the elided-text and RunMenu helpers. A left press
 * captures the button, moves track whether the pointer is still inside, and a release inside runs
 * OnClick, flips a toggle button's checked state and emits Clicked with the control id. Space
 * posts a press and release at the centre, so keyboard clicks take the same path.
 */
#include "controls/COwnerButton.h"

#include "controls/COwnerButtonAccessible.h"
#include "controls/ControlName.h"

#include "platform/gui/ColorRef.h"
#include "platform/gui/Images.h"
#include "platform/gui/MenuRunner.h"
#include "platform/gui/ScreenClass.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {
constexpr int kSkinEdge = 3;  // left and right parts of the skin
constexpr int kSkinSlice = 4; // the middle slice that repeats
} // namespace

COwnerButton::COwnerButton(int controlId, QWidget* parent) : QWidget(parent), m_controlId(controlId)
{
    setObjectName(ControlName(u"COwnerButton", controlId));
    setFocusPolicy(Qt::StrongFocus);
    // Hover is not tracked, so the button repaints only on the state changes handled below.
    setAttribute(Qt::WA_Hover, false);
    COwnerButtonAccessible::Install();
}

void COwnerButton::SetText(const QString& text)
{
    // The same text skips the repaint.
    if (m_text == text)
        return;
    m_text = text;
    update();
}

void COwnerButton::SetChecked(bool checked)
{
    m_checked = checked;
    update();
}

bool COwnerButton::IsDrawnPressed() const
{
    // A checked toggle button stays drawn pressed even after the mouse lets go.
    return m_checked || m_pressed;
}

QSize COwnerButton::sizeHint() const
{
    const QSize skin = Images::SkinSize(ScreenClass::IsLarge());
    const int textWidth = fontMetrics().horizontalAdvance(m_text);
    // At least as wide as the skin, wider for long text with 6 or 12 pixels of padding on each
    // side; the height is always the skin's.
    return {std::max(skin.width(), textWidth + 2 * ScreenClass::Pick(6, 12)), skin.height()};
}

void COwnerButton::DrawSkin(QPainter& painter, const QPixmap& skin, const QSize& size)
{
    const int width = size.width();
    const int height = size.height();
    // The skin is never scaled: a missing skin, a button narrower than the skin, or any other
    // height gives a plain white background.
    if (skin.isNull() || width < skin.width() || height != skin.height()) {
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        return;
    }
    const int skinWidth = skin.width();
    painter.drawPixmap(0, 0, skin, 0, 0, kSkinEdge, height);
    int x = kSkinEdge;
    // width - 7 is edge plus slice, so a full slice never runs into the right edge. Example: width
    // 20 draws slices at x 3, 7 and 11, a 2-pixel part at x 15, and the right edge at 17.
    for (; x <= width - 7; x += kSkinSlice)
        painter.drawPixmap(x, 0, skin, kSkinEdge, 0, kSkinSlice, height);
    // The gap left before the right edge takes a part of the middle slice.
    if (x < width - kSkinEdge)
        painter.drawPixmap(x, 0, skin, kSkinEdge, 0, width - kSkinEdge - x, height);
    // The right edge comes from the skin's last 3 columns.
    painter.drawPixmap(width - kSkinEdge, 0, skin, skinWidth - kSkinEdge, 0, kSkinEdge, height);
}

void COwnerButton::DrawNormalBackground(QPainter& painter)
{
    DrawSkin(painter, Images::Skin(false, ScreenClass::IsLarge()), size());
}

void COwnerButton::DrawPressedBackground(QPainter& painter)
{
    DrawSkin(painter, Images::Skin(true, ScreenClass::IsLarge()), size());
}

void COwnerButton::DrawFocusMark(QPainter& painter)
{
    // The focus rectangle sits 2 pixels inside each side. Example: on a 40x20 button its lines run
    // at x 2 and 37 and at y 2 and 17.
    const int right = width() - 3;
    const int bottom = height() - 3;
    painter.save();
    painter.setPen(QPen(ColorFromRef(kFocusColor), 1));
    painter.drawLine(2, 2, right, 2);
    painter.drawLine(2, bottom, right, bottom);
    painter.drawLine(2, 2, 2, bottom);
    painter.drawLine(right, 2, right, bottom);
    painter.restore();
}

QColor COwnerButton::TextColor() const
{
    return isEnabled() ? QColor(Qt::black) : ColorFromRef(kDisabledText);
}

void COwnerButton::DrawContent(QPainter& painter)
{
    painter.save();
    painter.setPen(TextColor());
    painter.setFont(font());
    // The default content is the text centred on a single line.
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
    painter.restore();
}

void COwnerButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The order is background, then focus mark, then content, so the content paints over the mark.
    if (IsDrawnPressed())
        DrawPressedBackground(painter);
    else
        DrawNormalBackground(painter);
    if (hasFocus())
        DrawFocusMark(painter);
    DrawContent(painter);
}

void COwnerButton::DrawDropDownMark(QPainter& painter) const
{
    // A small solid triangle pointing down, 5 or 9 pixels wide.
    const int markWidth = ScreenClass::Pick(5, 9);
    // The mark's right end sits 4 or 6 pixels in from the button's right side.
    const int right = width() - ScreenClass::Pick(4, 6);
    const int left = right - markWidth;
    // A 5-pixel mark has 3 rows (widths 5, 3 and 1); a 9-pixel mark has 5 rows (9, 7, 5, 3 and 1).
    const int markHeight = (markWidth + 1) / 2;
    const int top = (height() - markHeight) / 2;
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int row = 0; row < markHeight; ++row)
        painter.fillRect(left + row, top + row, markWidth - 2 * row, 1, TextColor());
    painter.restore();
}

QRect COwnerButton::DropDownTextRect() const
{
    // The text ends where the drop-down mark begins: 9 or 15 pixels from the right, which is the
    // mark's inset plus its width.
    const QRect client = rect();
    return QRect(QPoint(client.left() + ScreenClass::Pick(4, 6), client.top()),
                 QPoint(client.right() - ScreenClass::Pick(9, 15), client.bottom()));
}

void COwnerButton::DrawDropDownText(QPainter& painter, const QString& text, const QColor& color) const
{
    const QRect area = DropDownTextRect();
    painter.save();
    painter.setPen(color);
    painter.setFont(font());
    // Text too long for the area is cut with a trailing ellipsis.
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter.restore();
}

int COwnerButton::RunMenu(const MenuDesc& items)
{
    setFocus(Qt::MouseFocusReason);
    // The menu runs its own event loop, in which the button may go away:
    // then nothing was chosen for it.
    const QPointer<COwnerButton> alive(this);
    // The menu opens at the button's bottom-left corner.
    const int chosen = MenuRunner::Run(items, mapToGlobal(QPoint(0, height())), this);
    return alive ? chosen : 0;
}

void COwnerButton::mousePressEvent(QMouseEvent* event)
{
    // Other buttons are ignored so that they go on to the parent.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Records that the press began here; moves and the release act only while it is set.
    m_captured = true;
    setFocus(Qt::MouseFocusReason);
    m_pressed = true;
    update();
}

void COwnerButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_captured)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    // The button repaints at once, and only when the pointer crosses the button's edge.
    if (inside != m_pressed) {
        m_pressed = inside;
        repaint();
    }
}

// Drops the capture, so the next release is ignored and the button is drawn up again.
void COwnerButton::CancelPress()
{
    m_captured = false;
    m_pressed = false;
    update();
}

void COwnerButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A release without a press on this button is passed on.
    if (event->button() != Qt::LeftButton || !m_captured) {
        event->ignore();
        return;
    }
    m_captured = false;
    // If the pointer left the button, the release only repaints it.
    if (m_pressed) {
        const bool inside = rect().contains(event->position().toPoint());
        if (inside) {
            // A menu or dialog opened here runs its own event loop, in which
            // the window holding the button may go away.
            const QPointer<COwnerButton> alive(this);
            OnClick();
            if (!alive)
                return;
        }
        // Focus is taken again after OnClick, since a menu or dialog it opened may have moved it.
        setFocus(Qt::MouseFocusReason);
        m_pressed = false;
        if (inside) {
            // The checked state flips before the signal, so Clicked handlers see the new state.
            if (m_toggle)
                m_checked = !m_checked;
            emit Clicked(m_controlId);
        }
    }
    update();
}

void COwnerButton::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Space clicks; every other key, Tab included, gets the default handling.
    if (event->key() != Qt::Key_Space || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Held Space clicks once; repeats are dropped.
    if (event->isAutoRepeat())
        return;
    // A click: the pen goes down and up in the middle of the button.
    const QPointF centre = QRectF(rect()).center();
    const QPointF global = mapToGlobal(centre);
    // Both events are posted, so the click runs later from the event loop. The release reports no
    // buttons still held, as a real release does.
    QCoreApplication::postEvent(this, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(this, new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
}

void COwnerButton::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Repaints to add or remove the focus mark.
    update();
}

void COwnerButton::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void COwnerButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Repaints for the disabled text colour or the new font.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
}
