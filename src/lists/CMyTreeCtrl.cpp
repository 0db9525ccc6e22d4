/*
 * Wraps a QTreeView over a TaskTreeModel whose rows are addressed by integer node numbers, which
 * the model translates to and from QModelIndex with IndexOf and NodeOf. Keys pass through a small
 * accelerator table first, and OnCommand hands Enter and Space to the virtual OpenItem and
 * ToggleItem on the current row. The caret is the view's current index, and CaretChanged follows
 * it. A nesting freeze counter turns painting off and holds back CaretChanged during bulk changes.
 * Check-state propagation, bulk expanding, removal with empty ancestors and the scrolling helpers
 * all work on node numbers through the model, and the row height comes from a RowHeightDelegate
 * sized from the font.
 */
#include "lists/CMyTreeCtrl.h"

#include "lists/RowHeightDelegate.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

// One key-to-command pair. CommandOfKey scans the table in order, and the first matching key wins.
struct Accelerator
{
    int key;
    int command;
};

// Return and keypad Enter map to the same command, so either Enter key opens the row.
constexpr Accelerator kAccelerators[] = {
    {Qt::Key_Return, CMyTreeCtrl::kCommandOpenItem},
    {Qt::Key_Enter, CMyTreeCtrl::kCommandOpenItem},
    {Qt::Key_Space, CMyTreeCtrl::kCommandToggleItem},
};

// The model's node above the top-level rows. Every walk up the parents stops on it.
constexpr int kRoot = TaskTreeModel::kRootNode;

} // namespace

CMyTreeCtrl::CMyTreeCtrl(QWidget* parent)
    : QTreeView(parent), m_model(new TaskTreeModel(this)), m_rowHeight(new RowHeightDelegate(this))
{
    // setModel comes first because selectionModel(), which the connect below uses, belongs to the
    // model that is set here.
    setModel(m_model);
    setItemDelegate(m_rowHeight);
    // No native header, buttons, lines or indentation: the trees built on
    // this one paint whole rows themselves.
    setHeaderHidden(true);
    header()->setStretchLastSection(true);
    setRootIsDecorated(false);
    setIndentation(0);
    setItemsExpandable(true);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    // Single selection of whole rows keeps the selected row and the current row the same.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setAnimated(false);
    // Auto-scroll is off. keyPressEvent brings a moved caret into view itself.
    setAutoScroll(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);

    // currentChanged fires for every caret move, including SetCaret and ClearCaret. While frozen
    // nothing is reported, so code that moves the caret inside a FreezeScope must update any
    // dependent state itself.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!IsFrozen())
            emit CaretChanged();
    });
}

CMyTreeCtrl::~CMyTreeCtrl() = default;

void CMyTreeCtrl::keyPressEvent(QKeyEvent* event)
{
    // The accelerators come before the view's own keys (Space would select,
    // Enter would activate).
    if (const int command = CommandOfKey(event)) {
        OnCommand(command);
        event->accept();
        return;
    }
    // The view scrolls to a new caret only with auto-scroll, which is off
    // (a tap must not scroll the row it lands on): a key that moves the
    // caret brings it into view here, whichever way it went.
    const QModelIndex before = currentIndex();
    QTreeView::keyPressEvent(event);
    const QModelIndex caret = currentIndex();
    if (caret.isValid() && caret != before)
        scrollTo(caret);
}

int CMyTreeCtrl::CommandOfKey(const QKeyEvent* event)
{
    // The keypad flag is masked off so that keypad Enter still counts as unmodified. Ctrl+Enter or
    // Shift+Space return 0 and reach the view.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return 0;
    for (const Accelerator& accelerator : kAccelerators) {
        if (event->key() == accelerator.key)
            return accelerator.command;
    }
    return 0;
}

void CMyTreeCtrl::OnCommand(int command)
{
    // Commands act only on the current index. With no current row nothing runs.
    const QModelIndex caret = currentIndex();
    if (!caret.isValid())
        return;
    if (command == kCommandOpenItem)
        OpenItem(caret);
    else if (command == kCommandToggleItem)
        ToggleItem(caret);
}

