/*
 * Shows the task tree: TaskTreeShape fills a builder from the store, view state and settings, and
 * the model is reset from it. Group rows carry item values flagged as date or category groups, and
 * task rows carry the store index. paintEvent fixes one row layout per paint, and drawRow
 * dispatches to the group or task painter. A press moves the caret and shows feedback, a release
 * on the caret row runs the zone under it, and a long press opens menus. The Set and Apply methods
 * change the store and then call Replace to move, drop or keep the row, keeping view.SelectedTask
 * in step with the caret. The menus mostly emit request signals rather than change the store.
 */
#include "lists/CTodoTreeCtrl.h"

#include "controls/CIconPopup.h"
#include "lists/TaskCellPaint.h"
#include "model/CalendarStore.h"
#include "model/DateFormat.h"
#include "model/LanguageModule.h"
#include "model/ViewState.h"
#include "platform/gui/ColorRef.h"
#include "platform/gui/Images.h"
#include "platform/gui/LongPress.h"
#include "platform/gui/MenuRunner.h"
#include "platform/gui/ScreenClass.h"
#include "storage/Settings.h"
#include "storage/UserPrompts.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include <algorithm>

namespace {

using Zone = TaskRowLayout::Zone;

constexpr int kRoot = TaskTreeModel::kRootNode;
// item & kCategoryBits clears the category-group flag and leaves the category number.
constexpr quint32 kCategoryBits = ~TaskTreeModel::kCategoryGroupBit;

// Fixed colours of the rows.
const QColor kGroupBackground(240, 240, 240);
// The selection frame colour while the tree lacks focus. With focus, the Highlight setting is
// used.
const QColor kUnfocusedSelection(176, 176, 192);

// The date menu's quick choices, in menu order.
struct DateChoice
{
    int id;
    TextId text;
    // A function called when the menu is built or chosen, so each choice counts from today at that
    // moment.
    PackedDate (*date)();
};

// Ids and texts for DateMenu and RunDateMenu. The array order is the menu order.
const DateChoice kDateChoices[] = {
    {CTodoTreeCtrl::kDateYesterday, TextId::Yesterday, [] { return PrevDay(Today()); }},
    {CTodoTreeCtrl::kDateToday, TextId::Today, [] { return Today(); }},
    {CTodoTreeCtrl::kDateTomorrow, TextId::Tomorrow, [] { return NextDay(Today()); }},
    {CTodoTreeCtrl::kDateSaturday, TextId::NextSaturday, NextSaturday},
    {CTodoTreeCtrl::kDateSunday, TextId::NextSunday, NextSunday},
    {CTodoTreeCtrl::kDateMonday, TextId::NextMonday, NextMonday},
};

// Priority items of a menu: ids 3, 4, 5 for high, normal, low, the task's
// own priority marked.
void AppendPriorityItems(MenuDesc& menu, qint32 priority)
{
    // Exactly one of the three items is marked: the class the task's priority falls into.
    const PriorityClass current = ClassOfPriority(priority);
    menu << MenuItemDesc::Item(GetText(TextId::HighPriority), CTodoTreeCtrl::kMenuHigh, current == PriorityClass::High)
         << MenuItemDesc::Item(GetText(TextId::NormalPriority), CTodoTreeCtrl::kMenuNormal, current == PriorityClass::Normal)
         << MenuItemDesc::Item(GetText(TextId::LowPriority), CTodoTreeCtrl::kMenuLow, current == PriorityClass::Low);
}

// The priority a priority item stands for; false for another id.
bool PriorityOfMenuId(int id, qint32& priority)
{
    // Maps the three item ids to fixed priority values. Other ids return false and leave priority
    // untouched.
    switch (id) {
    case CTodoTreeCtrl::kMenuHigh:
        priority = kPriorityHigh;
        return true;
    case CTodoTreeCtrl::kMenuNormal:
        priority = kPriorityNormal;
        return true;
    case CTodoTreeCtrl::kMenuLow:
        priority = kPriorityLow;
        return true;
    default:
        return false;
    }
}

} // namespace

CTodoTreeCtrl::CTodoTreeCtrl(ViewContext& context, QWidget* parent) : CColumnTreeCtrl(parent), m_context(context)
{
    setObjectName(QStringLiteral("todoTree"));
    setAccessibleName(QStringLiteral("Tasks"));
    // A long press on the viewport reports the hold point to OnContextGesture.
    m_longPress = new LongPress(viewport(), [this](const QPoint& point) { OnContextGesture(point); });
    // The model asks this tree for each row's read-out text.
    Model().SetRowDescriber([this](quint32 item) { return DescribeRow(item); });
    // Fonts are applied before any rows exist, so the row height is set from the start.
    ApplyFonts();
}

