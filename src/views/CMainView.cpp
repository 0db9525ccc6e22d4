/*
 * Lays out the title bar, the view-mode tabs, the calendar surface and the task tree, and turns
 * the children's reports and the menu's commands into changes to the planner's store, view state
 * and settings. Child signals pass through Posted or Sent, which call a handler and then emit
 * StateChanged. Menu commands pass through OnCommand: CanRun checks read-only mode and whether the
 * command's dialog is present, then the command table's row runs. Start-up is queued from the
 * constructor. Until OnStartup finishes, m_startupDone stays false, which keeps CheckDataFile and
 * DocumentLoaded inert. Dialog-backed commands do nothing until SetDialogs hands the dialogs over.
 */
#include "views/CMainView.h"

#include "controls/CTabMode.h"
#include "lists/CTodoTreeCtrl.h"
#include "lists/CColumnTreeCtrl.h"
#include "lists/CTodoTreeWnd.h"
#include "model/CalendarStore.h"
#include "model/CategoryList.h"
#include "model/DayMark.h"
#include "model/LanguageModule.h"
#include "model/ViewState.h"
#include "platform/gui/ColorRef.h"
#include "platform/gui/ScreenClass.h"
#include "storage/Csv.h"
#include "storage/DeviceTasks.h"
#include "storage/Settings.h"
#include "storage/UserPrompts.h"
#include "views/CRenderWnd.h"
#include "views/CTitleWnd.h"
#include "views/DataFileWatcher.h"
#include "views/MenuCommands.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <functional>
#include <type_traits>

namespace {

// Month and Week are the modes that show the calendar surface and have a selected day; List and No
// Date show only the tree.
bool IsDatedMode(int mode)
{
    return mode == ViewState::Month || mode == ViewState::Week;
}

// Any out-of-range mode, such as a bad stored value, falls back to Month; this relies on the
// ViewState modes running contiguously from Month to NoDate.
int ValidMode(int mode)
{
    return mode >= ViewState::Month && mode <= ViewState::NoDate ? mode : int(ViewState::Month);
}

} // namespace

// Stacks the title, the tabs, the surface in dated modes, and the tree from the top down. Example:
// not large, FontHCtrl 16 gives tabs 22 high below a 22-high title, so top is 44. In Month with
// FontHDateNum 20 and a cube height of 80, the surface is 20 + 6*80 + 1 = 501 high, and the tree
// starts at 545 and takes the rest.
CMainView::Layout CMainView::ComputeLayout(int viewMode, const QSize& client, bool large, const Settings& settings)
{
    const int width = client.width();
    const int height = client.height();
    // Large screens get a title twice as tall, and tabs with twice the padding below.
    const int titleH = large ? 44 : 22;
    const int tabsH = settings.Fonts().FontHCtrl + (large ? 12 : 6);

    Layout layout;
    layout.title = QRect(0, 0, width, titleH);
    layout.tabs = QRect(0, titleH, width, tabsH);
    const int top = titleH + tabsH;
    // Outside the dated modes surfaceVisible stays false and the surface rect stays empty, so the
    // tree begins right under the tabs.
    if (IsDatedMode(viewMode)) {
        const int rows = viewMode == ViewState::Month ? 6 : 1;
        const int surfaceH = settings.Fonts().FontHDateNum + rows * settings.EffectiveCubeH() + 1;
        layout.surface = QRect(0, top, width, surfaceH);
        layout.surfaceVisible = true;
        // The clamp keeps the tree's height at zero rather than negative when the client is too
        // short, as with the empty QSize that MinimumClientSize passes.
        layout.tree = QRect(0, top + surfaceH, width, std::max(0, height - top - surfaceH));
    } else {
        layout.tree = QRect(0, top, width, std::max(0, height - top));
    }
    return layout;
}