void CMyTreeCtrl::ToggleItem(const QModelIndex&)
{
}

void CMyTreeCtrl::OpenItem(const QModelIndex&)
{
}

void CMyTreeCtrl::Freeze(bool on)
{
    // Updates switched off stand for the hidden native tree: nothing is
    // painted in between, and the focus stays where it is.
    if (on) {
        // Only the first freeze turns updates off. Freeze(true) twice and then Freeze(false) once
        // leaves the tree frozen, and the second Freeze(false) repaints. An extra Freeze(false) at
        // zero is ignored.
        if (m_frozen++ == 0)
            setUpdatesEnabled(false);
    } else if (m_frozen > 0 && --m_frozen == 0) {
        setUpdatesEnabled(true);
        viewport()->update();
    }
}

int CMyTreeCtrl::CaretNode() const
{
    return m_model->NodeOf(currentIndex());
}

void CMyTreeCtrl::SetCaret(int node)
{
    // A node that has no index clears the caret instead of keeping the old one.
    const QModelIndex index = m_model->IndexOf(node);
    if (!index.isValid()) {
        ClearCaret();
        return;
    }
    // A caret inside a collapsed group opens the group, as selecting one did
    // in the native tree.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        if (!isExpanded(parent))
            expand(parent);
    // ClearAndSelect with Rows keeps exactly one selected row. The change of current index raises
    // CaretChanged unless the tree is frozen.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CMyTreeCtrl::ClearCaret()
{
    if (currentIndex().isValid() || selectionModel()->hasSelection())
        selectionModel()->clear();
}

int CMyTreeCtrl::FindByData(quint32 value) const
{
    // The caret is compared first, one lookup, before the model's full search. When two rows hold
    // the value, the caret's node is the one returned.
    const int caret = CaretNode();
    if (caret >= 0 && m_model->Data(caret) == value)
        return caret;
    return m_model->Find(value);
}

void CMyTreeCtrl::SetCheckSubtree(int node, bool on)
{
    if (!m_model->IsLiveNode(node))
        return;
    const int state = on ? TaskTreeModel::Checked : TaskTreeModel::Unchecked;
    // An explicit stack replaces recursion. Every node below gets the same state, so the visiting
    // order does not matter.
    std::vector<int> pending{node};
    while (!pending.empty()) {
        const int n = pending.back();
        pending.pop_back();
        m_model->SetCheckState(n, state);
        for (int row = 0; row < m_model->RowCount(n); ++row)
            pending.push_back(m_model->ChildAt(n, row));
    }
    // Ancestors are recomputed nearest first, each from all its direct children, so a higher
    // ancestor already sees the new state of the one below. For example, children checked and
    // unchecked give Mixed, and the grandparent then sees a Mixed child.
    for (int parent = m_model->Parent(node); parent != kRoot; parent = m_model->Parent(parent)) {
        const int count = m_model->RowCount(parent);
        // A parent with no children takes the new state.
        int common = count > 0 ? m_model->CheckState(m_model->ChildAt(parent, 0)) : state;
        for (int row = 1; row < count; ++row) {
            if (m_model->CheckState(m_model->ChildAt(parent, row)) != common) {
                common = TaskTreeModel::Mixed;
                break;
            }
        }
        m_model->SetCheckState(parent, common);
    }
}

void CMyTreeCtrl::ExpandAll(int mode)
{
    // With a full layout pending, expanding and collapsing only note the
    // state; the rows are laid out once afterwards.
    scheduleDelayedItemsLayout();
    // Mode 1 gives roots true and children false, mode 2 gives both true, and any other mode gives
    // both false.
    const bool roots = mode == 1 || mode == 2;
    const bool children = mode == 2;
    for (int row = 0; row < m_model->RowCount(kRoot); ++row) {
        const int root = m_model->ChildAt(kRoot, row);
        // Only group rows are expanded or collapsed. A top-level task row is skipped, and so are
        // its children.
        if (!TaskTreeModel::IsGroup(m_model->Data(root)))
            continue;
        setExpanded(m_model->IndexOf(root), roots);
        for (int r = 0; r < m_model->RowCount(root); ++r) {
            const int child = m_model->ChildAt(root, r);
            if (TaskTreeModel::IsGroup(m_model->Data(child)))
                setExpanded(m_model->IndexOf(child), children);
        }
    }
}

void CMyTreeCtrl::DeleteAll()
{
    m_model->Clear();
}

void CMyTreeCtrl::RemoveWithEmptyAncestors(int node)
{
    // A dead node, such as -1 from a failed FindByData, does nothing.
    if (!m_model->IsLiveNode(node))
        return;
    // The parent is read before the removal so that the walk up starts from it.
    int parent = m_model->Parent(node);
    m_model->Remove(node);
    // Stops at the root or at the first ancestor that still has rows. Removing the only task of a
    // date group removes the group, and then its parent too if that is now empty.
    while (parent != kRoot && m_model->RowCount(parent) == 0) {
        const int next = m_model->Parent(parent);
        m_model->Remove(parent);
        parent = next;
    }
}

bool CMyTreeCtrl::IsRowVisible(const QModelIndex& index) const
{
    if (!index.isValid())
        return false;
    const QRect rect = visualRect(index);
    // Wholly inside means the top is at or below 0 and the bottom is above the viewport height, so
    // a row cut off at either edge counts as hidden. A zero height (a row under a collapsed
    // parent) is never visible.
    return rect.height() > 0 && rect.top() >= 0 && rect.bottom() < viewport()->height();
}

bool CMyTreeCtrl::HasVerticalScrollBar() const
{
    return verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
        && verticalScrollBar()->maximum() > verticalScrollBar()->minimum();
}

int CMyTreeCtrl::ScrollBarExtent() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
}

