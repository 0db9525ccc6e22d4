/*
 * The base of modal dialogs. It builds the banner and an OK or OK-and-Cancel button row, and sends
 * every way of confirming or cancelling through PressOk and PressCancel to the overridable OnOk
 * and OnCancel. On each resize and on show, Relayout places the banner and button row and then
 * calls the subclass's LayoutControls. The size hints add the button row's height to the layout
 * sizes the subclass reports.
 */
#include "dialogs/CDlgBase.h"

#include "controls/CStaticClr.h"
#include "platform/gui/InputPanel.h"
#include "platform/gui/ScreenClass.h"
#include "storage/Settings.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>

CDlgBase::CDlgBase(ViewContext& context, Buttons buttons, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setModal(true);
    setFont(context.fonts.Ctrl());

    m_banner = new CStaticClr(kBannerId, this);
    m_banner->setObjectName(QStringLiteral("banner"));
    m_banner->setFont(context.fonts.CtrlBold());
    m_banner->setFocusPolicy(Qt::NoFocus);

    m_buttonBox = new QDialogButtonBox(this);
    m_buttonBox->setObjectName(QStringLiteral("buttonRow"));
    m_buttonBox->setContentsMargins(4, 4, 4, 4);
    m_buttonBox->addButton(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    if (buttons == Buttons::OkCancel)
        m_buttonBox->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    // The buttons are pressed with the pen; Enter belongs to each dialog.
    for (QAbstractButton* button : m_buttonBox->buttons()) {
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }
    }
    // The row's signals go through PressOk and PressCancel, so a subclass's checks run before the
    // dialog closes.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &CDlgBase::PressOk);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &CDlgBase::PressCancel);

    // Control+Enter presses OK from every field, multi-line ones included.
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // A window shortcut fires whenever the focus is anywhere in the dialog.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &CDlgBase::PressOk);
    }
}

CDlgBase::~CDlgBase() = default;

void CDlgBase::SetBanner(const QString& text)
{
    m_banner->SetText(text);
    // Read out as the dialog's heading.
    m_banner->setAccessibleName(text);
}

QPushButton* CDlgBase::OkButton() const
{
    return m_buttonBox->button(QDialogButtonBox::Ok);
}

QPushButton* CDlgBase::CancelButton() const
{
    return m_buttonBox->button(QDialogButtonBox::Cancel);
}

QSize CDlgBase::LayoutSize() const
{
    // Example: a 240x300 dialog with a 32-pixel button row leaves 240x268; the height never drops
    // below 0.
    return {width(), std::max(0, height() - m_buttonBox->sizeHint().height())};
}

QSize CDlgBase::LayoutSizeHint(bool large) const
{
    // A handheld's dialog filled the screen below the title bar.
    return large ? QSize(480, 536) : QSize(240, 268);
}

QSize CDlgBase::LayoutMinimumSize(bool) const
{
    return {0, 0};
}

QSize CDlgBase::sizeHint() const
{
    const QSize layout = LayoutSizeHint(ScreenClass::IsLarge());
    // Example: a small layout of 240x268 with a 32-pixel row gives 240x300, then grown to the
    // minimum size where that is larger.
    return QSize(layout.width(), layout.height() + m_buttonBox->sizeHint().height()).expandedTo(minimumSizeHint());
}

QSize CDlgBase::minimumSizeHint() const
{
    const QSize layout = LayoutMinimumSize(ScreenClass::IsLarge());
    // At least as wide as the button row wants, so OK and Cancel are never cut.
    return {std::max(layout.width(), m_buttonBox->sizeHint().width()),
            layout.height() + m_buttonBox->sizeHint().height()};
}

void CDlgBase::PressOk()
{
    OnOk();
}

void CDlgBase::PressCancel()
{
    OnCancel();
}

void CDlgBase::reject()
{
    // Escape and the close button reach OnCancel, which may refuse to close.
    PressCancel();
}

void CDlgBase::OnOk()
{
    accept();
}

void CDlgBase::OnCancel()
{
    // QDialog::reject is called directly because this class's reject() leads back to OnCancel and
    // would never return.
    QDialog::reject();
}

void CDlgBase::Relayout()
{
    const bool large = ScreenClass::IsLarge();
    const QSize size = LayoutSize();
    m_banner->setGeometry(0, 0, size.width(), BannerHeight(large));
    const int rowHeight = m_buttonBox->sizeHint().height();
    // The row takes the full width directly below the layout area.
    m_buttonBox->setGeometry(0, size.height(), width(), rowHeight);
    LayoutControls(size, large);
}

void CDlgBase::RaiseInputPanel()
{
    if (m_context.planner.settings.AutoSIPUp())
        InputPanel::Raise();
}

void CDlgBase::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Relayout();
}

void CDlgBase::showEvent(QShowEvent* event)
{
    // The controls' texts and fonts are set by now.
    setMinimumSize(minimumSizeHint());
    QDialog::showEvent(event);
    // The button row makes its OK the default button as it shows, which
    // would press OK on every Enter a field leaves alone; Enter stays the
    // dialog's.
    for (QAbstractButton* button : m_buttonBox->buttons()) {
        if (auto* push = qobject_cast<QPushButton*>(button))
            push->setDefault(false);
    }
    // Laid out again now that the controls' texts and fonts are final.
    Relayout();
}