// The children are built here, but loading the calendar waits for OnStartup.
CMainView::CMainView(ViewContext& context, const QString& commandLinePath, QWidget* parent)
    : QWidget(parent), m_context(context), m_workflow(context.planner), m_commandLinePath(commandLinePath)
{
    setObjectName(QStringLiteral("mainView"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);

    m_title = new CTitleWnd(context, this);
    m_title->setObjectName(QStringLiteral("titleWnd"));
    m_surface = new CRenderWnd(context, this);
    m_surface->setObjectName(QStringLiteral("renderWnd"));
    m_surface->setFocusPolicy(Qt::StrongFocus);
    m_tree = new CTodoTreeWnd(context, this);
    m_tree->setObjectName(QStringLiteral("todoTreeWnd"));
    m_tree->setFocusPolicy(Qt::StrongFocus);
    // Created last, it stays hidden until the start-up fills it.
    m_tabs = new CTabMode(kTabModeId, this);
    m_tabs->setObjectName(QStringLiteral("tabMode"));
    m_tabs->hide();
    // Panels a screen reader names when it enters them.
    m_title->setAccessibleName(QStringLiteral("Title Bar"));
    m_tabs->setAccessibleName(QStringLiteral("View"));

    ConnectChildren();
    // Registers this view for the workflow's document callbacks; the destructor removes it before
    // the exit save.
    m_workflow.SetListener(this);

    m_fileWatch = new DataFileWatcher(this);
    // Every change the watcher reports goes through CheckDataFile, which decides between a reload
    // and a note that waits.
    connect(m_fileWatch, &DataFileWatcher::Changed, this, &CMainView::CheckDataFile);
    // The timer is single-shot. When it fires, only a transient note is left to clear, because
    // SetFileNote stops the timer for a waiting note.
    m_noteTimer.setSingleShot(true);
    connect(&m_noteTimer, &QTimer::timeout, this, [this] {
        m_fileNote.clear();
        m_fileNoteWaits = false;
        emit StateChanged();
    });

    // Queued, so OnStartup runs only once the event loop turns. Connections made to
    // StartupFinished or StartupDeclined right after construction still receive them.
    QMetaObject::invokeMethod(this, &CMainView::OnStartup, Qt::QueuedConnection);
}

// ---- The children's reports

template <class Sender, class Signal, class Handler>
void CMainView::Listen(const Sender* sender, Signal signal, Handler handler, Qt::ConnectionType type)
{
    // The declared return type lets Qt count the signal's arguments without
    // instantiating the body.
    connect(
        sender, signal, this,
        [this, handler](auto... args) -> void {
            // Member-function handlers are invoked on this view; lambdas already capture what they
            // need.
            if constexpr (std::is_member_function_pointer_v<Handler>)
                std::invoke(handler, this, args...);
            else
                std::invoke(handler, args...);
            // Every child report, whatever its handler, is followed by StateChanged, so listeners
            // can refresh command states and status.
            emit StateChanged();
        },
        type);
}

template <class Sender, class Signal, class Handler>
void CMainView::Posted(const Sender* sender, Signal signal, Handler handler)
{
    // Queued: the handler runs after the child's own slot has returned, so a handler that rebuilds
    // the tree does not do so while the tree is still in its own code.
    Listen(sender, signal, handler, Qt::QueuedConnection);
}

template <class Sender, class Signal, class Handler>
void CMainView::Sent(const Sender* sender, Signal signal, Handler handler)
{
    // Direct: the handler runs before the child's emit returns, so the child sees its effect at
    // once.
    Listen(sender, signal, handler, Qt::DirectConnection);
}

// Routes child reports to handlers. The last two lambdas go through OnCommand rather than calling
// the handler directly, so the read-only check and the dialog check apply just as they do from the
// menu.
void CMainView::ConnectChildren()
{
    Posted(m_surface, &CRenderWnd::RefreshRequested, &CMainView::Refresh);
    Sent(m_surface, &CRenderWnd::DayNoteRequested, &CMainView::DailyNote);

    Posted(m_tabs, &CTabMode::ViewModeChosen, &CMainView::ActivateViewMode);

    Sent(m_title, &CTitleWnd::NavigateRequested, &CMainView::NavigateTo);
    Sent(m_title, &CTitleWnd::CategorySelected, &CMainView::SelectCategory);
    Posted(m_title, &CTitleWnd::RefreshRequested, &CMainView::Refresh);
    Posted(m_title, &CTitleWnd::RangeChanged, &CMainView::RangeChanged);

    const CTodoTreeCtrl* tree = m_tree->TodoTree();
    Sent(tree, &CTodoTreeCtrl::CalendarRepaintRequested, &CMainView::RepaintCalendar);
    Posted(tree, &CTodoTreeCtrl::PriorityChangeRequested, &CMainView::SetTaskPriority);
    Posted(tree, &CTodoTreeCtrl::DateChangeRequested, &CMainView::SetTaskDate);
    Posted(tree, &CTodoTreeCtrl::CategoryChangeRequested, &CMainView::SetTaskCategory);
    Posted(tree, &CTodoTreeCtrl::EditTaskRequested, &CMainView::EditTask);
    Sent(tree, &CTodoTreeCtrl::IconChangeRequested, &CMainView::SetTaskIcon);
    Posted(tree, &CTodoTreeCtrl::DuplicateTaskRequested, &CMainView::DuplicateTask);
    Posted(tree, &CTodoTreeCtrl::DeleteTaskRequested, &CMainView::DeleteTask);
    Posted(tree, &CTodoTreeCtrl::RescheduleRequested, &CMainView::Reschedule);
    Posted(tree, &CTodoTreeCtrl::SetCurrentRequested, [this] { OnCommand(ID_SET_AS_CURRENT); });
    Posted(tree, &CTodoTreeCtrl::EditCategoriesRequested, [this] { OnCommand(ID_CATEGORIES); });
    // A plain connect: OnTreeSelectionChanged emits StateChanged itself, and it skips doing so
    // while the tree is frozen.
    connect(m_tree, &CTodoTreeWnd::SelectionChanged, this, &CMainView::OnTreeSelectionChanged);
}

CMainView::~CMainView()
{
    // Unregisters first, so callbacks raised during the exit save do not reach a view that is
    // being destroyed.
    m_workflow.SetListener(nullptr);
    // Cleared after a declined start-up, so a calendar that was never opened is not written on
    // exit.
    if (m_saveOnClose) {
        WaitCursor wait(m_context.planner.prompts);
        m_workflow.SaveOnExit();
    }
}

// ---- Layout and painting

void CMainView::LayoutChildren()
{
    const ViewState& view = m_context.planner.view;
    // Uses the live client size and the stored mode, so it is redone on resizes, mode switches and
    // preference changes.
    const Layout layout = ComputeLayout(view.ViewMode, size(), ScreenClass::IsLarge(), m_context.planner.settings);
    m_title->setGeometry(layout.title);
    m_tabs->setGeometry(layout.tabs);
    if (layout.surfaceVisible) {
        m_surface->setGeometry(layout.surface);
        m_surface->show();
    } else {
        m_surface->hide();
    }
    m_tree->setGeometry(layout.tree);
    // The tree's columns are refitted to its new width on every layout.
    m_tree->SetupColumns(layout.tree.width(), false);
    m_tree->show();
    if (view.ViewMode == ViewState::List)
        m_title->ShowModeDate(ViewState::List, view.DisplayDate());
}

// The month grid is the tallest calendar, so its layout sets the height. An empty QSize is enough,
// because only the heights of the title, tabs and surface matter. Example: a surface ending at y
// 544, a header of 20, rows of 18 and a scroll bar of 16 give 545 + 20 + 54 + 16 = 635. The width
// comes from the right edge of the title's category box.
QSize CMainView::MinimumClientSize() const
{
    // The tree keeps its header, three rows and its scroll bar below the
    // tallest calendar, the month grid.
    constexpr int kTreeRows = 3;
    const bool large = ScreenClass::IsLarge();
    const Layout month = ComputeLayout(ViewState::Month, QSize(), large, m_context.planner.settings);
    const int treeH = m_tree->HeaderHeight() + kTreeRows * m_tree->Tree()->RowHeight() +
                      m_tree->HorizontalScrollBar()->sizeHint().height();
    const QRect category = CTitleWnd::ComputeLayout(0, large).category;
    return {category.right() + 1, month.surface.bottom() + 1 + treeH};
}

void CMainView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // An empty size would give the children empty rects; the last layout is kept instead.
    if (event->size().width() == 0 || event->size().height() == 0)
        return;
    LayoutChildren();
    // The tree's height may have changed, so the caret row is scrolled back into view.
    m_tree->MakeCaretVisible();
}

void CMainView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Only the strips the children leave uncovered show this settings background.
    painter.fillRect(rect(), ColorFromRef(m_context.planner.settings.Bk()));
}

void CMainView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The view itself never keeps focus, so keys reach the calendar or the tree.
    FocusSurface();
}

void CMainView::FocusSurface()
{
    // The surface is hidden in the List and No Date views; the tree takes the focus then.
    if (m_surface->isVisible())
        m_surface->setFocus();
    else if (m_tree->isVisible())
        m_tree->setFocus();
}