void CMyTreeCtrl::MakeVisible(int node, bool withParent)
{
    // Pending layout is done first, so the scroll bar range and the visual rectangles reflect the
    // latest rows.
    executeDelayedItemsLayout();
    if (!HasVerticalScrollBar())
        return;
    const QModelIndex index = m_model->IndexOf(node);
    if (!index.isValid())
        return;
    const QModelIndex parent = index.parent();
    // Nothing moves when the row, and the parent if asked for, are already wholly in view.
    if (IsRowVisible(index) && (!withParent || !parent.isValid() || IsRowVisible(parent)))
        return;
    // Frozen so that the several scrollTo calls paint once.
    FreezeScope freeze(*this);
    if (parent.isValid()) {
        // The parent is brought in first. If that already shows the row, the parent stays in view
        // as well.
        scrollTo(parent, EnsureVisible);
        if (IsRowVisible(index))
            return;
    }
    // A hidden previous sibling is brought in before the row itself, so the row usually lands with
    // a neighbour above it. The final scrollTo guarantees the row.
    const QModelIndex previous = index.sibling(index.row() - 1, 0);
    if (previous.isValid() && !IsRowVisible(previous))
        scrollTo(previous, EnsureVisible);
    if (!IsRowVisible(index))
        scrollTo(index, EnsureVisible);
}

void CMyTreeCtrl::SetTreeFont(const QFont& font, int minRowHeight)
{
    m_font = font;
    setFont(font);
    // Row height is the larger of the minimum and the font's line height. With a minimum of 16 and
    // a font height of 19, rows are 19.
    m_rowHeight->SetRowHeight(std::max(minRowHeight, QFontMetrics(font).height()));
    // With uniform row heights the view keeps one height, so the rows are laid out again.
    scheduleDelayedItemsLayout();
}

int CMyTreeCtrl::RowHeight() const
{
    return m_rowHeight->RowHeight();
}