QString CTodoTreeCtrl::DescribeRow(quint32 item) const
{
    const CalendarStore& store = m_context.planner.store;
    // Clearing the flag leaves the packed date of a date group.
    if (TaskTreeModel::IsDateGroup(item))
        return FormatDateShown(PackedDate(item & ~TaskTreeModel::kDateGroupBit));
    if (TaskTreeModel::IsCategoryGroup(item)) {
        const CategoryRecord* category = store.Categories().Get(int(item & kCategoryBits));
        return category ? category->Name : QString();
    }
    const TaskRecord* task = store.GetTask(int(item));
    if (!task)
        return {};
    // The completion is the row's checked state; the rest is read out.
    QStringList parts{task->Title};
    if (const CategoryRecord* category = store.Categories().Get(task->Category))
        parts << category->Name;
    parts << (task->Date != kNoDate ? FormatDateShown(task->Date) : GetText(TextId::NoDate));
    // Only the sign counts here: above 0 is high, below 0 is low, 0 is normal.
    parts << GetText(task->Priority > 0 ? TextId::HighPriority
                                        : (task->Priority < 0 ? TextId::LowPriority : TextId::NormalPriority));
    if (task->Completed != 0)
        parts << GetText(TextId::Completed);
    return parts.join(QStringLiteral(", "));
}

CTodoTreeCtrl::~CTodoTreeCtrl() = default;

TaskTreeShape CTodoTreeCtrl::Shape() const
{
    // Built fresh on each call, so it reflects the current settings and view state.
    return TaskTreeShape(m_context.planner.store, m_context.planner.view, m_context.planner.settings);
}

TaskTreeShape::Code CTodoTreeCtrl::ShapeCode() const
{
    return TaskTreeShape::ShapeCode(m_context.planner.view, m_context.planner.settings);
}

void CTodoTreeCtrl::ApplyFonts()
{
    const Settings& settings = m_context.planner.settings;
    const FontSettings& fonts = settings.Fonts();
    const int glyph = Images::GlyphSize(ScreenClass::IsLarge());
    // The row font is the title face in bold; its height, with the tree's
    // line spacing added, fixes the row height.
    const QFont font = DisplayFonts::Make(fonts.FontNameTitle, std::max(glyph, fonts.FontHTitle + settings.TreeLineSpace()),
                                          true, false);
    // The glyph size is also the minimum row height, so a glyph always fits a row.
    SetTreeFont(font, glyph);
}

// ---- Filling

void CTodoTreeCtrl::Rebuild(bool clearSelection)
{
    ViewState& view = m_context.planner.view;
    bool filled = true;
    {
        // While frozen, CaretChanged stays silent, so view.SelectedTask is kept up to date by hand
        // below.
        FreezeScope freeze(*this);
        ClearCaret();
        // Press feedback and double-tap state refer to rows that are about to go.
        m_feedback = QRect();
        m_doubleTap = false;
        const TaskTreeShape shape = Shape();
        // A false result (an invalid date range) still resets the model with what was filled. The
        // warning waits until the scope ends.
        filled = shape.Fill(m_builder);
        Model().Reset(m_builder);
        ExpandAll(2);

        // The old selection is looked up by its task index unless clearing was asked for or none
        // was selected.
        const int node = clearSelection || view.SelectedTask < 0 ? -1 : FindByData(quint32(view.SelectedTask));
        if (node >= 0) {
            SetCaret(node);
        } else {
            ClearCaret();
            // A task that is no longer shown drops out of the view state as well.
            view.SelectedTask = -1;
        }
        // Lay the rows out now, so the first paint only paints.
        executeDelayedItemsLayout();
        // A restored caret is scrolled into view. Otherwise a scrollable tree goes back to the
        // top.
        if (node >= 0)
            MakeVisible(node, false);
        else if (HasVerticalScrollBar())
            scrollToTop();
        // Reported after layout, so the scroll bar range is current.
        ReportScrollBarState();
    }
    // The prompt comes after the freeze ends, so the tree under it is painted.
    if (!filled)
        m_context.planner.prompts.ShowMessage(GetText(TextId::InvalidDateRange), QString(), UserPrompts::OkOnly,
                                              UserPrompts::Warning);
}

// ---- Caret

int CTodoTreeCtrl::TaskOfNode(int node) const
{
    // -1 for a dead node or a group row. A task row gives its store index.
    if (!Model().IsLiveNode(node))
        return -1;
    const quint32 item = Model().Data(node);
    return TaskTreeModel::IsGroup(item) ? -1 : int(item);
}

int CTodoTreeCtrl::CaretTask() const
{
    return TaskOfNode(CaretNode());
}

const TaskRecord* CTodoTreeCtrl::CaretRecord() const
{
    const int task = CaretTask();
    return task >= 0 ? m_context.planner.store.GetTask(task) : nullptr;
}