void CMainView::RepaintAll()
{
    update();
    m_surface->update();
    m_tree->update();
}

// ---- View modes and navigation

void CMainView::SwitchMode(int mode)
{
    // Changes the layout and the stored mode only; callers set dates and rebuild the tree
    // themselves.
    mode = ValidMode(mode);
    // The tabs are set only when they disagree, as when the mode comes from a command or from
    // stored state rather than from a tab click.
    if (m_tabs->Mode() != mode)
        m_tabs->SetMode(mode);
    m_context.planner.view.SetViewMode(mode);
    LayoutChildren();
}

// Used by the tabs, the menu, start-up and loads. Only Month pulls focus onto the surface here.
void CMainView::ActivateViewMode(int mode)
{
    mode = ValidMode(mode);
    SwitchMode(mode);
    ViewState& view = m_context.planner.view;
    if (mode == ViewState::Month)
        m_surface->setFocus();
    if (IsDatedMode(mode)) {
        // Entering a dated mode with no day selected starts at today.
        if (view.SelectedDate == kNoDate)
            view.SelectedDate = Today();
        m_title->ShowModeDate(mode, view.DisplayDate());
        m_surface->SetDate(view.SelectedDate);
    } else if (mode == ViewState::NoDate) {
        m_title->ShowModeDate(ViewState::NoDate, kNoDate);
    }
    m_tree->Rebuild(false);
}

// Moves the view by a navigation code. The step codes index kSteps from NextMonth: PrevWeek is
// NextMonth + 3, so kSteps[3], PrevWeek, is applied to SelectedDate. This needs the enum to list
// NextMonth through PrevDay consecutively in the table's order.
void CMainView::NavigateTo(PackedDate date, NavigateCode how)
{
    // The steps of the codes NextMonth to PrevDay, in code order.
    static PackedDate (*const kSteps[])(PackedDate) = {NextMonth, PrevMonth, NextWeek, PrevWeek, NextDay, PrevDay};
    ViewState& view = m_context.planner.view;
    // Codes outside ToDate..NoDate are ignored without any change.
    if (how < NavigateCode::ToDate || how > NavigateCode::NoDate)
        return;
    // ToDate with kNoDate means the undated tasks, so it is handled like the NoDate code.
    if (how == NavigateCode::NoDate || (how == NavigateCode::ToDate && date == kNoDate)) {
        SwitchMode(ViewState::NoDate);
    } else {
        // A dated target shows in the Week view when the list views are up.
        if (!IsDatedMode(view.ViewMode))
            SwitchMode(ViewState::Week);
        if (how == NavigateCode::ToDate)
            view.SelectedDate = date;
        else if (how == NavigateCode::Today)
            view.SelectedDate = Today();
        else
            view.SelectedDate = kSteps[int(how) - int(NavigateCode::NextMonth)](view.SelectedDate);
    }
    // Every path ends here, which also drops the task selection.
    AfterDateChange();
}

// Shared tail of date moves: the title, then the surface if a day is displayed, then a rebuilt
// tree with no task selected, then focus.
void CMainView::AfterDateChange()
{
    ViewState& view = m_context.planner.view;
    ShowModeAndDate();
    if (view.DisplayDate() != kNoDate)
        m_surface->SetDate(view.SelectedDate);
    // The rows are rebuilt for the new date, so any previous selection could point at a row that
    // is gone.
    m_tree->ClearSelection();
    view.SelectedTask = -1;
    m_tree->Rebuild(true);
    FocusSurface();
}

void CMainView::ShowModeAndDate()
{
    const ViewState& view = m_context.planner.view;
    m_title->ShowModeDate(view.ViewMode, view.DisplayDate());
}

// Rebuilds the tree and redraws the title and surface without touching the selection or the dates.
void CMainView::Refresh()
{
    m_tree->Rebuild(false);
    ShowModeAndDate();
    m_surface->update();
}

// ---- Start-up and the document

void CMainView::OnStartup()
{
    // The wait cursor lasts for the whole of start-up, load included, and ends when it goes out of
    // scope.
    WaitCursor wait(m_context.planner.prompts);
    // A window that writes nothing back (a picture) leaves the file to the
    // windows that work on it.
    m_workflow.SetMarkOpenFile(m_saveOnClose);
    // Clears everything, opens the file without reporting a missing one and
    // remembers where it is.
    m_workflow.StartUp(m_commandLinePath);
    // After a decline the tabs stay hidden and m_startupDone stays false, so file checks and load
    // callbacks do nothing and the destructor saves nothing.
    if (m_workflow.Declined()) {
        m_saveOnClose = false;
        emit StartupDeclined();
        return;
    }
    WatchDocument();
    // The tabs are filled only after a successful load, with the built control font.
    m_tabs->Fill(m_context.fonts.Ctrl());
    m_tabs->show();
    ActivateViewMode(m_context.planner.view.ViewMode);
    m_title->RefreshRange();
    m_title->RefreshCategory();
    // Set only after the stored mode is active, so DocumentLoaded calls made during StartUp leave
    // mode activation to this function.
    m_startupDone = true;
    emit StartupFinished();
}

// Called when the store is emptied; the title's category list is rebuilt for the emptied store.
void CMainView::DocumentReset()
{
    // The rows point at tasks that are gone.
    m_tree->Rebuild(true);
    m_title->RefreshCategory();
}

void CMainView::DocumentLoaded()
{
    // The start-up activates the stored mode itself once the tabs are filled.
    if (!m_startupDone)
        return;
    // A newly loaded calendar brings its own mode and dates. Any file note belonged to the
    // previous document and is dropped.
    ActivateViewMode(m_context.planner.view.ViewMode);
    m_title->RefreshRange();
    m_title->RefreshCategory();
    RepaintAll();
    m_fileNote.clear();
    m_fileNoteWaits = false;
    WatchDocument();
}

// ---- Changes made by other programs

void CMainView::WatchDocument()
{
    // An untitled calendar has no file, so the watcher is handed an empty path.
    const CalendarStore& store = m_context.planner.store;
    m_fileWatch->Watch(store.Untitled() ? QString() : store.FilePath());
}

// A transient note, such as the reload notice, clears itself after 20 seconds. A waiting note has
// its timer stopped and stays until OnCommand finds the disk matching, or a load clears it.
void CMainView::SetFileNote(TextId note, bool transient)
{
    m_fileNote = GetText(note);
    m_fileNoteWaits = !transient;
    // A reload is news for a while; a change waiting for the next save is
    // news until then.
    if (transient)
        m_noteTimer.start(20000);
    else
        m_noteTimer.stop();
    emit StateChanged();
}

