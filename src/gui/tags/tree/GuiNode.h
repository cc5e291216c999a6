// <Node>: one entry of a tree, with its children. Changing them tells the tree nothing; `reload` shows the change.
#pragma once

#include "gui/util/Images.h"

#include <QPixmap>

#include <list>

namespace zun {

class GuiTree;

class GuiNode final : public GuiAbsComp {
public:
    using Children = std::list<Ref<GuiNode>>;

    static const PropTable& props();

    GuiNode* getParent() const { return m_parent.get(); }
    const Children& getChildren() const { return m_children; }

    // Replaces the children. Each element that is no node is reported behind the complaint, and left out.
    void setChildren(Location location, NodeList elements, const QString& complaint);

    // doPart(), with the message for a part that is no node.
    void changeChild(Location location, bool add, AbsNode& part, const QString& complaint);

    // For the root, and null when it no longer is one. All other nodes find their tree through it.
    void setTree(GuiTree* tree);
    Ref<GuiTree> getTree() const;

    void setTitle(const QString& title) { m_title = title; }
    const QString& getTooltip() const { return m_tooltip; }
    const QPixmap& getIcon(bool expanded) const;

    Value doPart(Env& env, Location location, bool add, AbsNode& part) override;
    QString toString() const override { return (m_modified ? " * " : " ") + m_title; }
    void trace(Tracer& tracer) override;

private:
    struct Icon {
        ImageProperty image;
        QPixmap picture;
    };

    bool holds(const GuiNode& node) const;
    void addChild(Location location, GuiNode& child);
    void leaveParent();

    Value getChildrenProp() const;
    void setChildrenProp(const PropWrite& write);
    Value setParentProp(const PropWrite& write);
    void setImage(Icon& icon, const PropWrite& write);
    void setModified(bool modified);
    Value getExpand();
    Value setExpand(bool expand);
    void refresh(bool wanted = true);
    void reload(bool wanted);

    Ref<GuiTree> m_tree;
    Ref<GuiNode> m_parent;
    Children m_children;
    Children::iterator m_place; // among the parent's children
    QString m_title;
    QString m_tooltip;
    Value m_presentation;
    Value m_content;
    Icon m_defIcon;
    Icon m_altIcon;
    bool m_modified = false;
};

} // namespace zun