PackedDate CTodoTreeCtrl::CaretDate() const
{
    int node = CaretNode();
    if (node < 0)
        return kNoDate;
    const quint32 item = Model().Data(node);
    // A date group answers with its own date.
    if (TaskTreeModel::IsDateGroup(item))
        return item & kDateBits;
    // A category group answers with its first child's date. If that child is not a task, kNoDate
    // follows through TaskOfNode.
    if (TaskTreeModel::IsCategoryGroup(item))
        node = Model().ChildAt(node, 0);
    const int task = TaskOfNode(node);
    const TaskRecord* record = task >= 0 ? m_context.planner.store.GetTask(task) : nullptr;
    return record ? StripFlags(record->Date) : kNoDate;
}

// ---- Edits in place

void CTodoTreeCtrl::Replace(int task, bool move)
{
    ViewState& view = m_context.planner.view;
    const TaskTreeShape shape = Shape();
    // Frozen so that removal and insertion paint once and raise no CaretChanged.
    FreezeScope freeze(*this);
    const int node = FindByData(quint32(task));
    if (!shape.Shows(task)) {
        // Whether the row held the caret must be known before it is removed.
        const bool wasCaret = node >= 0 && node == CaretNode();
        RemoveWithEmptyAncestors(node);
        if (wasCaret || view.SelectedTask == task) {
            ClearCaret();
            view.SelectedTask = -1;
        }
    } else if (move || node < 0) {
        RemoveWithEmptyAncestors(node);
        const int inserted = shape.Insert(Model(), task);
        // The caret moves silently (the tree is frozen), so the view state
        // learns the selection here.
        SetCaret(inserted);
        view.SelectedTask = task;
        MakeVisible(inserted, true);
    }
    viewport()->update();
}

void CTodoTreeCtrl::ApplyCompletion(int task, bool complete)
{
    // With Sort Complete to End the store reorders and the row moves. Without it the row stays in
    // place.
    const bool sortComp = m_context.planner.settings.SortComp();
    m_context.planner.store.SetCompleted(task, complete ? 1u : 0u, sortComp);
    Replace(task, sortComp);
}

void CTodoTreeCtrl::ToggleTaskComplete(int task)
{
    // A calendar open read-only keeps its check marks.
    if (m_context.planner.readOnly)
        return;
    const TaskRecord* record = m_context.planner.store.GetTask(task);
    if (!record)
        return;
    // Flips completion. The calendar views are asked to repaint because they also show completion.
    ApplyCompletion(task, record->Completed == 0);
    emit CalendarRepaintRequested();
}

bool CTodoTreeCtrl::SetCaretTaskComplete(bool value)
{
    if (m_context.planner.readOnly)
        return false;
    const TaskRecord* record = CaretRecord();
    // A task already in the wanted state returns false and changes nothing.
    if (!record || (record->Completed != 0) == value)
        return false;
    const int task = CaretTask();
    ApplyCompletion(task, value);
    const int node = FindByData(quint32(task));
    // Updates the row's check mark and its ancestors. A newly completed task with an open sibling
    // makes their group Mixed.
    if (node >= 0)
        SetCheckSubtree(node, value);
    return true;
}

void CTodoTreeCtrl::SetTaskPriority(int task, int priority)
{
    const TaskRecord* record = m_context.planner.store.GetTask(task);
    // An unchanged priority does nothing. A change moves the row, since priority takes part in
    // ordering.
    if (!record || record->Priority == priority)
        return;
    m_context.planner.store.SetPriority(task, priority);
    Replace(task, true);
}

void CTodoTreeCtrl::SetTaskDate(int task, PackedDate date)
{
    Planner& planner = m_context.planner;
    // -1 means no task: the date only picks the selected day.
    if (task == -1) {
        // Only a real date becomes the selected day: the Month and Week
        // views always show one.
        if (StripFlags(date) != kNoDate)
            planner.view.SelectedDate = date;
        // The List view does not depend on the selected day, so it is not rebuilt.
        if (planner.view.ViewMode != ViewState::List)
            Rebuild(true);
        return;
    }
    const TaskRecord* record = planner.store.GetTask(task);
    // Flags are stripped before comparing, so the same day with other flags counts as no change.
    date = StripFlags(date);
    if (!record || StripFlags(record->Date) == date)
        return;
    planner.store.SetTaskDate(task, date);
    Replace(task, true);
}

void CTodoTreeCtrl::SetTaskCategory(int task, int category)
{
    const TaskRecord* record = m_context.planner.store.GetTask(task);
    if (!record || record->Category == category)
        return;
    m_context.planner.store.SetCategory(task, category);
    // The row moves only when rows are grouped by category, where a new category means another
    // group.
    Replace(task, Shape().GroupedByCategory());
}