// Reacts to another program changing the data file.
void CMainView::CheckDataFile()
{
    if (!m_startupDone)
        return;
    // Never under a dialog: the task editor holds a task's index, which the
    // reloaded calendar would give to another task.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        // The check is put off rather than dropped, so the change is looked at again once the
        // dialog or popup is gone.
        m_fileWatch->CheckLater();
        return;
    }
    // The watch is renewed before comparing, so the file keeps being watched whatever the outcome.
    WatchDocument();
    // Only a file that really differs goes on; Same and any other state end here.
    if (m_workflow.CheckDisk() != FileWorkflow::DiskState::Changed)
        return;
    // Unsaved changes wait for the next save, which asks which version to
    // keep; otherwise the other program's version is simply shown.
    if (m_context.planner.store.Modified() && !m_workflow.ReadOnly()) {
        SetFileNote(TextId::ChangedOnDiskStatus, false);
        return;
    }
    QString error;
    // A reload that fails leaves the waiting note, so the user still learns of the change.
    if (!m_workflow.Reload(error))
        SetFileNote(TextId::ChangedOnDiskStatus, false);
}

// Refreshes everything after the calendar was reloaded from disk, keeping the selected task where
// it can.
void CMainView::DocumentReloaded()
{
    ViewState& view = m_context.planner.view;
    // The index is saved first because the rebuild below resets SelectedTask. It is restored
    // afterwards; if that slot now holds another task, that task is the one selected.
    const int task = view.SelectedTask;
    SwitchMode(view.ViewMode);
    ShowModeAndDate();
    if (view.DisplayDate() != kNoDate)
        m_surface->SetDate(view.SelectedDate);
    m_tree->Rebuild(true);
    view.SelectedTask = task;
    if (task >= 0) {
        m_tree->SelectByData(task);
        m_tree->MakeCaretVisible();
    }
    m_title->RefreshRange();
    m_title->RefreshCategory();
    RepaintAll();
    WatchDocument();
    // The transient note disappears on its own after the timer runs out.
    SetFileNote(TextId::ReloadedStatus, true);
}

// ---- Tree selection

void CMainView::OnTreeSelectionChanged()
{
    // Selection changes while the tree is frozen, as during a rebuild, are not mirrored, so
    // SelectedTask is not overwritten by passing states.
    if (m_tree->IsFrozen())
        return;
    ViewState& view = m_context.planner.view;
    // A group row is a caret without a task; CaretTask then gives whatever the tree reports for
    // it, and IsTask checks elsewhere reject it.
    view.SelectedTask = m_tree->CaretTask();
    // A single day listed flat or by date only picks the task; elsewhere the
    // List view also follows the row's date.
    if (m_tree->ShapeCode() != TaskTreeShape::SingleDay && m_tree->HasCaret() && view.ViewMode == ViewState::List)
        view.SelectedDate = m_tree->CaretDate();
    emit StateChanged();
}

// ---- The UM_ messages

bool CMainView::IsTask(int index) const
{
    const CalendarStore& store = m_context.planner.store;
    return index >= 0 && index < store.TaskCount() && store.IsLive(index);
}

void CMainView::RepaintCalendar()
{
    m_surface->update();
}

// Acts on the tree's caret task; the selected index is only checked to be a real task.
void CMainView::SetSelectedComplete(bool complete)
{
    if (ChangesRefused())
        return;
    if (!IsTask(m_context.planner.view.SelectedTask))
        return;
    m_tree->SetCaretTaskComplete(complete);
    m_surface->update();
}

// Only the sign of the request counts: 5 gives high, -2 low and 0 normal.
void CMainView::SetTaskPriority(int task, int priority)
{
    if (ChangesRefused())
        return;
    if (!IsTask(task))
        return;
    m_tree->SetTaskPriority(task, priority > 0 ? kPriorityHigh : priority < 0 ? kPriorityLow : kPriorityNormal);
    m_surface->update();
}

// With task -1 only the view moves. A real date becomes the selected day, the No Date view changes
// to Week when a date is chosen, and Week changes to No Date when kNoDate is chosen. The read-only
// check applies only to real tasks.
void CMainView::SetTaskDate(int task, PackedDate date)
{
    ViewState& view = m_context.planner.view;
    if (task == -1) {
        if (date != kNoDate)
            view.SelectedDate = date;
        if (view.ViewMode == ViewState::NoDate && date != kNoDate)
            ActivateViewMode(ViewState::Week);
        else if (view.ViewMode == ViewState::Week && date == kNoDate)
            ActivateViewMode(ViewState::NoDate);
    } else if (!IsTask(task) || ChangesRefused()) {
        return;
    }
    ShowModeAndDate();
    m_tree->SetTaskDate(task, date);
    m_surface->update();
}

void CMainView::SetTaskCategory(int task, int category)
{
    if (ChangesRefused())
        return;
    // Indexes of deleted categories stay taken, so the index is asked about, not counted.
    if (IsTask(task) && m_context.planner.store.Categories().IsLive(category)) {
        m_tree->SetTaskCategory(task, category);
        m_surface->update();
    }
}

void CMainView::RepaintTree()
{
    m_tree->update();
}

// Picking the category already shown returns early, so the selection is not needlessly cleared.
void CMainView::SelectCategory(qint32 category)
{
    CalendarStore& store = m_context.planner.store;
    if (category == store.CategorySelection())
        return;
    // The tree is rebuilt for the new filter and no task stays selected, since the old one may now
    // be hidden.
    store.SetCategorySelection(category);
    m_tree->ClearSelection();
    m_context.planner.view.SelectedTask = -1;
    m_tree->Rebuild(true);
    update();
    m_surface->update();
}

void CMainView::DeleteSelected()
{
    if (RequireSelectedTask())
        DeleteTask(m_context.planner.view.SelectedTask); // UM_DELETE_TASK, sent
}

void CMainView::MoveSelectedUp()
{
    MoveSelected(true);
}

void CMainView::MoveSelectedDown()
{
    MoveSelected(false);
}

// A negative icon is ignored. The icon goes straight into the store without a tree rebuild.
void CMainView::SetTaskIcon(int task, int icon)
{
    if (ChangesRefused())
        return;
    if (IsTask(task) && icon >= 0) {
        m_context.planner.store.SetIcon(task, quint32(icon));
        m_surface->update();
    }
}

// The menu's Expand All and Collapse All pass levels 2 and 0 to the same call.
void CMainView::ExpandLevel(int level)
{
    m_tree->ExpandAll(level);
}

