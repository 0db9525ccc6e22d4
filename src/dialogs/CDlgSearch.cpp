/*
 * Runs a text search over the calendar store in a worker and lists each match as it arrives. Start
 * checks the text and the date range, clears the list, switches the buttons into the searching
 * state and hands the criteria to m_worker. The worker's MatchFound appends rows, and Stopped or
 * Finished switch the buttons back and report how the search ended. Editing a listed task goes
 * through EditResult, which stops the worker before it calls the caller's editor. Stored edits and
 * category changes set the flag that Run returns, and the dialog will not close while a search is
 * running.
 */
#include "dialogs/CDlgSearch.h"

#include "controls/CBtnCate.h"
#include "controls/CBtnDateRange.h"
#include "controls/CEditClr.h"
#include "controls/COwnerButton.h"
#include "dialogs/DialogControls.h"
#include "dialogs/DialogRunner.h"
#include "model/CalendarStore.h"
#include "model/LanguageModule.h"
#include "platform/gui/ScreenClass.h"
#include "storage/Settings.h"
#include "storage/UserPrompts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>

#include <algorithm>

namespace {

// Used for the window title, the banner and the title of the information notices.
const QString kCaption = QStringLiteral("Search");

// The list's margin from the dialog's edges.
int ListMargin(bool large)
{
    return large ? 4 : 2;
}

// A start no later than the end, or either end open.
bool IsValidRange(PackedDate start, PackedDate end)
{
    // The dates are compared with their flags stripped. An open end on either side always counts
    // as valid.
    return start == kNoDate || end == kNoDate || StripFlags(start) <= StripFlags(end);
}

// A skin button with the template's text; its mnemonic presses it.
COwnerButton* MakeSkinButton(const QString& text, int controlId, QWidget* dialog)
{
    auto* button = new COwnerButton(controlId, dialog);
    QString shown = text;
    // The button shows "Start" for "Star&t". The shortcut is built from the original text, so
    // Alt+T presses the button.
    button->SetText(shown.remove(u'&'));
    auto* shortcut = new QShortcut(QKeySequence::mnemonic(text), dialog);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        // A disabled button ignores its shortcut, so Alt+T does nothing while a search runs.
        if (button->isEnabled())
            emit button->Clicked(button->ControlId());
    });
    return button;
}

} // namespace

CDlgSearch::CDlgSearch(ViewContext& context, CTodoListCtrl::TaskEditor editor, QWidget* parent)
    : CDlgBase(context, Buttons::OkOnly, parent), m_editor(std::move(editor))
{
    setObjectName(QStringLiteral("CDlgSearch"));
    setWindowTitle(kCaption);
    SetBanner(kCaption);
    Planner& planner = context.planner;

    m_text = new CEditClr(kTextId, planner.settings, CEditClr::Kind::SingleLine, this);
    m_label = MakeLabel(QStringLiteral("&Search for:"), kLabelId, m_text, this);
    m_start = MakeSkinButton(QStringLiteral("Star&t"), kStartId, this);
    m_stop = MakeSkinButton(QStringLiteral("Sto&p"), kStopId, this);
    m_range = new CBtnDateRange(kRangeId, planner.settings, this);
    // Both ends start open, so a search is not limited by date until the user picks a range.
    m_range->SetRange(kNoDate, kNoDate);
    m_category = new CBtnCate(kCategoryId, planner.store, true, this);
    m_category->SetCategory(CalendarStore::kAllCategories);

    m_list = new CTodoListCtrl(context, kListId, this);
    const FontSettings& fonts = planner.settings.Fonts();
    m_list->SetListFont(fonts.FontNameCtrl, fonts.FontHCtrl, fonts.FontCtrlBold);
    const bool large = ScreenClass::IsLarge();
    // The widths come from the size hint, because the list has not been laid out yet. With a
    // client width of 300, the columns get 198, 45 and 45 pixels.
    const int client = LayoutSizeHint(large).width() - 2 * ListMargin(large) - 2 * m_list->frameWidth();
    m_list->SetupColumns(kListName.toString(),
                         {GetText(TextId::ColumnTitle), GetText(TextId::ColumnCategory), GetText(TextId::ColumnDate)},
                         {client * 66 / 100, client * 15 / 100, client * 15 / 100});
    // Without a caller's editor the list gets none. When there is one, it is wrapped so that the
    // search stops before any task is edited.
    if (m_editor) {
        m_list->SetTaskEditor([this](TaskRecord& task, int index, bool& categoriesChanged, QWidget* owner) {
            return EditResult(task, index, categoriesChanged, owner);
        });
    }

    // Queued, so Start and Stop run from the event loop after the button's click has returned.
    connect(m_start, &COwnerButton::Clicked, this, &CDlgSearch::Start, Qt::QueuedConnection);
    connect(m_stop, &COwnerButton::Clicked, this, &CDlgSearch::Stop, Qt::QueuedConnection);
    connect(m_list, &CTodoListCtrl::TaskEdited, this, &CDlgSearch::OnTaskEdited);
    // The button's category editor changed the store's categories.
    connect(m_category, &CBtnCate::CategoryListEdited, this, [this] { m_dataChanged = true; },
            Qt::QueuedConnection);
    connect(&m_worker, &SearchWorker::MatchFound, this, &CDlgSearch::OnMatch);
    connect(&m_worker, &SearchWorker::Stopped, this, [this] { OnSearchEnded(false); });
    connect(&m_worker, &SearchWorker::Finished, this, [this] { OnSearchEnded(true); });

    setTabOrder(m_text, m_start);
    setTabOrder(m_start, m_stop);
    setTabOrder(m_stop, m_range);
    setTabOrder(m_range, m_category);
    setTabOrder(m_category, m_list);
    // Start enabled, Stop disabled.
    ShowSearching(false);
    RaiseInputPanel();
    m_text->setFocus();
}