bool CTodoTreeCtrl::InsertTaskRow(int task)
{
    // A dead task gives false. A task already in the tree gives true without a second row.
    if (!m_context.planner.store.IsLive(task))
        return false;
    if (FindByData(quint32(task)) >= 0)
        return true;
    const TaskTreeShape shape = Shape();
    if (!shape.Shows(task))
        return false;
    FreezeScope freeze(*this);
    const int node = shape.Insert(Model(), task);
    // The new row's parent is expanded so the row can be seen.
    const QModelIndex parent = Model().IndexOf(Model().Parent(node));
    if (parent.isValid())
        expand(parent);
    return node >= 0;
}

bool CTodoTreeCtrl::MoveCaretTask(int step)
{
    const int node = CaretNode();
    const int task = TaskOfNode(node);
    if (task < 0)
        return false;
    // The neighbour step rows away under the same parent, normally ±1. If it is not a task row,
    // TaskOfNode gives -1 and nothing moves.
    const int other = Model().ChildAt(Model().Parent(node), Model().Row(node) + step);
    const int otherTask = TaskOfNode(other);
    if (otherTask < 0)
        return false;
    CalendarStore& store = m_context.planner.store;
    const TaskRecord* a = store.GetTask(task);
    const TaskRecord* b = store.GetTask(otherTask);
    // Only tasks sharing date and priority may swap. Otherwise those two fields decide the order.
    if (!a || !b || StripFlags(a->Date) != StripFlags(b->Date) || a->Priority != b->Priority)
        return false;
    // With Sort Complete to End a rebuild keeps open and complete rows apart
    // whatever their order in the store: a move across that border would
    // only look undone at the next rebuild, so there is none.
    if (m_context.planner.settings.SortComp() && (a->Completed != 0) != (b->Completed != 0))
        return false;
    // The tree changes only after the store has agreed to the swap.
    if (!store.SwapInDay(task, otherTask))
        return false;
    FreezeScope freeze(*this);
    // The rows exchange item data instead of moving nodes, and the caret follows the moved task to
    // the other node.
    Model().SetData(node, quint32(otherTask));
    Model().SetData(other, quint32(task));
    SetCaret(other);
    MakeVisible(other, false);
    return true;
}

void CTodoTreeCtrl::ToggleItem(const QModelIndex& index)
{
    // A task row toggles its completion. A group row expands or collapses.
    const int task = TaskOfNode(Model().NodeOf(index));
    if (task >= 0)
        ToggleTaskComplete(task);
    else if (index.isValid())
        setExpanded(index, !isExpanded(index));
}

void CTodoTreeCtrl::OpenItem(const QModelIndex& index)
{
    // A task row asks for the editor. A group row expands or collapses.
    const int task = TaskOfNode(Model().NodeOf(index));
    if (task >= 0)
        emit EditTaskRequested(task);
    else if (index.isValid())
        setExpanded(index, !isExpanded(index));
}

// ---- Painting

TaskRowLayout CTodoTreeCtrl::RowLayout() const
{
    const Settings& settings = m_context.planner.settings;
    // The column widths come from the header, so the layout follows resized columns.
    return TaskRowLayout::Make(ScreenClass::IsLarge(), Shape().Grouped(), settings.ShowIcon(), settings.ShowCheckBox(),
                               ColumnWidth(0), ColumnWidth(1), ColumnWidth(2));
}

QColor CTodoTreeCtrl::SelectionColor() const
{
    return hasFocus() ? ColorFromRef(m_context.planner.settings.Highlight()) : kUnfocusedSelection;
}

void CTodoTreeCtrl::paintEvent(QPaintEvent* event)
{
    // Computed once per paint and kept for drawRow, which is const and runs once per row.
    m_paintLayout = RowLayout();
    CColumnTreeCtrl::paintEvent(event);
    if (m_feedback.isValid()) {
        // The press feedback inverts the pixels under its outline; the
        // next repaint takes it away.
        QPainter painter(viewport());
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_feedback.adjusted(0, 0, -1, -1));
        // Cleared so the feedback outline shows for a single paint only.
        m_feedback = QRect();
    }
}

void CTodoTreeCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Nothing is painted while the tree is frozen.
    if (IsFrozen())
        return;
    const int node = Model().NodeOf(index);
    // The row spans the whole viewport width, not option.rect, so the fills start at x 0.
    const QRect row(0, option.rect.y(), viewport()->width(), option.rect.height());
    painter->save();
    painter->fillRect(row, Qt::white);
    const quint32 item = Model().Data(node);
    if (TaskTreeModel::IsGroup(item))
        PaintGroupRow(*painter, row, node, item, m_paintLayout);
    else
        PaintTaskRow(*painter, row, int(item), m_paintLayout);
    painter->restore();
}

