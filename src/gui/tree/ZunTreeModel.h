// One reading of a tree: a mirror of the nodes that have been needed so far, with what is expanded and selected.
//
// Scripts change their nodes without a word, and a model method may answer with a new value each time, so rows never
// come from those directly. `data`, `model` and `reload` start a new reading, and any script code may do that. Whoever
// holds an item while script code runs therefore holds its reading too.
#pragma once

#include "gui/tree/TreeItem.h"
#include "misc/Collector.h"

#include <QHash>

#include <deque>

namespace zun {

class GuiNode;
class GuiTree;

// The way from the root to a node. Unlike an item it outlasts a reading.
struct TreeStep {
    Value node;
    int index = -1; // where the node was last seen
};
using TreePath = std::vector<TreeStep>;

class ZunTreeModel {
public:
    // A scripted one asks the tree's model method; the other reads the <Node> tags.
    ZunTreeModel(GuiTree& tree, bool scripted);

    bool isScripted() const { return m_scripted; }
    TreeItem& root() { return m_items.front(); }

    // These may run script code.

    Value nodeOf(TreeItem& item);
    bool isLeaf(TreeItem& item);
    void expand(TreeItem& item);

    // Null when the node is not the parent's child.
    TreeItem* findChild(TreeItem& parent, const TreeStep& step);

    // Makes the rows anew.
    void makeRows();

    // These do not.

    const std::vector<TreeItem*>& rows() const { return m_rows; }
    static TreePath pathOf(const TreeItem& item);

    // The node's item, if it has been met and stands under the item of its present parent.
    TreeItem* knownItem(const GuiNode& node) const;

    // The tags that show expanded, parents first.
    std::vector<Ref<GuiNode>> expandedNodes() const;

    // In the order of selecting. Those that change it tell whether they did.
    const std::vector<TreeItem*>& selection() const { return m_selection; }
    bool select(TreeItem& item);
    bool deselectIf(const std::function<bool(const TreeItem&)>& condition);

    void trace(Tracer& tracer);

private:
    TreeItem& addItem(TreeItem& parent);
    void setNode(TreeItem& item, Value node);
    Value argumentFor(TreeItem& item);
    bool standsFor(const TreeItem& item, const GuiNode* node) const;
    int askCount(TreeItem& item);
    void listChildren(TreeItem& item);
    TreeItem* askForChild(TreeItem& parent, const Value& node);

    GuiTree& m_tree;
    bool m_scripted;
    std::deque<TreeItem> m_items; // flat, so that a deep tree is freed without recursion
    QHash<const GuiNode*, TreeItem*> m_itemOfTag;
    std::vector<TreeItem*> m_rows;
    std::vector<TreeItem*> m_selection;
};

} // namespace zun
