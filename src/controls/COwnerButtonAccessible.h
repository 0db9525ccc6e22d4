#pragma once

#include <QAccessibleWidget>

class COwnerButton;

// The owner-drawn buttons as a screen reader sees them: a push button, or a
// check box when the button has two states, named by its accessible name,
// the label it is the buddy of, or its window text. Its press action clicks
// the button the way Space does, after the call returns, so a button that
// opens a menu or a dialog does not hold up the screen reader.
class COwnerButtonAccessible : public QAccessibleWidget
{
public:
    explicit COwnerButtonAccessible(COwnerButton* button);

    // Makes the buttons answer with this interface; safe to call again.
    static void Install();

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    COwnerButton* Button() const;
};