void CTodoTreeCtrl::PaintGroupRow(QPainter& painter, const QRect& row, int node, quint32 item,
                                  const TaskRowLayout& layout) const
{
    const bool dateGroup = TaskTreeModel::IsDateGroup(item);
    // Date and category groups fill to different right edges, as the layout gives them.
    const QRect fill(row.left(), row.top(), layout.GroupFillRight(dateGroup), row.height());
    painter.fillRect(fill, kGroupBackground);

    const QModelIndex index = Model().IndexOf(node);
    const QPixmap box = Images::Glyph(isExpanded(index) ? Images::GlyphExpanded : Images::GlyphCollapsed, layout.large);
    // The box is centred vertically. A 20-pixel row with a 16-pixel glyph draws it 2 pixels down.
    painter.drawPixmap(row.left() + 2, row.top() + (row.height() - box.height()) / 2, box);

    if (selectionModel()->isSelected(index))
        DrawTwoPixelFrame(painter, fill, SelectionColor());

    QString text;
    if (dateGroup) {
        text = FormatDateShown(item & kDateBits);
    } else {
        // The model's own text comes first, and the category name is the fallback.
        text = Model().Text(node);
        if (text.isEmpty()) {
            const CategoryRecord* category = m_context.planner.store.Categories().Get(int(item & kCategoryBits));
            text = category ? category->Name : QString();
        }
    }
    painter.setFont(m_context.fonts.Task(kPriorityNormal, false));
    painter.setPen(Qt::black);
    DrawCellText(painter, row.left() + layout.GroupTextLeft(), fill.right() + 1, row, text);
}

void CTodoTreeCtrl::PaintTaskRow(QPainter& painter, const QRect& row, int task, const TaskRowLayout& layout) const
{
    const Planner& planner = m_context.planner;
    const TaskRecord* record = planner.store.GetTask(task);
    if (!record)
        return;
    const Settings& settings = planner.settings;
    const bool complete = record->Completed != 0;
    const int indent = layout.indent;

    // The current-task colour covers the row from the indent to the right edge.
    if (IsCurrentTask(m_context, *record))
        painter.fillRect(QRect(indent, row.top(), std::max(0, row.right() + 1 - indent), row.height()),
                         ColorFromRef(settings.Current()));

    PaintTaskTitle(painter, m_context, *record, layout, row);
    DrawSeparatorLine(painter, layout.w0, row);

    const CategoryRecord* category = planner.store.Categories().Get(record->Category);
    const QColor textColor = TaskTextColor(settings, planner.store.Categories(), *record);
    painter.setFont(m_context.fonts.Task(kPriorityNormal, settings.ColorComp() && complete));
    painter.setPen(textColor);
    if (layout.w1 > 0) {
        DrawCellText(painter, layout.w0 + 2, layout.w0 + layout.w1 - 1, row, category ? category->Name : QString());
        DrawSeparatorLine(painter, layout.w0 + layout.w1, row);
        // The text colour is set again for the date column after the separator line.
        painter.setPen(textColor);
    }
    if (layout.w2 > 0) {
        const QString date = record->Date != kNoDate ? FormatDateShown(record->Date) : QString();
        DrawCellText(painter, layout.w0 + layout.w1 + 2, layout.ColumnsRight() - 1, row, date);
    }

    const int end = layout.ColumnsRight();
    // Selection here is view.SelectedTask, not the selection model. Other rows get grid lines, and
    // the selected row gets a two-pixel frame instead.
    if (task != planner.view.SelectedTask) {
        painter.setPen(kTaskListSeparator);
        painter.drawLine(indent, row.bottom(), end, row.bottom());
        painter.drawLine(indent, row.top(), indent, row.bottom());
        painter.drawLine(end, row.top(), end, row.bottom());
    } else {
        DrawTwoPixelFrame(painter, QRect(QPoint(indent, row.top()), QPoint(end, row.bottom())), SelectionColor());
    }
}

void CTodoTreeCtrl::focusInEvent(QFocusEvent* event)
{
    CColumnTreeCtrl::focusInEvent(event);
    // The selection colour depends on focus, so every row repaints.
    viewport()->update();
}

void CTodoTreeCtrl::focusOutEvent(QFocusEvent* event)
{
    CColumnTreeCtrl::focusOutEvent(event);
    viewport()->update();
}

// ---- Taps

CTodoTreeCtrl::Hit CTodoTreeCtrl::HitTest(const QPoint& point) const
{
    Hit hit;
    // Right of the columns lies no row.
    if (point.x() > TotalWidth() || point.x() < 0)
        return hit;
    // Sampling at x 0 finds the row whichever column was hit.
    const QModelIndex index = indexAt(QPoint(0, point.y()));
    if (!index.isValid())
        return hit;
    const TaskRowLayout layout = RowLayout();
    const QRect rect = visualRect(index);
    hit.node = Model().NodeOf(index);
    hit.row = QRect(0, rect.top(), viewport()->width(), rect.height());
    hit.group = TaskTreeModel::IsGroup(Model().Data(hit.node));
    if (hit.group) {
        // Groups and tasks have different zones. Only task rows test for the indent.
        hit.zone = layout.GroupZone(point.x());
    } else {
        hit.indent = layout.InIndent(point.x());
        hit.zone = layout.TaskZone(point.x());
    }
    return hit;
}

