/*
 * Answers the program's UserPrompts questions with modal Qt dialogs parented to m_parent. Static
 * Build functions create each dialog without showing it, and the public methods exec one and turn
 * its result into UserPrompts values. m_waitDepth counts nested BeginWait calls; while it is above
 * zero, message and choice boxes push an arrow cursor for their exec and pop it afterwards.
 * InstallHandlers sends language-module and core notices to ShowMessage on the GUI thread, and the
 * destructor removes them and pops any wait cursors still pushed.
 */
#include "platform/gui/QtPrompts.h"

#include "model/LanguageModule.h"
#include "storage/PasswordKey.h"
#include "storage/UserNotice.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

namespace {

// NoIcon, and any value not listed, falls through to QMessageBox::NoIcon.
QMessageBox::Icon BoxIcon(UserPrompts::Icon icon)
{
    switch (icon) {
    case UserPrompts::Information:
        return QMessageBox::Information;
    case UserPrompts::Warning:
        return QMessageBox::Warning;
    case UserPrompts::Error:
        return QMessageBox::Critical;
    case UserPrompts::Question:
        return QMessageBox::Question;
    case UserPrompts::NoIcon:
        break;
    }
    return QMessageBox::NoIcon;
}

// Every result other than Yes, No or Ok becomes Cancel, including the codes for closing the box;
// ShowMessage then maps that to the box's own buttons.
UserPrompts::Button ButtonOf(int standardButton)
{
    switch (standardButton) {
    case QMessageBox::Yes:
        return UserPrompts::Yes;
    case QMessageBox::No:
        return UserPrompts::No;
    case QMessageBox::Ok:
        return UserPrompts::Ok;
    default:
        return UserPrompts::Cancel;
    }
}

// The field is a Qt child of parent, so it is destroyed with the dialog.
QLineEdit* PasswordField(QWidget* parent, const QString& objectName)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setEchoMode(QLineEdit::Password);
    // A longer password cannot become a key.
    field->setMaxLength(PasswordKey::kMaxPasswordLength);
    return field;
}

// Runs f on the user-interface thread and waits for it: a notice may come
// from the search worker.
template <class F>
void OnGuiThread(F f)
{
    // With no application, or when already on its thread, f runs directly, because a blocking
    // queued call from the GUI thread would wait on itself. The blocking wait also keeps f's
    // by-reference captures alive until it has run.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        f();
    else
        QMetaObject::invokeMethod(app, f, Qt::BlockingQueuedConnection);
}

} // namespace

QtPrompts::QtPrompts(QWidget* parent) : m_parent(parent)
{
}

QtPrompts::~QtPrompts()
{
    // Handlers go first, since their lambdas capture this and must not outlive the object.
    RemoveHandlers();
    // Each BeginWait pushed one override cursor, and this pops every one still left so Qt's cursor
    // stack ends as it began.
    while (m_waitDepth > 0)
        EndWait();
}

std::unique_ptr<QMessageBox> QtPrompts::BuildMessageBox(const QString& text, const QString& caption, int buttons,
                                                        Icon icon, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setObjectName(QStringLiteral("messageBox"));
    box->setWindowTitle(caption.isEmpty() ? QApplication::applicationName() : caption);
    box->setText(text);
    box->setIcon(BoxIcon(icon));
    // buttons is a bit mask of UserPrompts buttons. If none of the four bits is set, for example
    // 0, the box falls back to a single OK so it can still be dismissed.
    QMessageBox::StandardButtons standard;
    if (buttons & Yes)
        standard |= QMessageBox::Yes;
    if (buttons & No)
        standard |= QMessageBox::No;
    if (buttons & Ok)
        standard |= QMessageBox::Ok;
    if (buttons & Cancel)
        standard |= QMessageBox::Cancel;
    if (!standard)
        standard = QMessageBox::Ok;
    box->setStandardButtons(standard);
    return box;
}

