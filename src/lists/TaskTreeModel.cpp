/*
 * Stores the column trees as flat node arrays. Each node holds its data, its parent node, its row
 * under the parent and the index of its child list in a separate vector of lists, whose entry 0
 * lists the top-level rows. The Builder appends a whole tree without signals, and Reset swaps its
 * arrays into the model in one reset; Insert, Remove and the setters then edit single rows with
 * row and data signals. Removed nodes stay in the array, marked with a dead parent, so node
 * numbers, which are also the QModelIndex internal ids, never shift until the next reset.
 */
#include "lists/TaskTreeModel.h"

#include <algorithm>

namespace {

// The builder and the model keep rows alike: node records that name their
// list of children, and the lists, the first of which holds the top-level
// rows.
using KidLists = std::vector<std::vector<qint32>>;

template <typename Node>
const std::vector<qint32>* FindKidList(const std::vector<Node>& nodes, const KidLists& kids, int node)
{
    // The root's list is entry 0, which the constructors create and Clear keeps, so it exists. A
    // node outside the array, or one without a list, gets null.
    if (node == TaskTreeModel::kRootNode)
        return &kids[0];
    if (node < 0 || size_t(node) >= nodes.size())
        return nullptr;
    const qint32 k = nodes[size_t(node)].kids;
    return k < 0 ? nullptr : &kids[size_t(k)];
}

// The node's list of children, made empty when it has none yet.
template <typename Node>
std::vector<qint32>& MakeKidList(std::vector<Node>& nodes, KidLists& kids, int node)
{
    if (node == TaskTreeModel::kRootNode)
        return kids[0];
    Node& n = nodes[size_t(node)];
    // The node is not range-checked here. A new list is appended to kids, which can move the other
    // lists, so a reference to a list taken before this call must not be used after it.
    if (n.kids < 0) {
        n.kids = qint32(kids.size());
        kids.emplace_back();
    }
    return kids[size_t(n.kids)];
}

} // namespace

// ---- Builder

TaskTreeModel::Builder::Builder()
{
    m_kids.emplace_back();
}

void TaskTreeModel::Builder::Clear()
{
    m_nodes.clear();
    m_kids.resize(1);
    m_kids[0].clear();
    m_texts.clear();
}

void TaskTreeModel::Builder::Reserve(size_t rows)
{
    m_nodes.reserve(rows);
}

std::vector<qint32>& TaskTreeModel::Builder::KidsOf(int node)
{
    return MakeKidList(m_nodes, m_kids, node);
}

const std::vector<qint32>* TaskTreeModel::Builder::FindKids(int node) const
{
    return FindKidList(m_nodes, m_kids, node);
}

int TaskTreeModel::Builder::Add(int parent, quint32 data)
{
    // Node numbers are positions in m_nodes, handed out in the order that rows are added.
    const int node = int(m_nodes.size());
    std::vector<qint32>& kids = KidsOf(parent);
    // Groups get their child list at once, so an empty group still counts
    // as one that may have rows.
    m_nodes.push_back(Node{data, parent, qint32(kids.size()), -1});
    // Pushed before the group's own list is made, because KidsOf(node) may grow m_kids and move
    // the list that kids refers to.
    kids.push_back(node);
    if (IsGroup(data))
        KidsOf(node);
    return node;
}

int TaskTreeModel::Builder::ChildCount(int node) const
{
    const std::vector<qint32>* kids = FindKids(node);
    return kids ? int(kids->size()) : 0;
}

void TaskTreeModel::Builder::SetText(int node, const QString& text)
{
    m_texts.insert(node, text);
}

void TaskTreeModel::Builder::DropEmptyGroups()
{
    std::vector<qint32>& roots = m_kids[0];
    size_t kept = 0;
    // Compacts the top-level list in place, and the kept rows get their new positions. Dropped
    // groups stay in m_nodes with a dead parent, so no other node number moves.
    for (const qint32 node : roots) {
        Node& n = m_nodes[size_t(node)];
        if (IsGroup(n.data) && ChildCount(node) == 0) {
            n.parent = kDeadParent;
            m_texts.remove(node);
            continue;
        }
        n.row = qint32(kept);
        roots[kept++] = node;
    }
    roots.resize(kept);
}