CDlgSearch::~CDlgSearch() = default;

bool CDlgSearch::Run(ViewContext& context, CTodoListCtrl::TaskEditor editor, QWidget* parent)
{
    CDlgSearch dialog(context, std::move(editor), parent);
    DialogRunner::Run(dialog);
    // Only whether the store's data changed reaches the caller, whichever way the dialog closed.
    return dialog.DataChanged();
}

void CDlgSearch::ShowNotice(const QString& text, bool information)
{
    // Information notices carry the caption as their title; warnings carry no title.
    Context().planner.prompts.ShowMessage(text, information ? kCaption : QString(), UserPrompts::OkOnly,
                                          information ? UserPrompts::Information : UserPrompts::Warning);
}

void CDlgSearch::ShowSearching(bool searching)
{
    m_start->setEnabled(!searching);
    m_stop->setEnabled(searching);
    // Its category editor would change the store under the worker.
    m_category->setEnabled(!searching);
}

void CDlgSearch::Start()
{
    if (Searching())
        return;
    // Disabled before the checks, and enabled again on each early return that does not start a
    // search.
    m_start->setEnabled(false);
    SearchCriteria criteria;
    // The text is lowercased before it goes into the criteria.
    criteria.Text = m_text->Text().toLower();
    if (criteria.Text.isEmpty()) {
        ShowNotice(GetText(TextId::EnterSearchText), false);
        m_start->setEnabled(true);
        m_text->setFocus();
        return;
    }
    if (!IsValidRange(m_range->Start(), m_range->End())) {
        ShowNotice(GetText(TextId::InvalidDateRange), false);
        m_start->setEnabled(true);
        return;
    }
    criteria.Category = m_category->Category();
    criteria.Start = m_range->Start();
    criteria.End = m_range->End();
    // Undated tasks are included or left out as the agenda settings say.
    criteria.IncludeNoDate = Context().planner.settings.AgendaNoDate();
    // Rows from the previous search go before the new one starts.
    m_list->DeleteAllRows();
    ShowSearching(true);
    m_worker.Start(Context().planner.store, criteria);
}

void CDlgSearch::Stop()
{
    m_worker.Stop();
}

void CDlgSearch::OnMatch(int task)
{
    m_list->AppendRow(task);
}

void CDlgSearch::OnSearchEnded(bool finished)
{
    ShowSearching(false);
    ShowNotice(GetText(finished ? TextId::SearchFinished : TextId::SearchStopped), true);
}

bool CDlgSearch::EditResult(TaskRecord& task, int index, bool& categoriesChanged, QWidget* parent)
{
    // The editor may store the task and change the categories: the worker
    // must be gone first. The rows found so far stay.
    if (m_worker.StopAndWait())
        ShowSearching(false);
    return m_editor(task, index, categoriesChanged, parent);
}

// An edit that neither stored the task nor changed the categories leaves the flag as it was.
void CDlgSearch::OnTaskEdited(int, bool stored, bool categoriesChanged)
{
    if (stored || categoriesChanged)
        m_dataChanged = true;
}

