#include "dialogs/CDlgItem.h"

#include "controls/CBtnCate.h"
#include "controls/CBtnDate.h"
#include "controls/CBtnIcon.h"
#include "controls/CEditClr.h"
#include "controls/CImageStateBtn.h"
#include "controls/CPrioBtn.h"
#include "controls/CWndPopup.h"
#include "controls/CTabEditClr.h"
#include "dialogs/DialogControls.h"
#include "model/CalendarStore.h"
#include "model/DateFormat.h"
#include "model/LanguageModule.h"
#include "model/ViewState.h"
#include "platform/gui/Images.h"
#include "platform/gui/ScreenClass.h"
#include "storage/Settings.h"
#include "storage/UserPrompts.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

// A new task in the List view starts inside the listed range: on its first
// day, or on its last when only the end is set (an open start would make it
// an undated task, which the list may not show).
PackedDate StartInListRange(PackedDate date, const Settings& settings)
{
    const PackedDate start = settings.AgendaStartDate();
    const PackedDate end = settings.AgendaEndDate();
    const bool afterStart = start == kNoDate || (date != kNoDate && !IsBefore(date, start));
    const bool beforeEnd = end == kNoDate || (date != kNoDate && !IsBefore(end, date));
    if (afterStart && beforeEnd)
        return date;
    return start != kNoDate ? start : end;
}

// A stored value the field shows the same way stays as it was stored: a
// completion word of -1, a priority of 5.
qint32 KeepSign(qint32 stored, qint32 shown)
{
    const auto sign = [](qint32 value) { return (value > 0) - (value < 0); };
    return sign(stored) == sign(shown) ? stored : shown;
}

} // namespace

CDlgItem::CDlgItem(ViewContext& context, TaskRecord& task, QWidget* parent)
    : CDlgBase(context, Buttons::OkCancel, parent), m_task(task)
{
    setObjectName(QStringLiteral("CDlgItem"));
    setWindowTitle(QStringLiteral("Task"));
    Planner& planner = context.planner;
    const bool large = ScreenClass::IsLarge();

    if (task.Index == -1 && planner.view.ViewMode == ViewState::List)
        task.Date = StartInListRange(task.Date, planner.settings);

    m_complete = new CImageStateBtn(kCompleteId, this);
    m_complete->SetToggle(true);
    m_complete->SetImages(Images::Glyph(Images::GlyphUnchecked, large), Images::Glyph(Images::GlyphChecked, large));

    m_title = new CEditClr(kTitleId, planner.settings, CEditClr::Kind::MultiLine, this);
    m_title->setFont(context.fonts.Task(kPriorityNormal, false));
    m_title->setPlaceholderText(GetText(TextId::ColumnTitle));
    // Three lines must fit in the height the layout gives them.
    m_title->document()->setDocumentMargin(2);

    m_priority = new CPrioBtn(kPriorityId, this);
    m_date = new CBtnDate(kDateId, false, this);
    m_icon = new CBtnIcon(kIconId, this);
    m_category = new CBtnCate(kCategoryId, planner.store, false, this);

    m_note = new CTabEditClr(kNoteId, planner.settings, this);
    m_note->setFont(context.fonts.Note());
    m_note->SetWordWrap(planner.settings.WordWrap());
    m_note->setPlaceholderText(GetText(TextId::Note));

    m_priorityLabel = MakeLabel(QStringLiteral("&Priority:"), kPriorityLabelId, m_priority, this);
    m_dateLabel = MakeLabel(QStringLiteral("&Date:"), kDateLabelId, m_date, this);
    m_iconLabel = MakeLabel(QStringLiteral("&Icon:"), kIconLabelId, m_icon, this);
    m_categoryLabel = MakeLabel(QStringLiteral("Cat&egory:"), kCategoryLabelId, m_category, this);
    // Without room of their own: they are there for their keys.
    m_mnemonics = {MakeLabel(QStringLiteral("(&Title)"), kTitleMnemonicId, m_title, this),
                   MakeLabel(QStringLiteral("(Co&mplete)"), kCompleteMnemonicId, m_complete, this),
                   MakeLabel(QStringLiteral("(&Note)"), kNoteMnemonicId, m_note, this)};
    for (QLabel* label : m_mnemonics)
        label->setGeometry(0, 0, 0, 0);
    // The fields without a label of their own are named by what they hold,
    // not by their hidden labels' brackets.
    m_title->setAccessibleName(GetText(TextId::ColumnTitle));
    m_complete->setAccessibleName(GetText(TextId::Completed));
    m_note->setAccessibleName(GetText(TextId::Note));

    setTabOrder(m_complete, m_title);
    setTabOrder(m_title, m_priority);
    setTabOrder(m_priority, m_date);
    setTabOrder(m_date, m_icon);
    setTabOrder(m_icon, m_category);
    setTabOrder(m_category, m_note);

    SetBanner(GetText(task.Index == -1 ? TextId::NewTask : TextId::EditTask));

    m_title->SetText(task.Title);
    m_note->SetText(task.Note);
    m_complete->SetChecked(task.Completed != 0);
    m_priority->SetPriority(task.Priority);
    m_category->SetCategory(task.Category);
    m_icon->SetIcon(int(task.Icon));
    m_date->SetDate(task.Date);

    connect(m_title, &QPlainTextEdit::textChanged, this, &CDlgItem::OnTitleChanged);
    // 0x414, posted: the button's own editor changed the category list.
    connect(m_category, &CBtnCate::CategoryListEdited, this, [this] { m_modified = true; }, Qt::QueuedConnection);

    RaiseInputPanel();
    m_title->setFocus();
    m_title->moveCursor(QTextCursor::End);
}