void TaskTreeModel::Builder::DropLastEmptyGroup()
{
    std::vector<qint32>& roots = m_kids[0];
    if (roots.empty())
        return;
    const qint32 node = roots.back();
    Node& n = m_nodes[size_t(node)];
    if (!IsGroup(n.data) || ChildCount(node) != 0)
        return;
    roots.pop_back();
    m_texts.remove(node);
    // The group was the last row added: take it back whole.
    if (size_t(node) + 1 == m_nodes.size()) {
        // The list is popped only when it is the last one in m_kids, so no other group's list
        // index moves. When the group is not the last node, it is marked dead instead.
        if (n.kids >= 0 && size_t(n.kids) + 1 == m_kids.size())
            m_kids.pop_back();
        m_nodes.pop_back();
    } else {
        n.parent = kDeadParent;
    }
}

// ---- Model

TaskTreeModel::TaskTreeModel(QObject* parent) : QAbstractItemModel(parent)
{
    m_kids.emplace_back();
}

TaskTreeModel::~TaskTreeModel() = default;

const std::vector<qint32>* TaskTreeModel::KidsOf(int node) const
{
    return FindKidList(m_nodes, m_kids, node);
}

std::vector<qint32>& TaskTreeModel::MakeKids(int node)
{
    return MakeKidList(m_nodes, m_kids, node);
}

bool TaskTreeModel::IsLiveNode(int node) const
{
    // The root (-1) is not a live node. A node is live while it is in the array and has not been
    // buried or dropped.
    return node >= 0 && size_t(node) < m_nodes.size() && m_nodes[size_t(node)].parent != kDeadParent;
}

int TaskTreeModel::NodeOf(const QModelIndex& index) const
{
    // An index from another model is refused, since its internal id would name some other node.
    if (!index.isValid() || index.model() != this)
        return -1;
    return int(index.internalId());
}

QModelIndex TaskTreeModel::IndexOf(int node) const
{
    if (!IsLiveNode(node))
        return QModelIndex();
    return createIndex(m_nodes[size_t(node)].row, 0, quintptr(node));
}

QModelIndex TaskTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return QModelIndex();
    const int parentNode = parent.isValid() ? NodeOf(parent) : kRootNode;
    if (parent.isValid() && parent.column() != 0)
        return QModelIndex();
    const std::vector<qint32>* kids = KidsOf(parentNode);
    if (!kids || size_t(row) >= kids->size())
        return QModelIndex();
    return createIndex(row, 0, quintptr((*kids)[size_t(row)]));
}

QModelIndex TaskTreeModel::parent(const QModelIndex& child) const
{
    const int node = NodeOf(child);
    if (!IsLiveNode(node))
        return QModelIndex();
    // A top-level node's parent is kRootNode, for which IndexOf gives the invalid index that Qt
    // uses for the root.
    return IndexOf(m_nodes[size_t(node)].parent);
}

QModelIndex TaskTreeModel::sibling(int row, int column, const QModelIndex& index) const
{
    const int node = NodeOf(index);
    if (!IsLiveNode(node))
        return QModelIndex();
    if (row == index.row() && column == index.column())
        return index;
    return this->index(row, column, IndexOf(m_nodes[size_t(node)].parent));
}

int TaskTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return RowCount(parent.isValid() ? NodeOf(parent) : kRootNode);
}

int TaskTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool TaskTreeModel::hasChildren(const QModelIndex& parent) const
{
    // Answers from the child list, so a group whose list is empty reports no children.
    return rowCount(parent) > 0;
}

