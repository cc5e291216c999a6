// <Tree>: shows <Node> tags, or whatever values a model method names when it is asked.
//
// `expand` and `collapse` fire before the change, and their handlers may reload the tree. So work that fires events
// carries a TreePath, and looks its item up again afterwards.
#pragma once

#include "gui/tags/tree/GuiNode.h"
#include "gui/tree/ZunTree.h"
#include "gui/tree/ZunTreeModel.h"

namespace zun {

class GuiTree final : public GuiComp, public RowSource {
public:
    static const PropTable& props();

    GuiNode& getRootNode() const { return *m_root; }
    bool isExpanded(const GuiNode& node) const;
    void expandNode(GuiNode& node, bool expand);

    // Reads the tree anew, and keeps what is expanded and selected.
    void reload();

    // Ask the model method. After a failure, which is reported, they give a null pointer and 0.
    Value askModel(const QString& command, Value node, Value subnode);
    int askNumber(const QString& command, Value node, Value subnode);

    Value getValue() override { return m_data; }
    void setValue(Location location, const Value& value) override;
    void refresh() override { getTree().viewport()->update(); }
    void toHtml(StrBuffer&, int) override {}
    Value doPart(Env& env, Location location, bool add, AbsNode& part) override;
    void trace(Tracer& tracer) override;

private:
    using Reading = std::shared_ptr<ZunTreeModel>;
    using Announcement = std::pair<Value, QString>; // a node, and the event for it

    ZunTree& getTree() const { return widget<ZunTree>(); }
    void init(Env& env) override;
    void doParts() override;

    // GuiTree.cpp: the properties and the rows

    void processData(Location location, AbsNode& value);
    void processModel(const PropWrite& write);
    void setRoot(const PropWrite& write);
    void install(Reading reading);
    void startReading(Reading reading);

    int getSize() override;
    ListRow rowToShow(int row) override;
    void rowsShown() override;
    TreeItem* itemAt(int row) const;

    // GuiTreeState.cpp: expanding and selecting

    std::optional<TreePath> pathOf(GuiNode& node) const;
    TreeItem* follow(const TreePath& path, size_t stepsToExpand);
    TreeItem* reveal(const TreePath& path) { return follow(path, path.empty() ? 0 : path.size() - 1); }
    bool mayExpand(const Reading& reading, TreeItem& item);
    void announce(const TreeItem& item, const QString& event);
    void collapse(const TreePath& path);
    void toggleRow(int row);
    void expandAgain(const GuiNode& node);
    std::vector<TreePath> selectedPaths() const;

    Value getSelect() const;
    void setSelect(const PropWrite& write);
    void setMultiSelect(bool multiple);
    bool selectNode(GuiNode& node, bool adding, bool scroll);
    void takeUsersSelection();
    void selectionChanged();

    Ref<VectorNode> m_data;
    ScriptMethod m_modelFun;
    Ref<GuiNode> m_root;
    Reading m_reading;              // none after a `data` that is no vector
    TreeItem* m_scrollTo = nullptr; // of that reading, when it next has a row
    QList<Announcement> m_underWay;
    bool m_expandsSilently = false;
};

} // namespace zun