TaskRecord CDlgItem::CurrentValues() const
{
    TaskRecord values = m_task;
    values.Title = m_title->Text();
    values.Completed = m_complete->Checked() ? (m_task.Completed != 0 ? m_task.Completed : 1u) : 0u;
    values.Priority = KeepSign(m_task.Priority, m_priority->Priority());
    values.Category = m_category->Category();
    values.Icon = quint32(std::max(0, m_icon->Icon()));
    values.Date = m_date->Date();
    values.Note = m_note->Text();
    return values;
}

int CDlgItem::CountTitleLines() const
{
    return std::min(kMaxTitleLines, m_title->LineCount());
}

void CDlgItem::OnTitleChanged()
{
    const int lines = CountTitleLines();
    if (lines != m_titleLines)
        Relayout();
}

void CDlgItem::LayoutControls(const QSize& size, bool large)
{
    PlaceControls(size, large);
    // The title's width is set now, and with it how its text wraps; its
    // width does not depend on its lines, so a second pass settles it.
    const int lines = CountTitleLines();
    if (lines != m_titleLines) {
        m_titleLines = lines;
        PlaceControls(size, large);
    }
}

CDlgItem::LabelWidths CDlgItem::Labels() const
{
    const auto textWidth = [](const QLabel* label) { return TextWidth(*label, label->text()) + 4; };
    return {std::max(textWidth(m_priorityLabel), textWidth(m_iconLabel)), textWidth(m_dateLabel),
            textWidth(m_categoryLabel)};
}

QSize CDlgItem::LayoutMinimumSize(bool large) const
{
    // Room for a date with long names on the date and category buttons, a
    // title of three lines and two lines of the note.
    const auto [wl, d, c] = Labels();
    const int button = fontMetrics().horizontalAdvance(FormatDateShown(MakeDate(2024, 9, 25))) + (large ? 24 : 16);
    const int rowsRight = large ? 66 : 34;
    const int width = wl + std::max(d, c) + rowsRight + button;
    const int note = 2 * m_note->fontMetrics().lineSpacing() + 2 * int(m_note->document()->documentMargin()) +
                     2 * m_note->frameWidth();
    const int t = Context().planner.settings.Fonts().FontHCtrl * kMaxTitleLines;
    const int height = large ? t + 160 + note + 4 : t + 80 + note + 2;
    return {width, height};
}

void CDlgItem::PlaceControls(const QSize& size, bool large)
{
    const int w = size.width();
    const int h = size.height();
    const int t = Context().planner.settings.Fonts().FontHCtrl * m_titleLines;
    const auto [wl, d, c] = Labels();
    const auto place = [](QWidget* widget, int x, int y, int width, int height) {
        widget->setGeometry(x, y, std::max(0, width), std::max(0, height));
    };

    if (large) {
        place(m_complete, 4, 52, 26, 26);
        place(m_title, 34, 48, w - 38, t + 20);
        place(m_priorityLabel, 4, t + 76, wl, 36);
        place(m_priority, wl + 6, t + 72, 36, 40);
        place(m_dateLabel, wl + 60, t + 76, d, 36);
        place(m_date, wl + d + 62, t + 72, w - wl - d - 66, 40);
        place(m_iconLabel, 4, t + 120, wl, 36);
        place(m_icon, wl + 6, t + 116, 36, 40);
        place(m_categoryLabel, wl + 60, t + 120, c, 36);
        place(m_category, wl + c + 62, t + 116, w - wl - c - 66, 40);
        place(m_note, 4, t + 160, w - 8, h - (t + 160) - 4);
    } else {
        place(m_complete, 2, 26, 18, 18);
        place(m_title, 22, 24, w - 24, t + 10);
        place(m_priorityLabel, 2, t + 38, wl, 18);
        place(m_priority, wl + 3, t + 36, 18, 20);
        place(m_dateLabel, wl + 30, t + 38, d, 18);
        place(m_date, wl + d + 32, t + 36, w - wl - d - 34, 20);
        place(m_iconLabel, 2, t + 60, wl, 18);
        place(m_icon, wl + 3, t + 58, 18, 20);
        place(m_categoryLabel, wl + 30, t + 60, c, 18);
        place(m_category, wl + c + 32, t + 58, w - wl - c - 34, 20);
        place(m_note, 2, t + 80, w - 4, h - (t + 80) - 2);
    }
}

void CDlgItem::OnOk()
{
    if (m_title->Text().isEmpty()) {
        Context().planner.prompts.ShowMessage(GetText(TextId::EnterTaskTitle), QString(), UserPrompts::OkOnly,
                                              UserPrompts::NoIcon);
        m_title->setFocus();
        return;
    }
    m_task = CurrentValues();
    CDlgBase::OnOk();
}

void CDlgItem::OnCancel()
{
    // A cleared title throws the task away anyway; otherwise changes are
    // only dropped when the user agrees.
    if (!m_title->Text().isEmpty() && !CurrentValues().Equals(m_task) &&
        Context().planner.prompts.ShowMessage(GetText(TextId::DiscardChanges), QString(), UserPrompts::YesNo,
                                              UserPrompts::Question) != UserPrompts::Yes)
        return;
    CDlgBase::OnCancel();
}

void CDlgItem::keyPressEvent(QKeyEvent* event)
{
    if (IsPlainEscape(*event)) {
        // Escape first comes back to the title; from there it cancels.
        if (focusWidget() != m_title)
            m_title->setFocus(Qt::ShortcutFocusReason);
        else
            PressCancel();
        event->accept();
        return;
    }
    // The note keeps Enter for its lines; anywhere else it is OK.
    if (!PressOkOnEnter(*this, *event))
        CDlgBase::keyPressEvent(event);
}