QVariant TaskTreeModel::data(const QModelIndex& index, int role) const
{
    const int node = NodeOf(index);
    if (!IsLiveNode(node))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return Text(node);
    case Qt::AccessibleTextRole: {
        // The describer gets the row's item data; an empty answer falls back to the row's own
        // text.
        const QString described = m_describe ? m_describe(m_nodes[size_t(node)].data) : QString();
        return described.isEmpty() ? Text(node) : described;
    }
    case ItemDataRole:
        return QVariant::fromValue(uint(m_nodes[size_t(node)].data));
    case Qt::CheckStateRole: {
        // NoCheck gives no value, so the row reports no check state at all.
        switch (CheckState(node)) {
        case Unchecked:
            return int(Qt::Unchecked);
        case Checked:
            return int(Qt::Checked);
        case Mixed:
            return int(Qt::PartiallyChecked);
        default:
            return QVariant();
        }
    }
    default:
        return QVariant();
    }
}

QVariant TaskTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        && !m_headerText.isEmpty())
        return m_headerText;
    return QAbstractItemModel::headerData(section, orientation, role);
}

bool TaskTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int node = NodeOf(index);
    if (!IsLiveNode(node))
        return false;
    if (role == ItemDataRole) {
        SetData(node, quint32(value.toUInt()));
        return true;
    }
    if (role == Qt::CheckStateRole) {
        const int state = value.toInt();
        SetCheckState(node, state == Qt::Checked ? Checked : state == Qt::PartiallyChecked ? Mixed : Unchecked);
        return true;
    }
    return false;
}

Qt::ItemFlags TaskTreeModel::flags(const QModelIndex& index) const
{
    const int node = NodeOf(index);
    if (!IsLiveNode(node))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Task rows never get rows of their own, which lets the view skip them
    // when it looks for expanded rows.
    if (!IsGroup(m_nodes[size_t(node)].data))
        result |= Qt::ItemNeverHasChildren;
    return result;
}

