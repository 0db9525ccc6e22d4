#include "dialogs/FieldValidation.h"

#include "controls/CEditClr.h"
#include "storage/UserPrompts.h"

bool ReadIntegerField(UserPrompts& prompts, CEditClr& field, int min, int max, int& value)
{
    bool number = false;
    const int read = field.Text().trimmed().toInt(&number);
    if (number && read >= min && read <= max) {
        value = read;
        return true;
    }
    // The framework's own message for a number out of range, not one of the
    // program's numbered texts.
    prompts.ShowMessage(QStringLiteral("Enter an integer between %1 and %2.").arg(min).arg(max), QString(),
                        UserPrompts::OkOnly, UserPrompts::Warning);
    field.setFocus();
    field.selectAll();
    return false;
}