// Only the tree lists by range; the calendar surface does not change.
void CMainView::RangeChanged()
{
    m_tree->Rebuild(false);
}

// ---- Commands

std::span<const CMainView::CommandRow> CMainView::Commands()
{
    using View = CMainView;
    // Commands whose dialog the program has not handed over yet are not run.
    constexpr auto taskEditor = [](const View& v) { return bool(v.m_dialogs.taskEditor); };
    constexpr auto dayNote = [](const View& v) { return bool(v.m_dialogs.dayNote); };
    constexpr auto reschedule = [](const View& v) { return bool(v.m_dialogs.reschedule); };
    constexpr auto selectDate = [](const View& v) { return bool(v.m_dialogs.selectDate); };
    constexpr auto categoryEditor = [](const View& v) { return bool(v.m_dialogs.categoryEditor); };
    constexpr auto holidayEditor = [](const View& v) { return bool(v.m_dialogs.holidayEditor); };
    constexpr auto filter = [](const View& v) { return bool(v.m_dialogs.filter); };
    constexpr auto search = [](const View& v) { return bool(v.m_dialogs.search); };
    constexpr auto preferences = [](const View& v) { return bool(v.m_dialogs.preferences); };

    // FindCommand takes the first row with a matching id, so a repeated id would hide the later
    // row.
    static const CommandRow kRows[] = {
        {ID_NEW_FILE, [](View& v) { v.m_workflow.NewFile(); }},
        {ID_OPEN_FILE, [](View& v) { v.m_workflow.OpenFile(); }},
        {ID_SAVE, [](View& v) { v.m_workflow.Save(); }},
        {ID_SAVE_AS, [](View& v) { v.m_workflow.SaveAs(); }},
        {ID_IMPORT_CSV, [](View& v) { v.ImportCsvFile(); }},
        {ID_EXPORT_CSV, [](View& v) { v.ExportCsvFile(); }},
        {ID_IMPORT_TASK_LIST, [](View& v) { v.ImportTaskList(); }},
        {ID_EXPORT_TASK_LIST, [](View& v) { v.ExportTaskList(); }},
        {ID_PREFERENCE, [](View& v) { v.Preferences(); }, preferences},
        {ID_PASSWORD, [](View& v) { v.ChangePassword(); }},

        {ID_NEW_TASK, [](View& v) { v.NewTask(); }, taskEditor},
        {ID_EDIT_TASK, [](View& v) { v.EditSelected(); }, taskEditor},
        {ID_DUPLICATE_TASK,
         [](View& v) {
             if (v.RequireSelectedTask())
                 v.DuplicateTask(v.m_context.planner.view.SelectedTask);
         }},
        {ID_DELETE_TASK, [](View& v) { v.DeleteSelected(); }}, // UM_DELETE_SELECTED, sent
        {ID_UPDATE_DUE_TASKS, [](View& v) { v.UpdateDueTasks(); }},
        {ID_RESCHEDULE, // UM_RESCHEDULE, sent
         [](View& v) { v.Reschedule(CalendarStore::kAllCategories, v.m_context.planner.view.DisplayDate()); },
         reschedule},
        {ID_DAILY_NOTE, [](View& v) { v.DailyNote(); }, dayNote},
        {ID_FLIGHT, [](View& v) { v.ToggleDayMark(kMarkFlight); }},
        {ID_HOLIDAY, [](View& v) { v.ToggleDayMark(kMarkHoliday); }},
        {ID_THIRD_MARK, [](View& v) { v.ToggleDayMark(kMarkThird); }},
        {ID_SET_AS_CURRENT, [](View& v) { v.SetSelectedAsCurrent(); }},
        {ID_CLEAR_CURRENT, [](View& v) { v.ClearCurrent(); }},
        {ID_CATEGORIES, [](View& v) { v.EditCategories(); }, categoryEditor},
        {ID_HOLIDAYS, [](View& v) { v.EditHolidays(); }, holidayEditor},

        {ID_TODAY, [](View& v) { v.NavigateTo(kNoDate, NavigateCode::Today); }},
        {ID_SELECT_DATE, [](View& v) { v.SelectDate(); }, selectDate},
        {ID_VIEW_MONTH, [](View& v) { v.ActivateViewMode(ViewState::Month); }},
        {ID_VIEW_WEEK, [](View& v) { v.ActivateViewMode(ViewState::Week); }},
        {ID_VIEW_LIST, [](View& v) { v.ActivateViewMode(ViewState::List); }},
        {ID_VIEW_NO_DATE, [](View& v) { v.ActivateViewMode(ViewState::NoDate); }},
        {ID_HIDE_COMPLETE, [](View& v) { v.ToggleHideComplete(); }},
        {ID_SORT_COMPLETE, [](View& v) { v.ToggleSortComplete(); }},
        {ID_FILTER, [](View& v) { v.Filter(); }, filter},
        {ID_FLAT, [](View& v) { v.SetGroupScheme(GroupFlat); }},
        {ID_GROUP_BY_DATE, [](View& v) { v.SetGroupScheme(GroupByDate); }},
        {ID_GROUP_BY_CATEGORY, [](View& v) { v.SetGroupScheme(GroupByCategory); }},
        {ID_SEARCH, [](View& v) { v.Search(); }, search},
        {ID_EXPAND_ALL, [](View& v) { v.m_tree->ExpandAll(2); }},
        {ID_COLLAPSE_ALL, [](View& v) { v.m_tree->ExpandAll(0); }},

        {ID_MOVE_UP, [](View& v) { v.MoveSelectedUp(); }},     // UM_MOVE_UP, sent
        {ID_MOVE_DOWN, [](View& v) { v.MoveSelectedDown(); }}, // UM_MOVE_DOWN, sent
        {ID_NEXT_MONTH, [](View& v) { v.NavigateTo(kNoDate, NavigateCode::NextMonth); }},
        {ID_PREV_MONTH, [](View& v) { v.NavigateTo(kNoDate, NavigateCode::PrevMonth); }},
        {ID_NEXT_WEEK, [](View& v) { v.NavigateTo(kNoDate, NavigateCode::NextWeek); }},
        {ID_PREV_WEEK, [](View& v) { v.NavigateTo(kNoDate, NavigateCode::PrevWeek); }},
    };
    return kRows;
}

// A linear scan. Ids missing from the table give nullptr, so OnCommand returns false and the frame
// may handle the command.
const CMainView::CommandRow* CMainView::FindCommand(int id)
{
    for (const CommandRow& row : Commands())
        if (row.id == id)
            return &row;
    return nullptr;
}