bool TaskTreeModel::removeRows(int row, int count, const QModelIndex& parent)
{
    const int parentNode = parent.isValid() ? NodeOf(parent) : kRootNode;
    const std::vector<qint32>* found = KidsOf(parentNode);
    // The sum is taken in size_t, so a large count cannot overflow int before the comparison.
    if (!found || row < 0 || count <= 0 || size_t(row) + size_t(count) > found->size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    // The list exists, as found shows, so MakeKids only returns it in writable form.
    std::vector<qint32>& kids = MakeKids(parentNode);
    for (int i = row; i < row + count; ++i)
        Bury(kids[size_t(i)]);
    kids.erase(kids.begin() + row, kids.begin() + row + count);
    Renumber(kids, size_t(row));
    endRemoveRows();
    return true;
}

void TaskTreeModel::Reset(Builder& builder)
{
    beginResetModel();
    // Swapping hands the model's old arrays to the builder, which Clear then empties. Check states
    // are dropped because their node numbers belong to the old tree.
    m_nodes.swap(builder.m_nodes);
    m_kids.swap(builder.m_kids);
    m_texts.swap(builder.m_texts);
    m_checks.clear();
    endResetModel();
    builder.Clear();
}

void TaskTreeModel::Clear()
{
    Builder empty;
    Reset(empty);
}

int TaskTreeModel::RowCount(int node) const
{
    const std::vector<qint32>* kids = KidsOf(node);
    return kids ? int(kids->size()) : 0;
}

int TaskTreeModel::ChildAt(int node, int row) const
{
    const std::vector<qint32>* kids = KidsOf(node);
    if (!kids || row < 0 || size_t(row) >= kids->size())
        return -1;
    return (*kids)[size_t(row)];
}

int TaskTreeModel::Parent(int node) const
{
    // A node that is not live reports the root as its parent.
    return IsLiveNode(node) ? m_nodes[size_t(node)].parent : kRootNode;
}

int TaskTreeModel::Row(int node) const
{
    return IsLiveNode(node) ? m_nodes[size_t(node)].row : -1;
}

quint32 TaskTreeModel::Data(int node) const
{
    return IsLiveNode(node) ? m_nodes[size_t(node)].data : 0;
}

QString TaskTreeModel::Text(int node) const
{
    return m_texts.value(node);
}

int TaskTreeModel::CheckState(int node) const
{
    return m_checks.value(node, NoCheck);
}

int TaskTreeModel::Find(quint32 value) const
{
    // Depth first without recursion: a stack of (child list, next position).
    std::vector<std::pair<const std::vector<qint32>*, size_t>> stack;
    // Buried and dropped nodes are in no child list, so only live rows are visited.
    stack.emplace_back(&m_kids[0], 0);
    while (!stack.empty()) {
        auto& [kids, next] = stack.back();
        if (next >= kids->size()) {
            stack.pop_back();
            continue;
        }
        const int node = (*kids)[next++];
        const Node& n = m_nodes[size_t(node)];
        if (n.data == value)
            return node;
        // next was advanced above, before this push, because pushing may move the stack's storage
        // and the kids/next reference with it.
        if (n.kids >= 0 && !m_kids[size_t(n.kids)].empty())
            stack.emplace_back(&m_kids[size_t(n.kids)], 0);
    }
    return -1;
}

void TaskTreeModel::Renumber(std::vector<qint32>& kids, size_t from)
{
    for (size_t i = from; i < kids.size(); ++i)
        m_nodes[size_t(kids[i])].row = qint32(i);
}

void TaskTreeModel::Bury(int node)
{
    Node& n = m_nodes[size_t(node)];
    // The node stays in m_nodes, marked dead, so its number is not handed out again before the
    // next reset.
    n.parent = kDeadParent;
    m_texts.remove(node);
    m_checks.remove(node);
    // Children are buried recursively, as deep as the subtree goes, and the emptied list's memory
    // is released.
    if (n.kids >= 0) {
        std::vector<qint32>& kids = m_kids[size_t(n.kids)];
        for (const qint32 kid : kids)
            Bury(kid);
        kids.clear();
        kids.shrink_to_fit();
    }
}

int TaskTreeModel::Insert(int parent, int row, quint32 data, const QString& text)
{
    if (parent != kRootNode && !IsLiveNode(parent))
        return -1;
    const int count = RowCount(parent);
    // A row past the end appends: with three children, row 99 becomes 3.
    row = std::clamp(row, 0, count);
    const int node = int(m_nodes.size());
    // For the root, IndexOf gives the invalid index, which is the parent of the top-level rows.
    beginInsertRows(IndexOf(parent), row, row);
    m_nodes.push_back(Node{data, parent, qint32(row), -1});
    std::vector<qint32>& kids = MakeKids(parent);
    kids.insert(kids.begin() + row, node);
    // The new node's row is already set; only the rows after it move up by one.
    Renumber(kids, size_t(row) + 1);
    // Made after the insert because it may grow m_kids and move the list that kids refers to.
    if (IsGroup(data))
        MakeKids(node);
    if (!text.isEmpty())
        m_texts.insert(node, text);
    endInsertRows();
    return node;
}

void TaskTreeModel::Remove(int node)
{
    if (!IsLiveNode(node))
        return;
    const Node& n = m_nodes[size_t(node)];
    // Goes through removeRows so that views get the row signals and the subtree is buried.
    removeRows(n.row, 1, IndexOf(n.parent));
}

void TaskTreeModel::SetData(int node, quint32 data)
{
    if (!IsLiveNode(node) || m_nodes[size_t(node)].data == data)
        return;
    m_nodes[size_t(node)].data = data;
    const QModelIndex index = IndexOf(node);
    emit dataChanged(index, index);
}

void TaskTreeModel::SetCheckState(int node, int state)
{
    if (!IsLiveNode(node) || CheckState(node) == state)
        return;
    // NoCheck is stored as no entry, which matches the default that CheckState returns.
    if (state == NoCheck)
        m_checks.remove(node);
    else
        m_checks.insert(node, state);
    const QModelIndex index = IndexOf(node);
    // The role list lets views update only the check state.
    emit dataChanged(index, index, {Qt::CheckStateRole});
}
