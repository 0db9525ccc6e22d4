#include "views/ProgramDialogs.h"

#include "controls/CBtnCate.h"
#include "dialogs/CDlgCategory.h"
#include "dialogs/CDlgFilter.h"
#include "dialogs/CDlgHoliday.h"
#include "dialogs/CDlgSearch.h"
#include "views/CMainView.h"
#include "views/MainViewDialogs.h"
#include "views/ProgramPreferences.h"
#include "views/TaskDialogs.h"

void InstallProgramDialogs(CMainView& view)
{
    // Each dialog is made when its command runs, owned by the window given
    // as its parent and gone when it closes.
    MainViewDialogs dialogs;
    InstallTaskDialogs(view, dialogs);
    ViewContext& context = view.Context();
    dialogs.categoryEditor = [&context](CategoryList& categories, QWidget* parent) {
        return CDlgCategory::Edit(context, categories, nullptr, parent);
    };
    dialogs.holidayEditor = [&context](QWidget* parent) { CDlgHoliday::Edit(context, parent); };
    dialogs.preferences = ProgramPreferences(view);
    dialogs.filter = [&context](QWidget* parent) { return CDlgFilter::Run(context, parent); };
    // A result opens in the editor the view edits its tasks with, as it is
    // when the search runs.
    dialogs.search = [&view, &context](QWidget* parent) {
        return CDlgSearch::Run(context, view.Dialogs().taskEditor, parent);
    };
    CBtnCate::SetCategoryEditor(
        [&context](const CalendarStore&, CategoryList& edited, qint32& addedLast, QWidget* parent) {
            // A calendar open read-only keeps its categories.
            if (context.planner.readOnly)
                return false;
            return CDlgCategory::Edit(context, edited, &addedLast, parent);
        });
    // The buttons' hook must not outlive the objects it edits.
    QObject::connect(&view, &QObject::destroyed, [] { CBtnCate::SetCategoryEditor(nullptr); });
    view.SetDialogs(dialogs);
}