QString CTodoTreeCtrl::ToolTipAt(const QPoint& point) const
{
    // The note's first lines: enough to recognise it, the editor shows the rest.
    constexpr int kNoteLines = 5;
    const Hit hit = HitTest(point);
    if (hit.node < 0 || hit.group)
        return QString();
    const TaskRecord* task = m_context.planner.store.GetTask(int(Model().Data(hit.node)));
    if (!task)
        return QString();
    const TaskRowLayout layout = RowLayout();
    const TitlePlace place = PlaceTitle(*task, layout);
    // On the note mark: up to five trimmed lines, plus a line with an ellipsis when more exist. A
    // seven-line note shows five lines and the ellipsis.
    if (place.noteX >= 0 && point.x() >= place.noteX && point.x() < place.noteX + layout.noteWidth + 1) {
        QStringList lines = task->Note.split(u'\n');
        const bool more = lines.size() > kNoteLines;
        lines = lines.mid(0, kNoteLines);
        for (QString& line : lines)
            line = line.trimmed();
        return lines.join(u'\n') + (more ? QStringLiteral("\n\u2026") : QString());
    }
    // On the title, a tip only when the title had to be shortened to fit.
    if (point.x() >= place.left && point.x() < place.right) {
        const QFontMetrics metrics(m_context.fonts.Task(task->Priority, task->Completed != 0));
        if (FittedTitle(metrics, task->Title, place.right - place.left) != task->Title)
            return task->Title;
    }
    return QString();
}

bool CTodoTreeCtrl::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return CColumnTreeCtrl::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = ToolTipAt(help->pos());
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, viewport());
    // Returning true keeps the base view from showing its own tooltip.
    return true;
}

int CTodoTreeCtrl::OnMouse(QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& point)
{
    // Returns 0 for the event types handled here and 1 for any other.
    switch (type) {
    case QEvent::MouseButtonPress: {
        if (button != Qt::LeftButton && button != Qt::RightButton)
            return 0;
        // Each press resets the double tap. A press outside any row, or in the indent, clears the
        // caret.
        m_doubleTap = false;
        m_press = HitTest(point);
        if (m_press.node < 0 || m_press.indent) {
            ClearCaret();
            return 0;
        }
        // The press moves the caret, so the release on the same row finds it as the caret and runs
        // the zone.
        if (CaretNode() != m_press.node)
            SetCaret(m_press.node);
        setFocus(Qt::MouseFocusReason);
        if (m_press.zone != Zone::None) {
            // The outline is inverted at the next paint and removed by the paint after it.
            m_feedback = RowLayout().FeedbackRect(m_press.zone, m_press.row);
            viewport()->update(m_feedback);
        }
        return 0;
    }
    case QEvent::MouseButtonDblClick: {
        if (button != Qt::LeftButton)
            return 0;
        const Hit hit = HitTest(point);
        // A double tap on a group moves the caret there, and the flag makes the following release
        // toggle or edit.
        if (hit.node >= 0) {
            if (hit.group)
                SetCaret(hit.node);
            m_doubleTap = true;
        }
        return 0;
    }
    case QEvent::MouseButtonRelease:
        if (button == Qt::LeftButton)
            TapUp(HitTest(point), point);
        return 0;
    case QEvent::MouseMove:
        // Dragging does not move the caret.
        return 0;
    default:
        return 1;
    }
}

void CTodoTreeCtrl::TapUp(const Hit& hit, const QPoint& point)
{
    // A tap in the indent leaves the row unselected.
    if (hit.node < 0 || hit.indent)
        return;
    if (hit.group) {
        // A group expands or collapses on its box, or anywhere on it after a double tap.
        if (hit.zone == Zone::ExpandBox || m_doubleTap) {
            const QModelIndex index = Model().IndexOf(hit.node);
            setExpanded(index, !isExpanded(index));
        }
        viewport()->update();
        return;
    }
    // A release on a row other than the pressed caret row only selects that row.
    if (hit.node != CaretNode()) {
        SetCaret(hit.node);
        return;
    }
    const int task = TaskOfNode(hit.node);
    const QPoint global = viewport()->mapToGlobal(point);
    switch (hit.zone) {
    case Zone::Priority:
        RunPriorityMenu(task, global);
        break;
    case Zone::Icon:
        if (const TaskRecord* record = m_context.planner.store.GetTask(task))
            OpenIconPopup(global, record->Icon);
        break;
    case Zone::CheckBox:
        ToggleTaskComplete(task);
        break;
    case Zone::Category:
        RunCategoryMenu(task, global);
        break;
    case Zone::Date:
        RunDateMenu(task, global);
        break;
    // The title area edits only on a double tap.
    default:
        if (m_doubleTap)
            emit EditTaskRequested(task);
        viewport()->update();
        break;
    }
}