UserPrompts::Button QtPrompts::ShowMessage(const QString& text, const QString& caption, int buttons, Icon icon)
{
    auto box = BuildMessageBox(text, caption, buttons, icon, m_parent);
    // A box asked for while the wait cursor shows needs the arrow.
    if (m_waitDepth > 0)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int chosen = box->exec();
    if (m_waitDepth > 0)
        QApplication::restoreOverrideCursor();
    // Example: with buttons = Yes|No, pressing Escape gives a code that ButtonOf maps to Cancel,
    // and the check below returns No.
    const Button button = ButtonOf(chosen);
    // Closing a box without a Cancel button counts as its No (or OK).
    if (button == Cancel && !(buttons & Cancel))
        return (buttons & No) ? No : Ok;
    return button;
}

std::unique_ptr<QMessageBox> QtPrompts::BuildChoiceBox(const QString& text, const QString& caption,
                                                      const QStringList& choices, Icon icon, QWidget* parent)
{
    // A plain box is built first and its standard buttons removed, so only the choice buttons
    // appear.
    auto box = BuildMessageBox(text, caption, OkOnly, icon, parent);
    box->setStandardButtons(QMessageBox::NoButton);
    QPushButton* last = nullptr;
    for (int i = 0; i < choices.size(); ++i) {
        // Every choice has the same role, so the answer comes from clickedButton, and the object
        // name is the key back to the index.
        last = box->addButton(choices.at(i), QMessageBox::AcceptRole);
        last->setObjectName(QStringLiteral("choice%1").arg(i));
        if (i == 0)
            box->setDefaultButton(last);
    }
    // With no choices there is no button, no default and no escape button.
    if (last)
        box->setEscapeButton(last);
    return box;
}

int QtPrompts::AskChoice(const QString& text, const QString& caption, const QStringList& choices, Icon icon)
{
    auto box = BuildChoiceBox(text, caption, choices, icon, m_parent);
    if (m_waitDepth > 0)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box->exec();
    if (m_waitDepth > 0)
        QApplication::restoreOverrideCursor();
    // The object name is matched back to its index. When nothing was clicked or nothing matches,
    // the last index is returned, so three choices give 2 and an empty list gives -1.
    const QAbstractButton* clicked = box->clickedButton();
    for (int i = 0; clicked && i < choices.size(); ++i)
        if (clicked->objectName() == QStringLiteral("choice%1").arg(i))
            return i;
    return int(choices.size()) - 1;
}

std::unique_ptr<QInputDialog> QtPrompts::BuildPasswordDialog(const QString& prompt, QWidget* parent)
{
    auto dialog = std::make_unique<QInputDialog>(parent);
    dialog->setObjectName(QStringLiteral("passwordDialog"));
    dialog->setWindowTitle(QStringLiteral("Password"));
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setTextEchoMode(QLineEdit::Password);
    dialog->setLabelText(prompt);
    // This finds the dialog's own line edit. If none is found, the field keeps Qt's name and
    // length limit.
    if (auto* field = dialog->findChild<QLineEdit*>()) {
        field->setObjectName(QStringLiteral("password"));
        field->setMaxLength(PasswordKey::kMaxPasswordLength);
    }
    return dialog;
}

bool QtPrompts::AskPassword(const QString& prompt, QString& password)
{
    auto dialog = BuildPasswordDialog(prompt, m_parent);
    // When the dialog is rejected, password is left untouched.
    if (dialog->exec() != QDialog::Accepted)
        return false;
    password = dialog->textValue();
    return true;
}

std::unique_ptr<QDialog> QtPrompts::BuildNewPasswordDialog(QWidget* parent)
{
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setObjectName(QStringLiteral("newPasswordDialog"));
    dialog->setWindowTitle(QStringLiteral("Change Password"));
    // The layout, fields and buttons are all children of the dialog and are freed with it.
    auto* form = new QFormLayout(dialog.get());
    QLineEdit* first = PasswordField(dialog.get(), QStringLiteral("newPassword"));
    QLineEdit* second = PasswordField(dialog.get(), QStringLiteral("newPasswordAgain"));
    form->addRow(QStringLiteral("New &Password:"), first);
    form->addRow(QStringLiteral("New Password &Again:"), second);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog.get());
    buttons->setObjectName(QStringLiteral("buttons"));
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
    return dialog;
}