// Read-only mode is checked first, then the table. Example: with changes refused, ID_SAVE is
// rejected although its row exists, while ID_EXPORT_CSV still runs. Without changes refused,
// ID_FILTER runs only once a filter dialog was handed over.
bool CMainView::CanRun(int id) const
{
    // Read-only: what changes the calendar, its password or the settings
    // file does not run; looking, moving about and exporting do.
    static constexpr int kChanging[] = {
        ID_SAVE, ID_SAVE_AS, ID_IMPORT_CSV, ID_IMPORT_TASK_LIST, ID_PREFERENCE, ID_PASSWORD, ID_NEW_TASK,
        ID_EDIT_TASK, ID_DUPLICATE_TASK, ID_DELETE_TASK, ID_UPDATE_DUE_TASKS, ID_RESCHEDULE, ID_DAILY_NOTE,
        ID_FLIGHT, ID_HOLIDAY, ID_THIRD_MARK, ID_SET_AS_CURRENT, ID_CLEAR_CURRENT, ID_CATEGORIES, ID_HOLIDAYS,
        ID_SEARCH, ID_MOVE_UP, ID_MOVE_DOWN};
    if (ChangesRefused() && std::find(std::begin(kChanging), std::end(kChanging), id) != std::end(kChanging))
        return false;
    const CommandRow* row = FindCommand(id);
    return row && (!row->enabled || row->enabled(*this));
}

bool CMainView::OnCommand(int id)
{
    if (!CanRun(id))
        return false;
    // CanRun has already found the row, so the lookup here cannot miss.
    FindCommand(id)->run(*this);
    // Save As, Open File and New File move the document to another file.
    WatchDocument();
    // A save, a reload or another document answered the change that waited.
    if (m_fileNoteWaits && m_workflow.CheckDisk() == FileWorkflow::DiskState::Same) {
        m_fileNote.clear();
        m_fileNoteWaits = false;
    }
    emit StateChanged();
    return true;
}

void CMainView::ChangePassword()
{
    m_workflow.ChangePassword();
    LayoutChildren();
}

void CMainView::SetSelectedAsCurrent()
{
    // As command 32902, it asks for a selected item: a group row is one, and
    // makes no task current.
    if (!m_tree->HasCaret()) {
        ShowNoTaskSelected();
        return;
    }
    if (HasSelectedTask()) {
        m_context.planner.store.SetCurrent(m_context.planner.view.SelectedTask);
        m_tree->update();
    }
}

void CMainView::ClearCurrent()
{
    m_context.planner.store.ClearCurrent();
    m_tree->update();
}

// The flag is a reference into the view state and is flipped in place. Both the tree and the
// calendar show tasks, so both are redrawn.
void CMainView::ToggleHideComplete()
{
    bool& flag = m_context.planner.view.HideCompleteFlag();
    flag = !flag;
    m_tree->Rebuild(false);
    m_surface->update();
    update();
}

// Sorting lives in the settings and affects only the tree's order.
void CMainView::ToggleSortComplete()
{
    Settings& settings = m_context.planner.settings;
    settings.SetSortComp(!settings.SortComp());
    m_tree->Rebuild(false);
}

// A caret on a group row still reaches EditTask, whose CopyTask check returns without a message.
void CMainView::EditSelected()
{
    if (m_tree->HasCaret())
        EditTask(m_context.planner.view.SelectedTask);
    else
        ShowNoTaskSelected();
}

void CMainView::ShowNoTaskSelected()
{
    m_context.planner.prompts.ShowMessage(GetText(TextId::NoTaskSelected), QString(), UserPrompts::OkOnly,
                                          UserPrompts::NoIcon);
}

bool CMainView::HasSelectedTask() const
{
    return IsTask(m_context.planner.view.SelectedTask);
}

// Shows the no-task message when it fails, so callers just return.
bool CMainView::RequireSelectedTask()
{
    if (HasSelectedTask())
        return true;
    ShowNoTaskSelected();
    return false;
}

// A group row or no caret stops here with the message. Focus goes back to the tree so repeated
// moves keep working from the keyboard.
void CMainView::MoveSelected(bool up)
{
    if (ChangesRefused())
        return;
    if (!RequireSelectedTask())
        return;
    if (up)
        m_tree->MoveCaretTaskUp();
    else
        m_tree->MoveCaretTaskDown();
    m_tree->setFocus();
}

// Toggles one flag on the displayed day's mark.
void CMainView::ToggleDayMark(quint32 flag)
{
    const PackedDate date = m_context.planner.view.DisplayDate();
    if (date == kNoDate)
        return;
    CalendarStore& store = m_context.planner.store;
    DayMark mark;
    store.GetDayMark(date, mark);
    // The mark is stamped with the day before it is written back, whatever GetDayMark left in it.
    mark.Date = date;
    // XOR turns only this flag on or off and keeps the day's other marks.
    mark.Flags ^= flag;
    store.SetDayMark(mark);
    m_surface->update();
}

// Only an explicit Yes goes on. Afterwards the view jumps to today and the task selection is
// dropped.
void CMainView::UpdateDueTasks()
{
    Planner& planner = m_context.planner;
    if (planner.prompts.ShowMessage(GetText(TextId::UpdateDueTasksQuestion), QString(), UserPrompts::YesNo,
                                    UserPrompts::Question) != UserPrompts::Yes)
        return;
    const PackedDate today = Today();
    planner.store.UpdateDueTasks(today);
    planner.view.SelectedDate = today;
    ShowModeAndDate();
    if (planner.view.DisplayDate() != kNoDate)
        m_surface->SetDate(planner.view.SelectedDate);
    m_tree->ClearSelection();
    planner.view.SelectedTask = -1;
    m_tree->Rebuild(true);
}

// An index CopyTask rejects shows the no-task message. A failed add, a negative index, ends
// silently.
void CMainView::DuplicateTask(int index)
{
    if (ChangesRefused())
        return;
    Planner& planner = m_context.planner;
    TaskRecord copy;
    if (!planner.store.CopyTask(index, copy)) {
        ShowNoTaskSelected();
        return;
    }
    const int added = planner.store.AddTask(copy, true);
    if (added < 0)
        return;
    // The copy becomes the selected task before the rebuild.
    planner.view.SelectedTask = added;
    m_tree->Rebuild(false);
    m_surface->update();
}