void CTodoTreeCtrl::OnContextGesture(const QPoint& point)
{
    const Hit hit = HitTest(point);
    // Only the caret row reacts, and the press that began the hold has already made it the caret.
    if (hit.node < 0 || hit.indent || hit.node != CaretNode())
        return;
    if (hit.zone != Zone::None) {
        // A pen held on a zone still acts on it when lifted; the hold takes
        // that release, so the zone acts now.
        if (m_longPress->Fired())
            TapUp(hit, point);
        return;
    }
    const QPoint global = viewport()->mapToGlobal(point);
    if (hit.group)
        RunGroupMenu(hit.node, global);
    else
        RunTaskMenu(TaskOfNode(hit.node), global);
}

void CTodoTreeCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu key opens the caret row's menu beside the row.
    const int node = CaretNode();
    // Mouse-driven requests, or a tree with no caret, go to the base view. The menu key opens the
    // menu at the caret row's centre.
    if (event->reason() != QContextMenuEvent::Keyboard || node < 0) {
        CColumnTreeCtrl::contextMenuEvent(event);
        return;
    }
    const QPoint global = viewport()->mapToGlobal(visualRect(Model().IndexOf(node)).center());
    if (TaskOfNode(node) >= 0)
        RunTaskMenu(TaskOfNode(node), global);
    else
        RunGroupMenu(node, global);
    event->accept();
}

// ---- Menus

MenuDesc CTodoTreeCtrl::TaskMenu(int task) const
{
    MenuDesc menu;
    const TaskRecord* record = m_context.planner.store.GetTask(task);
    if (!record)
        return menu;
    menu << MenuItemDesc::CheckItem(GetText(TextId::Completed), kMenuComplete, record->Completed != 0)
         << MenuItemDesc::Separator();
    AppendPriorityItems(menu, record->Priority);
    menu << MenuItemDesc::Separator() << MenuItemDesc::Item(GetText(TextId::EditTaskMenu), kMenuEdit)
         << MenuItemDesc::Item(GetText(TextId::DuplicateTaskMenu), kMenuDuplicate)
         << MenuItemDesc::Item(GetText(TextId::DeleteTaskMenu), kMenuDelete) << MenuItemDesc::Separator()
         << MenuItemDesc::Item(GetText(TextId::SetAsCurrentMenu), kMenuSetCurrent);
    return menu;
}

MenuDesc CTodoTreeCtrl::GroupMenu(int node) const
{
    MenuDesc menu;
    const quint32 item = Model().Data(node);
    // Category groups of the range shapes mix days, so they offer nothing.
    if (TaskTreeModel::IsDateGroup(item) || (TaskTreeModel::IsCategoryGroup(item) && ShapeCode() == TaskTreeShape::DayByCategory))
        menu << MenuItemDesc::Item(GetText(TextId::RescheduleTasksMenu), kMenuReschedule);
    return menu;
}

MenuDesc CTodoTreeCtrl::PriorityMenu(int task) const
{
    MenuDesc menu;
    if (const TaskRecord* record = m_context.planner.store.GetTask(task))
        AppendPriorityItems(menu, record->Priority);
    return menu;
}

MenuDesc CTodoTreeCtrl::DateMenu(int task) const
{
    MenuDesc menu;
    const TaskRecord* record = m_context.planner.store.GetTask(task);
    if (!record)
        return menu;
    const PackedDate date = StripFlags(record->Date);
    for (const DateChoice& choice : kDateChoices)
        menu << MenuItemDesc::CheckItem(GetText(choice.text), choice.id, date != kNoDate && choice.date() == date);
    menu << MenuItemDesc::Separator() << MenuItemDesc::CheckItem(GetText(TextId::NoDate), kDateNone, date == kNoDate)
         << MenuItemDesc::Separator();
    MenuItemDesc select = MenuItemDesc::Item(GetText(TextId::SelectDate), kDateSelect);
    // Without a date picker the item shows but cannot be chosen.
    select.enabled = bool(m_datePicker);
    menu << select;
    return menu;
}

void CTodoTreeCtrl::RunTaskMenu(int task, const QPoint& globalPos)
{
    const MenuDesc menu = TaskMenu(task);
    if (menu.isEmpty())
        return;
    const int chosen = MenuRunner::Run(menu, globalPos, this);
    qint32 priority = 0;
    // Priority items are tried first. Completion is toggled here, and every other choice becomes a
    // request signal.
    if (PriorityOfMenuId(chosen, priority)) {
        emit PriorityChangeRequested(task, priority);
    } else {
        switch (chosen) {
        case kMenuComplete:
            ToggleTaskComplete(task);
            break;
        case kMenuEdit:
            emit EditTaskRequested(task);
            break;
        case kMenuDuplicate:
            emit DuplicateTaskRequested(task);
            break;
        case kMenuDelete:
            emit DeleteTaskRequested(task);
            break;
        case kMenuSetCurrent:
            emit SetCurrentRequested();
            break;
        default:
            break;
        }
    }
    viewport()->update();
}

