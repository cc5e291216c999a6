/*
 * Mirrors a tree of nodes as linked items and flattens the expanded ones into numbered rows. The
 * nodes come either from the tags' own child lists or, when scripted, from answers of the tree's
 * model methods. Items are made by listing a parent's children or, for a tag, by looking it up,
 * and a scripted item's node is fetched only when asked for. Items, rows, the selection and the
 * lookup by tag share raw pointers into m_items, so its elements must keep their addresses.
 */
#include "gui/tree/ZunTreeModel.h"

#include "gui/tags/tree/GuiTree.h"

namespace zun {

namespace {

bool isSame(const AbsNode& one, const AbsNode& other)
{
    return &one == &other || one.equals(other);
}

TreeItem* childAt(const TreeItem& parent, int index)
{
    // An index of -1, or one past the end from a script, gives null.
    return index >= 0 && index < std::ssize(parent.children) ? parent.children[index] : nullptr;
}

} // namespace

// A model method is left alone until a row is needed, since its owner may still be in the making.
ZunTreeModel::ZunTreeModel(GuiTree& tree, bool scripted) : m_tree(tree), m_scripted(scripted)
{
    // The root keeps depth -1 and no parent; the walks upwards stop at that null parent.
    m_items.push_back({.node = &tree.getRootNode(), .expanded = true});
    if (!scripted)
        listChildren(root());
}

void ZunTreeModel::trace(Tracer& tracer)
{
    for (TreeItem& item : m_items)
        tracer(item.node);
}

// Filling the mirror

TreeItem& ZunTreeModel::addItem(TreeItem& parent)
{
    return m_items.emplace_back(TreeItem{.parent = &parent, .depth = parent.depth + 1});
}

void ZunTreeModel::setNode(TreeItem& item, Value node)
{
    // Must come before the move below, which empties the value.
    if (const auto* tag = node->as<GuiNode>())
        m_itemOfTag.insert(tag, &item);
    item.node = std::move(node);
}

Value ZunTreeModel::argumentFor(TreeItem& item)
{
    // A model method knows the root as the null node.
    return item.parent ? nodeOf(item) : NullNode::self;
}

Value ZunTreeModel::nodeOf(TreeItem& item)
{
    if (item.node)
        return item.node;
    const Value answer = m_tree.askModel(Globals::GET, argumentFor(*item.parent), IntNode::create(item.index));
    if (!item.node) { // the method may have had this very item fetched
        // A missing answer is stored as the null node, so that the method is not asked again.
        item.failed = !answer;
        setNode(item, answer ? answer : NullNode::self);
    }
    return item.node;
}

bool ZunTreeModel::isLeaf(TreeItem& item)
{
    if (item.leaf)
        return *item.leaf;
    const Value node = nodeOf(item);
    if (m_scripted) {
        // A node that could not be fetched is a leaf without asking, and so is one for which no
        // answer comes.
        const Value answer = item.failed ? nullptr : m_tree.askModel(Globals::LEAF, node, NullNode::self);
        item.leaf = !answer || answer->isTrue();
    } else {
        item.leaf = item.listed ? item.children.empty() : node->as<GuiNode>()->getChildren().empty();
    }
    return *item.leaf;
}

void ZunTreeModel::expand(TreeItem& item)
{
    listChildren(item);
    item.expanded = true;
}

// Every child costs memory at once, so the limit is on the whole reading.
int ZunTreeModel::askCount(TreeItem& item)
{
    const int count = m_tree.askNumber(Globals::COUNT, argumentFor(item), NullNode::self);
    // The root is in m_items but is no row: with 6 items, a count of 3 makes 8 rows. The sum is 64
    // bits wide, so a huge count cannot overflow it.
    const qint64 rows = std::ssize(m_items) - 1 + count;
    if (rows <= RowSource::MOST_ROWS)
        return count;
    m_tree.env().runtimeError(&m_tree, Error("tree has too many rows: " + QString::number(rows)));
    return 0;
}

void ZunTreeModel::listChildren(TreeItem& item)
{
    // Marked before the script is asked, so a method that leads back here does not list the
    // children twice.
    if (std::exchange(item.listed, true))
        return;
    const auto append = [&](TreeItem& child) {
        child.index = int(item.children.size());
        item.children.push_back(&child);
    };
    if (m_scripted) {
        for (int left = askCount(item); left > 0; --left)
            append(addItem(item));
        return;
    }
    for (const Ref<GuiNode>& child : item.node->as<GuiNode>()->getChildren()) {
        // An item that findChild() made earlier is taken over, which keeps its selection and
        // expansion and gives it its index.
        TreeItem* known = m_itemOfTag.value(child.get());
        append(known && known->parent == &item ? *known : addItem(item));
        setNode(*item.children.back(), child);
    }
}

// Finding nodes

TreeItem* ZunTreeModel::findChild(TreeItem& parent, const TreeStep& step)
{
    if (m_scripted)
        listChildren(parent);
    // The remembered index is tried first, which fetches at most one child's node.
    if (TreeItem* child = childAt(parent, step.index); child && isSame(*nodeOf(*child), *step.node))
        return child;
    const auto* tag = step.node->as<GuiNode>();
    if (TreeItem* known = m_itemOfTag.value(tag); known && known->parent == &parent)
        return known;
    if (m_scripted)
        return askForChild(parent, step.node);
    // A tag that has since moved to another parent is not found here.
    if (!tag || !standsFor(parent, tag->getParent()))
        return nullptr;
    // It gets a row when its parent's children are next listed.
    TreeItem& child = addItem(parent);
    setNode(child, step.node);
    return &child;
}

// A method that makes its nodes afresh gives one that only looks the same. Any other is not the node at all.
TreeItem* ZunTreeModel::askForChild(TreeItem& parent, const Value& node)
{
    TreeItem* child = childAt(parent, m_tree.askNumber(Globals::INDEX, argumentFor(parent), node));
    return child && nodeOf(*child)->toString() == node->toString() ? child : nullptr;
}

bool ZunTreeModel::standsFor(const TreeItem& item, const GuiNode* node) const
{
    return item.parent ? item.node == node : node == &m_tree.getRootNode();
}

TreeItem* ZunTreeModel::knownItem(const GuiNode& node) const
{
    TreeItem* item = m_itemOfTag.value(&node);
    return item && standsFor(*item->parent, node.getParent()) ? item : nullptr;
}

TreePath ZunTreeModel::pathOf(const TreeItem& item)
{
    // An item at depth 2 gives three steps, filled from the last to the first; the root has none.
    TreePath path(item.depth + 1);
    for (const TreeItem* step = &item; step->parent; step = step->parent)
        path[step->depth] = {step->node, step->index};
    return path;
}

// Walks

void ZunTreeModel::makeRows()
{
    listChildren(root());
    // Rows are cleared first, so that an item now hidden under a collapsed parent is left with -1.
    for (TreeItem* item : m_rows)
        item->row = -1;
    m_rows.clear();
    // A stack, filled backwards so that the first child comes off first: an open A with B and C,
    // followed by D, gives A, B, C, D as rows 0 to 3.
    std::vector<TreeItem*> waiting(root().children.rbegin(), root().children.rend());
    while (!waiting.empty()) {
        TreeItem* item = waiting.back();
        waiting.pop_back();
        item->row = int(m_rows.size());
        m_rows.push_back(item);
        if (item->expanded)
            waiting.insert(waiting.end(), item->children.rbegin(), item->children.rend());
    }
}

// It follows the tags' own lists, which do not make the rows of a scripted tree.
std::vector<Ref<GuiNode>> ZunTreeModel::expandedNodes() const
{
    std::vector<Ref<GuiNode>> found;
    std::vector<GuiNode*> waiting;
    const auto visitChildren = [&](const GuiNode& parent) {
        for (const Ref<GuiNode>& child : parent.getChildren() | std::views::reverse) {
            if (const TreeItem* item = knownItem(*child); item && item->expanded)
                waiting.push_back(child.get());
        }
    };
    if (!m_scripted)
        visitChildren(m_tree.getRootNode());
    while (!waiting.empty()) {
        found.emplace_back(waiting.back());
        waiting.pop_back();
        // Only children of expanded nodes are visited, so a parent always precedes its descendants
        // in the result.
        visitChildren(*found.back());
    }
    return found;
}

// The selection

bool ZunTreeModel::select(TreeItem& item)
{
    // The flag and m_selection change together, which keeps an item from being listed twice.
    if (std::exchange(item.selected, true))
        return false;
    m_selection.push_back(&item);
    return true;
}

bool ZunTreeModel::deselectIf(const std::function<bool(const TreeItem&)>& condition)
{
    // The flag carries each verdict to the erasing below, so the condition is asked once for each
    // item.
    for (TreeItem* item : m_selection)
        item->selected = !condition(*item);
    return std::erase_if(m_selection, [](const TreeItem* item) { return !item->selected; }) > 0;
}

} // namespace zun
