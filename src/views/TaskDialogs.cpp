/*
 * Fills the main view's dialog table with the task editor, day note, reschedule and date picker,
 * and installs the process-wide pickers that date, year and date-range buttons call. Each dialog
 * is a stack object on the view's context, run through DialogRunner, and values are copied out
 * only on Accepted, so a cancel leaves the caller's arguments as they came in. A destroyed hook
 * clears the button pickers, guarded so that only the view which installed them last can do so.
 */
#include "views/TaskDialogs.h"

#include "controls/CBtnDate.h"
#include "controls/CBtnDateRange.h"
#include "controls/CBtnYear.h"
#include "dialogs/CDlgDayNote.h"
#include "dialogs/CDlgItem.h"
#include "dialogs/CDlgReschedule.h"
#include "dialogs/CDlgSelDate.h"
#include "dialogs/CDlgSelDateRange.h"
#include "dialogs/CDlgSelYear.h"
#include "dialogs/DialogRunner.h"
#include "views/CMainView.h"
#include "views/MainViewDialogs.h"

namespace {

bool Accepted(QDialog& dialog)
{
    return DialogRunner::Run(dialog) == QDialog::Accepted;
}

bool SelectDate(ViewContext& context, PackedDate& date, QWidget* parent)
{
    CDlgSelDate dialog(context, date, parent);
    if (!Accepted(dialog))
        return false;
    date = dialog.Date();
    return true;
}

// The view whose context the buttons' pickers use.
const CMainView* g_pickerOwner = nullptr;

} // namespace

void InstallTaskDialogs(CMainView& view, MainViewDialogs& dialogs)
{
    ViewContext& context = view.Context();

    // The store index is ignored: the dialog works only on the task copy it is given.
    dialogs.taskEditor = [&context](TaskRecord& task, int, bool& categoriesChanged, QWidget* parent) {
        CDlgItem dialog(context, task, parent);
        const bool ok = Accepted(dialog);
        // Read once the dialog has closed, whatever its result, so category edits made inside the
        // editor are reported even after Cancel.
        categoriesChanged = dialog.Modified();
        return ok;
    };
    dialogs.dayNote = [&context](PackedDate date, DayMark& mark, QWidget* parent) {
        CDlgDayNote dialog(context, date, mark, parent);
        return Accepted(dialog);
    };
    dialogs.reschedule = [&context](PackedDate from, PackedDate& to, qint32& category, QWidget* parent) {
        // category goes in as the starting choice and is written back only on OK, together with
        // the target day.
        CDlgReschedule dialog(context, from, category, parent);
        if (!Accepted(dialog))
            return false;
        to = dialog.Date();
        category = dialog.Category();
        return true;
    };
    dialogs.selectDate = [&context](PackedDate& date, QWidget* parent) { return SelectDate(context, date, parent); };

    CBtnDate::SetDateDialog([&context](PackedDate& date, QWidget* parent) { return SelectDate(context, date, parent); });
    CBtnYear::SetYearDialog([&context](int& year, QWidget* parent) {
        CDlgSelYear dialog(context, year, parent);
        if (!Accepted(dialog))
            return false;
        year = dialog.Year();
        return true;
    });
    CBtnDateRange::SetRangeDialog([&context](PackedDate& start, PackedDate& end, QWidget* parent) {
        CDlgSelDateRange dialog(context, start, end, parent);
        if (!Accepted(dialog))
            return false;
        start = dialog.Start();
        end = dialog.End();
        return true;
    });
    // The pickers would outlive the context they use.
    g_pickerOwner = &view;
    QObject::connect(&view, &QObject::destroyed, [owner = &view] {
        // A later InstallTaskDialogs call for another view moves g_pickerOwner on, so destroying
        // the older view must not clear the newer view's pickers.
        if (g_pickerOwner != owner)
            return;
        g_pickerOwner = nullptr;
        CBtnDate::SetDateDialog(nullptr);
        CBtnYear::SetYearDialog(nullptr);
        CBtnDateRange::SetRangeDialog(nullptr);
    });
}