void CTodoTreeCtrl::RunGroupMenu(int node, const QPoint& globalPos)
{
    const MenuDesc menu = GroupMenu(node);
    if (menu.isEmpty())
        return;
    if (MenuRunner::Run(menu, globalPos, this) == kMenuReschedule) {
        const quint32 item = Model().Data(node);
        if (TaskTreeModel::IsDateGroup(item)) {
            // A date group reschedules all categories on its date.
            emit RescheduleRequested(CalendarStore::kAllCategories, item & kDateBits);
        } else {
            // A category group passes its category and the date of its first task.
            const int first = TaskOfNode(Model().ChildAt(node, 0));
            const TaskRecord* record = first >= 0 ? m_context.planner.store.GetTask(first) : nullptr;
            emit RescheduleRequested(qint32(item & kCategoryBits), record ? StripFlags(record->Date) : kNoDate);
        }
    }
    viewport()->update();
}

void CTodoTreeCtrl::RunPriorityMenu(int task, const QPoint& globalPos)
{
    const MenuDesc menu = PriorityMenu(task);
    qint32 priority = 0;
    if (!menu.isEmpty() && PriorityOfMenuId(MenuRunner::Run(menu, globalPos, this), priority))
        emit PriorityChangeRequested(task, priority);
    viewport()->update();
}

void CTodoTreeCtrl::RunCategoryMenu(int task, const QPoint& globalPos)
{
    const TaskRecord* record = m_context.planner.store.GetTask(task);
    if (!record)
        return;
    const int chosen = MenuRunner::Run(m_context.planner.store.CategoryMenu(record->Category, false), globalPos, this);
    // Ids from the base upward stand for categories: base + 3 requests category 3.
    if (chosen == CalendarStore::kEditCategoriesCommand)
        emit EditCategoriesRequested();
    else if (chosen >= CalendarStore::kCategoryCommandBase)
        emit CategoryChangeRequested(task, chosen - CalendarStore::kCategoryCommandBase);
    viewport()->update();
}

void CTodoTreeCtrl::RunDateMenu(int task, const QPoint& globalPos)
{
    const MenuDesc menu = DateMenu(task);
    if (menu.isEmpty())
        return;
    const int chosen = MenuRunner::Run(menu, globalPos, this);
    // Repainted before the date picker may open over the tree.
    viewport()->update();
    if (chosen == kDateNone) {
        emit DateChangeRequested(task, kNoDate);
    } else if (chosen == kDateSelect) {
        const TaskRecord* record = m_context.planner.store.GetTask(task);
        PackedDate date = kNoDate;
        // A cancelled picker, or a gone task, requests nothing.
        if (record && m_datePicker && m_datePicker(StripFlags(record->Date), date))
            emit DateChangeRequested(task, StripFlags(date));
    } else {
        // A quick choice's date is computed when it is chosen.
        for (const DateChoice& choice : kDateChoices)
            if (choice.id == chosen)
                emit DateChangeRequested(task, choice.date());
    }
}

CIconPopup* CTodoTreeCtrl::IconPopup() const
{
    return m_iconPopup;
}

void CTodoTreeCtrl::OpenIconPopup(const QPoint& globalPos, quint32 icon)
{
    viewport()->update();
    // Created on first use and kept. The queued connections run the handlers after the popup's
    // signal emission has returned.
    if (!m_iconPopup) {
        m_iconPopup = new CIconPopup(this);
        m_iconPopup->setObjectName(QStringLiteral("treeIconPopup"));
        connect(m_iconPopup, &CIconPopup::IconChosen, this, &CTodoTreeCtrl::OnIconChosen, Qt::QueuedConnection);
        connect(m_iconPopup, &CWndPopup::Cancelled, this, &CTodoTreeCtrl::OnIconCancelled, Qt::QueuedConnection);
    }
    m_iconPopup->SetHighlightIcon(int(icon));
    m_iconPopup->ShowAt(globalPos);
}

void CTodoTreeCtrl::OnIconChosen(int icon)
{
    // The icon goes to whatever task is the caret when it is chosen. A group caret gets nothing.
    const int task = CaretTask();
    if (task >= 0)
        emit IconChangeRequested(task, icon);
    // Choosing and cancelling both end with a repaint and focus back on the tree.
    OnIconCancelled();
}

void CTodoTreeCtrl::OnIconCancelled()
{
    viewport()->update();
    setFocus();
}
