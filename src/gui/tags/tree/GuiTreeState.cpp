// What is expanded and selected in a tree, and the events that tell of it.

#include "gui/tags/tree/GuiTree.h"
#include "misc/ScopedValue.h"

namespace zun {

namespace {

bool liesBelow(const TreeItem& item, const TreeItem& ancestor)
{
    const TreeItem* above = item.parent;
    while (above && above != &ancestor)
        above = above->parent;
    return above;
}

bool always(const TreeItem&)
{
    return true;
}

} // namespace

// Paths

// Nothing for a node that is not in this tree.
std::optional<TreePath> GuiTree::pathOf(GuiNode& node) const
{
    TreePath path;
    for (GuiNode* step = &node; step != m_root.get(); step = step->getParent()) {
        if (!step)
            return std::nullopt;
        path.push_back({step});
    }
    std::ranges::reverse(path);
    return path;
}

// Gives the path's item in the present reading, or null. When a handler has reloaded the tree the walk starts over,
// but tells of no step twice.
TreeItem* GuiTree::follow(const TreePath& path, size_t stepsToExpand)
{
    Reading reading = m_reading;
    TreeItem* item = reading ? &reading->root() : nullptr;
    for (size_t depth = 0, announced = 0; item && depth < path.size();) {
        item = reading->findChild(*item, path[depth++]);
        if (!item || depth > stepsToExpand || !mayExpand(reading, *item))
            continue;
        if (depth > announced) {
            announced = depth;
            announce(*item, Globals::EXPAND);
            if (reading != m_reading) {
                reading = m_reading;
                item = reading ? &reading->root() : nullptr;
                depth = 0;
                continue;
            }
        }
        reading->expand(*item);
        getTree().rows().invalidate();
    }
    return reading == m_reading ? item : nullptr;
}

// Expanding

// A node that was drawn as a leaf may have got children since.
bool GuiTree::mayExpand(const Reading& reading, TreeItem& item)
{
    if (item.expanded)
        return false;
    item.leaf.reset();
    return !reading->isLeaf(item);
}

// A handler that makes the very change it is being told of is not told again.
void GuiTree::announce(const TreeItem& item, const QString& event)
{
    const Announcement announcement(item.node, event);
    if (m_expandsSilently || m_underWay.contains(announcement))
        return;
    m_underWay.append(announcement);
    guarded([&] { fireEvent(event); });
    m_underWay.removeLast();
}

bool GuiTree::isExpanded(const GuiNode& node) const
{
    if (!m_reading)
        return false;
    const TreeItem* item = m_root == &node ? &m_reading->root() : m_reading->knownItem(node);
    while (item && item->parent && item->expanded)
        item = item->parent;
    return item && item->expanded;
}

void GuiTree::expandNode(GuiNode& node, bool expand)
{
    const std::optional<TreePath> path = pathOf(node);
    if (path && expand)
        follow(*path, path->size());
    else if (path)
        collapse(*path);
}

void GuiTree::toggleRow(int row)
{
    const Reading reading = m_reading;
    TreeItem* item = itemAt(row);
    if (!item)
        return;
    reading->nodeOf(*item);
    const TreePath path = ZunTreeModel::pathOf(*item);
    if (item->expanded)
        collapse(path);
    else
        follow(path, path.size());
}

// The node takes over the selection from whatever it hides. The root has no row, and stays open.
void GuiTree::collapse(const TreePath& path)
{
    TreeItem* item = path.empty() ? nullptr : follow(path, 0);
    if (!item || !item->expanded)
        return;
    announce(*item, Globals::COLLAPSE);
    if (!(item = follow(path, 0)))
        return;
    item->expanded = false;
    getTree().rows().invalidate();
    if (m_reading->deselectIf([item](const TreeItem& selected) { return liesBelow(selected, *item); })) {
        m_reading->select(*item);
        selectionChanged();
    }
}

// Reloading

// The selection comes back first, so that the `expand` handlers see it. A reload from inside such an event fires none,
// or it would never end.
void GuiTree::reload()
{
    if (!m_reading)
        return;
    const ScopedValue silently(m_expandsSilently, !m_underWay.isEmpty());
    const std::vector<Ref<GuiNode>> expanded = m_reading->expandedNodes();
    const std::vector<TreePath> selected = selectedPaths();
    const size_t selectedBefore = m_reading->selection().size();
    const bool scrolls = m_scrollTo;
    startReading(std::make_shared<ZunTreeModel>(*this, m_reading->isScripted()));

    size_t selectedAgain = 0;
    for (const TreePath& path : selected) {
        TreeItem* item = follow(path, 0);
        selectedAgain += item && m_reading->select(*item);
        if (item && scrolls && !m_scrollTo)
            m_scrollTo = item;
    }
    for (const Ref<GuiNode>& node : expanded)
        expandAgain(*node);
    for (const TreePath& path : selectedPaths())
        reveal(path);
    if (selectedAgain != selectedBefore)
        selectionChanged();
}

// Its parent has had its turn, so there is no path to walk; that keeps the reload of a deep tree linear.
void GuiTree::expandAgain(const GuiNode& node)
{
    const auto closedItem = [&]() -> TreeItem* {
        TreeItem* item = m_reading && !m_reading->isScripted() ? m_reading->knownItem(node) : nullptr;
        return item && item->parent->expanded && mayExpand(m_reading, *item) ? item : nullptr;
    };
    if (TreeItem* item = closedItem())
        announce(*item, Globals::EXPAND);
    if (TreeItem* item = closedItem()) {
        m_reading->expand(*item);
        getTree().rows().invalidate();
    }
}

// A tag may have moved since it was selected, or have left the tree.
std::vector<TreePath> GuiTree::selectedPaths() const
{
    std::vector<TreePath> paths;
    for (const TreeItem* item : m_reading ? m_reading->selection() : std::vector<TreeItem*>()) {
        if (m_reading->isScripted())
            paths.push_back(ZunTreeModel::pathOf(*item));
        else if (std::optional<TreePath> path = pathOf(*item->node->as<GuiNode>()))
            paths.push_back(std::move(*path));
    }
    return paths;
}

// Selecting

Value GuiTree::getSelect() const
{
    NodeList nodes;
    if (m_reading)
        std::ranges::transform(m_reading->selection(), std::back_inserter(nodes), &TreeItem::node);
    if (getTree().isMultiple())
        return make<VectorNode>(std::move(nodes));
    return !nodes.empty() && nodes.front()->is<GuiNode>() ? nodes.front() : NullNode::self;
}

void GuiTree::setSelect(const PropWrite& write)
{
    bool changed = false;
    if (auto* node = write.value.as<GuiNode>()) {
        changed = selectNode(*node, false, true);
    } else if (const auto* several = write.value.as<VectorNode>()) {
        for (bool first = true; const Value& element : NodeList(several->getVector())) {
            if (auto* each = element->as<GuiNode>())
                changed |= selectNode(*each, getTree().isMultiple(), first);
            else
                write.env.error(write.location, "tree node expected: ", element.get());
            first = false;
        }
    } else if (write.isNull()) {
        changed = m_reading && m_reading->deselectIf(always);
    } else {
        write.refuse("tree node or vector expected: ");
    }
    if (changed)
        selectionChanged();
}

void GuiTree::setMultiSelect(bool multiple)
{
    getTree().setMultiple(multiple);
    if (multiple || !m_reading || m_reading->selection().size() < 2)
        return;
    m_reading->deselectIf([last = m_reading->selection().back()](const TreeItem& item) { return &item != last; });
    selectionChanged();
}

// Tells whether the selection has changed.
bool GuiTree::selectNode(GuiNode& node, bool adding, bool scroll)
{
    const std::optional<TreePath> path = pathOf(node);
    TreeItem* item = path ? reveal(*path) : nullptr;
    if (!m_reading)
        return false;
    const bool dropped = !adding && m_reading->deselectIf([item](const TreeItem& other) { return &other != item; });
    if (scroll)
        m_scrollTo = item;
    getTree().rows().invalidate();
    return (item && m_reading->select(*item)) || dropped;
}

void GuiTree::takeUsersSelection()
{
    const Reading reading = m_reading;
    if (!reading)
        return;
    const std::vector<int> rows = getTree().selectedRows();
    std::vector<TreeItem*> items;
    std::ranges::transform(rows, std::back_inserter(items), [this](int row) { return itemAt(row); });
    std::erase(items, nullptr);
    bool changed =
        reading->deselectIf([&](const TreeItem& item) { return !std::ranges::binary_search(rows, item.row); });
    for (TreeItem* item : items) {
        reading->nodeOf(*item);
        changed |= reading->select(*item);
    }
    if (changed)
        fireSelect();
}

void GuiTree::selectionChanged()
{
    getTree().rows().invalidate();
    fireSelect();
}

} // namespace zun