// With -1 nothing is deleted; SelectedTask is only brought back in line with the tree's caret.
void CMainView::DeleteTask(int index)
{
    Planner& planner = m_context.planner;
    if (index != -1) {
        if (index < 0 || index >= planner.store.TaskCount() || !planner.store.IsLive(index) || ChangesRefused())
            return;
        if (planner.prompts.ShowMessage(GetText(TextId::DeleteTaskQuestion), QString(), UserPrompts::YesNo,
                                        UserPrompts::Question) != UserPrompts::Yes) {
            // Focus returns to the tree so a refused delete leaves the keyboard where it was.
            m_tree->setFocus();
            return;
        }
        // The row goes with the date and category groups it leaves empty.
        m_tree->DeleteByData(quint32(index));
        planner.store.DeleteTask(index);
    }
    planner.view.SelectedTask = m_tree->CaretTask();
    m_surface->update();
    m_tree->setFocus();
}

void CMainView::SetGroupScheme(TreeGrouping scheme)
{
    m_context.planner.settings.SetGroupScheme(scheme);
    m_tree->Rebuild(false);
}

// ---- Commands with a dialog

void CMainView::SetDialogs(const MainViewDialogs& dialogs)
{
    m_dialogs = dialogs;
    // The tree's date menus end in "Select Date..." too.
    if (m_dialogs.selectDate) {
        // The lambda reads m_dialogs when it runs, so the tree always uses the currently stored
        // date dialog.
        m_tree->SetDatePicker([this](PackedDate initial, PackedDate& chosen) {
            chosen = initial;
            return m_dialogs.selectDate(chosen, this);
        });
    } else {
        m_tree->SetDatePicker(nullptr);
    }
    // Availability changed, so listeners should re-evaluate the commands.
    emit StateChanged();
}

// With the week flag set, the whole week from its first day F through F + 6 counts. Otherwise only
// the exact day does. kNoDate matches only kNoDate.
bool CMainView::OnSelectedDays(PackedDate date) const
{
    const ViewState& view = m_context.planner.view;
    const PackedDate selected = StripFlags(view.SelectedDate);
    if (date == kNoDate || selected == kNoDate)
        return date == selected;
    if (!HasWeekFlag(view.SelectedDate))
        return date == selected;
    const PackedDate first = WeekStart(selected, m_context.planner.settings.StartWeekDay());
    return !IsBefore(date, first) && !IsBefore(AddDays(first, 6), date);
}

// An unset start or end leaves that side open; undated tasks are listed only when AgendaNoDate is
// on.
bool CMainView::InListRange(PackedDate date) const
{
    const Settings& settings = m_context.planner.settings;
    if (date == kNoDate)
        return settings.AgendaNoDate();
    const PackedDate start = settings.AgendaStartDate();
    const PackedDate end = settings.AgendaEndDate();
    return (start == kNoDate || !IsBefore(date, start)) && (end == kNoDate || !IsBefore(end, date));
}

// Adds a task through the editor and shows and selects it where the current view lists it.
void CMainView::NewTask()
{
    if (ChangesRefused())
        return;
    if (!m_dialogs.taskEditor)
        return;
    Planner& planner = m_context.planner;
    ViewState& view = planner.view;
    const qint32 selection = planner.store.CategorySelection();

    TaskRecord task;
    task.Date = view.DisplayDate();
    // With all categories shown, the new task starts in category 0.
    task.Category = selection == CalendarStore::kAllCategories ? 0 : selection;
    bool categoriesChanged = false;
    const bool ok = m_dialogs.taskEditor(task, -1, categoriesChanged, this);
    // The editor can change categories even when cancelled, so the refresh comes before the result
    // is checked.
    if (categoriesChanged)
        Refresh();
    if (!ok)
        return;

    const int added = planner.store.AddTask(task, true);
    // Cleared before the add is checked, so a failed add leaves no stale selection.
    view.SelectedTask = -1;
    if (added < 0)
        return;
    m_surface->update();
    const auto selectNew = [&] {
        view.SelectedTask = added;
        m_tree->SelectByData(added);
        m_tree->MakeCaretVisible();
    };

    const int mode = view.ViewMode;
    if (IsDatedMode(mode)) {
        // A day outside the shown days is navigated to. That rebuilds the tree with the new task,
        // so no row is inserted here.
        if (!OnSelectedDays(task.Date)) {
            NavigateTo(task.Date, NavigateCode::ToDate);
            selectNew();
            return;
        }
    } else if (mode == ViewState::List) {
        // A task outside the list range is added but neither shown nor selected.
        if (!InListRange(task.Date))
            return;
    } else if (task.Date != kNoDate) {
        return; // the No Date view does not list a dated task
    }
    // The row is inserted in place. If the tree does not take it, the task stays unselected.
    if (m_tree->InsertTaskRow(added))
        selectNew();
}

void CMainView::EditTask(int index)
{
    if (ChangesRefused())
        return;
    Planner& planner = m_context.planner;
    TaskRecord copy;
    if (!m_dialogs.taskEditor || !planner.store.CopyTask(index, copy))
        return;
    bool categoriesChanged = false;
    if (!m_dialogs.taskEditor(copy, index, categoriesChanged, this)) {
        if (categoriesChanged)
            Refresh();
        m_tree->setFocus();
        return;
    }
    // The index is restored so UpdateTask writes the slot the editor was opened on.
    copy.Index = index;
    planner.store.UpdateTask(copy);
    if (categoriesChanged) {
        Refresh();
    } else {
        m_tree->Rebuild(false);
        m_surface->update();
    }
    // Reselects after the rebuild. SelectedTask is not changed here, so it is the task selected
    // before the edit.
    m_tree->SelectByData(planner.view.SelectedTask);
}

void CMainView::DailyNote()
{
    if (ChangesRefused())
        return;
    Planner& planner = m_context.planner;
    const PackedDate date = planner.view.DisplayDate();
    if (!m_dialogs.dayNote || date == kNoDate)
        return;
    DayMark mark;
    planner.store.GetDayMark(date, mark);
    mark.Date = date;
    // The dialog may change the mark, so the date is stamped again before saving. The surface
    // repaints even when the dialog is cancelled.
    if (m_dialogs.dayNote(date, mark, this)) {
        mark.Date = date;
        planner.store.SetDayMark(mark);
    }
    m_surface->update();
    update();
}

void CMainView::Reschedule(qint32 category, PackedDate from)
{
    if (ChangesRefused())
        return;
    if (!m_dialogs.reschedule)
        return;
    PackedDate to = from;
    // The dialog may change the source day, the target day and the category. The tree is rebuilt
    // only when the store reports that something moved.
    if (!m_dialogs.reschedule(from, to, category, this))
        return;
    if (m_context.planner.store.RescheduleDay(from, to, category)) {
        m_tree->Rebuild(false);
        m_surface->update();
    }
}