bool CDlgSearch::MayClose()
{
    if (!Searching())
        return true;
    // Closing is refused while the worker runs; the user must press Stop or wait for it to finish.
    ShowNotice(GetText(TextId::SearchRunning), false);
    return false;
}

void CDlgSearch::OnOk()
{
    if (!MayClose())
        return;
    // Column widths are saved under the same name the columns were set up with, on OK as well as
    // on Cancel.
    m_list->SaveColumns(kListName.toString());
    CDlgBase::OnOk();
}

void CDlgSearch::OnCancel()
{
    if (!MayClose())
        return;
    m_list->SaveColumns(kListName.toString());
    CDlgBase::OnCancel();
}

void CDlgSearch::keyPressEvent(QKeyEvent* event)
{
    // Enter in the text field starts a search, and Escape anywhere else returns to the text. Every
    // other key goes to the base class, which is why that branch returns before the event is
    // accepted.
    if (IsPlainEnter(*event) && focusWidget() == m_text) {
        Start();
    } else if (IsPlainEscape(*event) && focusWidget() != m_text) {
        m_text->setFocus();
    } else {
        CDlgBase::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CDlgSearch::LayoutControls(const QSize& size, bool large)
{
    const int w = size.width();
    const int h = size.height();
    const int margin = large ? 4 : 2;
    const int rowHeight = large ? 40 : 20;
    const int top = large ? 48 : 24;
    const int gap = large ? 4 : 2;
    const int buttonMargin = large ? 8 : 6;

    const int labelWidth = TextWidth(*m_label, m_label->text()) + gap;
    const int startWidth = TextWidth(*m_start, m_start->Text()) + 2 * buttonMargin;
    const int stopWidth = TextWidth(*m_stop, m_stop->Text()) + 2 * buttonMargin;
    // Stop sits at the right edge and Start to its left; the text field takes what is left between
    // the label and Start.
    const QRect stop(w - margin - stopWidth, top, stopWidth, rowHeight);
    const QRect start(stop.left() - gap - startWidth, top, startWidth, rowHeight);
    const int fieldLeft = margin + labelWidth + gap;
    const int fieldWidth = start.left() - gap - fieldLeft;
    const QRect range = large ? QRect(4, 92, 308, 40) : QRect(2, 46, 156, 20);
    const int categoryLeft = range.right() + 1 + gap;
    const int minimumField = 6 * m_text->fontMetrics().averageCharWidth();
    const int minimumCategory = large ? 120 : 60;

    int listTop = large ? 136 : 68;
    // The fixed places need room for six average characters in the text field and a minimum width
    // for the category button. On a small screen the category starts at 157 + 1 + 2 = 160, so it
    // needs w - 2 - 160 >= 60, that is a width of at least 222.
    if (fieldWidth >= minimumField && w - margin - categoryLeft >= minimumCategory) {
        m_label->setGeometry(margin, large ? 52 : 26, labelWidth, rowHeight - gap);
        m_text->setGeometry(fieldLeft, top, fieldWidth, rowHeight);
        m_start->setGeometry(start);
        m_stop->setGeometry(stop);
        m_range->setGeometry(range);
        m_category->setGeometry(categoryLeft, range.top(), w - margin - categoryLeft, rowHeight);
    } else {
        // Too narrow for the fixed places: the text takes the first line,
        // the buttons share the next ones.
        m_label->setGeometry(margin, top, labelWidth, rowHeight);
        m_text->setGeometry(fieldLeft, top, std::max(0, w - margin - fieldLeft), rowHeight);
        const int half = std::max(0, (w - 2 * margin - gap) / 2);
        int y = FlowControls({{m_start, startWidth}, {m_stop, stopWidth}}, margin, w - margin,
                             top + rowHeight + gap, rowHeight, gap);
        // Each call begins where the row before ended; the y it gives back becomes where the list
        // starts.
        y = FlowControls({{m_range, half}, {m_category, half}}, margin, w - margin, y + gap, rowHeight, gap);
        listTop = y + gap;
    }
    const int listMargin = ListMargin(large);
    // The list fills the rest of the dialog with a 2-pixel margin at the bottom, clamped so it
    // never gets a negative size.
    m_list->setGeometry(listMargin, listTop, std::max(0, w - 2 * listMargin), std::max(0, h - listTop - 2));
}
