#include "controls/COwnerButtonAccessible.h"

#include "controls/COwnerButton.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    // Asked for each class up the object's hierarchy: answer once, for the
    // object's own class, whatever button class it is.
    auto* button = qobject_cast<COwnerButton*>(object);
    if (!button)
        return nullptr;
    return new COwnerButtonAccessible(button);
}

} // namespace

COwnerButtonAccessible::COwnerButtonAccessible(COwnerButton* button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

QAccessible::Role COwnerButtonAccessible::role() const
{
    // Buttons are made two-state after they are built.
    return Button()->Toggle() ? QAccessible::CheckBox : QAccessible::Button;
}

void COwnerButtonAccessible::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

COwnerButton* COwnerButtonAccessible::Button() const
{
    return static_cast<COwnerButton*>(widget());
}

QString COwnerButtonAccessible::text(QAccessible::Text t) const
{
    const QString own = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && own.isEmpty())
        return Button()->Text();
    // A button named by its label or its own name says the text it shows
    // as its description.
    if (t == QAccessible::Description && own.isEmpty() && Button()->Text() != text(QAccessible::Name))
        return Button()->Text();
    return own;
}

QAccessible::State COwnerButtonAccessible::state() const
{
    QAccessible::State st = QAccessibleWidget::state();
    if (Button()->Toggle()) {
        st.checkable = true;
        st.checked = Button()->Checked();
    }
    st.pressed = Button()->Pressed();
    return st;
}

QStringList COwnerButtonAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void COwnerButtonAccessible::doAction(const QString& actionName)
{
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (!widget()->isEnabled())
        return;
    // Space is a click; posted, so the click runs after this call returns.
    QCoreApplication::postEvent(widget(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
}