void CMainView::SelectDate()
{
    if (!m_dialogs.selectDate)
        return;
    PackedDate date = m_context.planner.view.DisplayDate();
    // A picker that ends with no day would mean the undated tasks; only a
    // day is a choice here.
    if (m_dialogs.selectDate(date, this) && date != kNoDate)
        NavigateTo(StripFlags(date), NavigateCode::ToDate);
}

void CMainView::EditCategories()
{
    if (!m_dialogs.categoryEditor)
        return;
    CalendarStore& store = m_context.planner.store;
    // The dialog edits a copy; the store's categories are replaced only on OK.
    CategoryList edited = store.Categories();
    if (!m_dialogs.categoryEditor(edited, this))
        return;
    store.ReplaceCategories(edited);
    Refresh();
    m_title->RefreshCategory();
}

void CMainView::EditHolidays()
{
    if (!m_dialogs.holidayEditor)
        return;
    m_dialogs.holidayEditor(this);
    m_surface->update();
}

void CMainView::Filter()
{
    // A cancelled or missing filter dialog changes nothing.
    if (!m_dialogs.filter || !m_dialogs.filter(this))
        return;
    m_title->RefreshCategory();
    m_tree->Rebuild(true);
    m_surface->update();
    m_tree->ClearSelection();
    m_context.planner.view.SelectedTask = -1;
    update();
}

void CMainView::Search()
{
    if (m_dialogs.search && m_dialogs.search(this))
        Refresh();
}

void CMainView::Preferences()
{
    if (!m_dialogs.preferences)
        return;
    bool completedDeleted = false;
    if (m_dialogs.preferences(completedDeleted, this)) {
        ApplyPreferences();
    } else if (completedDeleted) {
        // The deleted tasks leave the tree and the calendar even when the
        // preferences were cancelled.
        m_tree->ClearSelection();
        m_context.planner.view.SelectedTask = -1;
        Refresh();
    }
}

// Saves the settings and applies them to every child.
void CMainView::ApplyPreferences()
{
    Planner& planner = m_context.planner;
    WaitCursor wait(planner.prompts);
    // A settings file that cannot be written is reported.
    m_workflow.SaveSettings();
    // The fonts are built before the title, tree and tabs take them, and the layout, which reads
    // the font heights, comes after.
    m_context.fonts.Build(planner.settings.Fonts());
    m_title->ApplyFonts();
    m_tree->ApplySettings();
    m_tabs->Fill(m_context.fonts.Ctrl());
    m_surface->ApplySettings();
    m_tree->SetupColumns(width(), false);
    LayoutChildren();
    m_surface->update();
    m_tree->ClearSelection();
    planner.view.SelectedTask = -1;
    update();
    m_tree->Rebuild(true);
}

// ---- CSV files and the shared task list

void CMainView::ShowNotice(TextId text, TextId caption, UserPrompts::Icon icon, const QString& argument)
{
    QString message = GetText(text);
    if (!argument.isNull())
        message = message.arg(argument);
    m_context.planner.prompts.ShowMessage(message, GetText(caption), UserPrompts::OkOnly, icon);
}

QString CMainView::CsvFolder() const
{
    const QString& dataDir = m_context.planner.settings.DataDir();
    if (!dataDir.isEmpty())
        return dataDir;
    // The program's own folder is a hidden data folder here; CSV files are
    // the user's documents.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void CMainView::ImportCsvFile()
{
    Planner& planner = m_context.planner;
    QString path;
    if (!planner.prompts.PickFile(UserPrompts::FileKind::Csv, false, CsvFolder(), QString(), path))
        return;
    CsvImportResult result;
    {
        // The scope ends the wait cursor before any message box appears.
        WaitCursor wait(planner.prompts);
        result = ImportCsv(CsvColumns{}, path, planner.store);
    }
    // A non-zero ErrorText is a text id for the failure; no count is reported then.
    if (result.ErrorText != 0) {
        ShowNotice(TextId(result.ErrorText), TextId::Error, UserPrompts::Error);
        return;
    }
    ShowNotice(TextId::TasksImported, TextId::ImportCsv, UserPrompts::Information, QString::number(result.Count));
    if (result.Count > 0) {
        m_tree->Rebuild(false);
        m_surface->update();
    }
}

void CMainView::ExportCsvFile()
{
    Planner& planner = m_context.planner;
    QString path;
    // Proposes the data file's name with a csv suffix: plan.dat gives plan.csv.
    const QString name = QFileInfo(FileWorkflow::NamePart(m_workflow.DataFilePath())).completeBaseName() +
                         QStringLiteral(".csv");
    if (!planner.prompts.PickFile(UserPrompts::FileKind::Csv, true, CsvFolder(), name, path))
        return;
    // An existing file is overwritten only after an explicit Yes.
    if (QFileInfo::exists(path) &&
        planner.prompts.ShowMessage(GetText(TextId::ReplaceFileQuestion), GetText(TextId::ExportCsv), UserPrompts::YesNo,
                                    UserPrompts::Warning) != UserPrompts::Yes)
        return;
    bool exported;
    {
        WaitCursor wait(planner.prompts);
        exported = ExportCsv(path, planner.store);
    }
    ShowNotice(exported ? TextId::ExportDone : TextId::ExportFailed, TextId::ExportCsv, UserPrompts::Information);
}

void CMainView::ImportTaskList()
{
    Planner& planner = m_context.planner;
    int count;
    {
        WaitCursor wait(planner.prompts);
        // Reads tasks from the device task folder in the settings; the count reports how many were
        // added.
        count = ImportDeviceTasks(planner.store, planner.settings.DeviceTaskDir());
    }
    ShowNotice(TextId::TasksImported, TextId::ImportTaskList, UserPrompts::Information, QString::number(count));
    // The tree and calendar are rebuilt only when something arrived.
    if (count > 0) {
        m_tree->Rebuild(false);
        m_surface->update();
    }
}

void CMainView::ExportTaskList()
{
    Planner& planner = m_context.planner;
    int count;
    {
        WaitCursor wait(planner.prompts);
        // The count shown is what ExportDeviceTasks returns; nothing in the view changes.
        count = ExportDeviceTasks(planner.store, planner.settings.DeviceTaskDir());
    }
    ShowNotice(TextId::TasksExported, TextId::ExportTaskList, UserPrompts::Information, QString::number(count));
}