bool QtPrompts::AskNewPassword(QString& password)
{
    auto dialog = BuildNewPasswordDialog(m_parent);
    // These names must match the ones set in BuildNewPasswordDialog, because the loop dereferences
    // both pointers.
    auto* first = dialog->findChild<QLineEdit*>(QStringLiteral("newPassword"));
    auto* second = dialog->findChild<QLineEdit*>(QStringLiteral("newPasswordAgain"));
    // The dialog is shown again until both entries match or the user cancels. Two empty entries
    // match, so an empty password is returned with true.
    for (;;) {
        if (dialog->exec() != QDialog::Accepted)
            return false;
        // Letter case counts: the two entries must be exactly the same.
        if (first->text() == second->text()) {
            password = first->text();
            return true;
        }
        ShowMessage(GetText(TextId::PasswordsDiffer), GetText(TextId::Password), OkOnly, Information);
        second->clear();
        first->selectAll();
        first->setFocus();
    }
}

std::unique_ptr<QFileDialog> QtPrompts::BuildFileDialog(FileKind kind, bool forSaving, const QString& folder,
                                                        const QString& name, QWidget* parent)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setObjectName(QStringLiteral("fileDialog"));
    dialog->setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a new name, while opening accepts only an existing file.
    dialog->setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Replacing a file is asked by the program itself.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    // Data files get the calendar and all-files filters, and every other kind gets CSV only. The
    // default suffix is added when the typed name has none.
    if (kind == FileKind::Data) {
        dialog->setNameFilters({GetText(TextId::CalendarFilesFilter), GetText(TextId::AllFilesFilter)});
        dialog->setDefaultSuffix(QStringLiteral("vrx"));
    } else {
        dialog->setNameFilters({GetText(TextId::CsvFilesFilter)});
        dialog->setDefaultSuffix(QStringLiteral("csv"));
    }
    if (!folder.isEmpty())
        dialog->setDirectory(folder);
    if (!name.isEmpty())
        dialog->selectFile(name);
    return dialog;
}

bool QtPrompts::PickFile(FileKind kind, bool forSaving, const QString& folder, const QString& name,
                         QString& chosenPath)
{
    auto dialog = BuildFileDialog(kind, forSaving, folder, name, m_parent);
    if (dialog->exec() != QDialog::Accepted)
        return false;
    const QStringList files = dialog->selectedFiles();
    // If no file came back, the call counts as cancelled and chosenPath stays as it was.
    if (files.isEmpty())
        return false;
    chosenPath = files.first();
    return true;
}

void QtPrompts::BeginWait()
{
    // Each call pushes one wait cursor onto Qt's stack, and EndWait pops one.
    ++m_waitDepth;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtPrompts::EndWait()
{
    // An unmatched EndWait is ignored, so the cursor stack is never popped below what this object
    // pushed.
    if (m_waitDepth == 0)
        return;
    --m_waitDepth;
    QApplication::restoreOverrideCursor();
}

void QtPrompts::InstallHandlers()
{
    // Both handlers capture this, so RemoveHandlers, which the destructor calls, must run before
    // the object goes away.
    m_handlersInstalled = true;
    LanguageModule::SetMissingHandler([this](const QString& message) {
        // Without the module there is no numbered caption to take.
        OnGuiThread([&] { ShowMessage(message.trimmed(), QString(), OkOnly, Error); });
    });
    // Core notices use the Warning icon, and an empty caption gives the application's name.
    UserNotice::SetHandler([this](const QString& text) {
        OnGuiThread([&] { ShowMessage(text.trimmed(), QString(), OkOnly, Warning); });
    });
}

void QtPrompts::RemoveHandlers()
{
    // If InstallHandlers was never called, the global handlers are left as they are.
    if (!m_handlersInstalled)
        return;
    m_handlersInstalled = false;
    LanguageModule::SetMissingHandler(nullptr);
    UserNotice::SetHandler(nullptr);
}
