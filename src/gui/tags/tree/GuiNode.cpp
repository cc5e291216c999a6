/*
 * Keeps the nodes of a tree linked both ways: a parent lists its children, and a child holds its
 * parent and its own place in that list. Changes of place go through addChild() and leaveParent(),
 * which keep both sides in step. Only the root is told its tree; other nodes climb to it when they
 * want a repaint, a reload or the expanded state. Without a tree such requests change nothing.
 */
#include "gui/tags/tree/GuiNode.h"

#include "gui/tags/tree/GuiTree.h"
#include "parse/node/type/CollectionTypes.h"

namespace zun {

const PropTable& GuiNode::props()
{
    using namespace Globals;
    const auto imageOf = [](Icon GuiNode::*icon) {
        return [icon](GuiNode& self) { return (self.*icon).image.source(); };
    };
    const auto imageTo = [](Icon GuiNode::*icon) {
        return [icon](GuiNode& self, const PropWrite& write) { self.setImage(self.*icon, write); };
    };
    const auto never = [](GuiNode&) { return false; };
    // clang-format off
    static const auto table = extend<GuiNode>(GuiAbsComp::props(), {
        {TITLE, Kind::String, &GuiNode::m_title},
        {TOOLTIP, Kind::String, &GuiNode::m_tooltip},
        {IMAGE, Kind::Vague, imageOf(&GuiNode::m_defIcon), imageTo(&GuiNode::m_defIcon)},
        {ALT_IMAGE, Kind::Vague, imageOf(&GuiNode::m_altIcon), imageTo(&GuiNode::m_altIcon)},
        {PRESENTATION, Kind::Vague, &GuiNode::m_presentation},
        {CONTENT, Kind::Vague, &GuiNode::m_content},
        {CHILDREN, Kind::Vector, &GuiNode::getChildrenProp, &GuiNode::setChildrenProp},
        {PARENT, Kind::Native, &GuiNode::m_parent, &GuiNode::setParentProp},
        {MODIFIED, Kind::Boolean, &GuiNode::m_modified, &GuiNode::setModified},
        {EXPAND, Kind::Boolean, &GuiNode::getExpand, &GuiNode::setExpand},
        {REFRESH, Kind::Boolean, never, &GuiNode::refresh},
        {RELOAD, Kind::Boolean, Refuse{"can't get reload property"}, &GuiNode::reload},
    });
    // clang-format on
    return table;
}

void GuiNode::trace(Tracer& tracer)
{
    GuiAbsComp::trace(tracer);
    tracer(m_tree, m_parent, m_children, m_presentation, m_content);
    m_defIcon.image.trace(tracer);
    m_altIcon.image.trace(tracer);
}

// Children

void GuiNode::setChildren(Location location, NodeList elements, const QString& complaint)
{
    // leaveParent() erases the front entry from this very list, so the loop ends once the list is
    // empty. A range-for would step on from an erased iterator.
    while (!m_children.empty())
        m_children.front()->leaveParent();
    // A node named twice ends up at its later place, since adding it again moves it: a, b, a gives
    // b, a.
    for (const Value& element : elements)
        changeChild(location, true, *element, complaint);
}

void GuiNode::changeChild(Location location, bool add, AbsNode& part, const QString& complaint)
{
    // Removing a node that has another parent, or none, passes without a message.
    auto* child = part.as<GuiNode>();
    if (!child)
        env().error(location, complaint, &part);
    else if (add)
        addChild(location, *child);
    else if (child->m_parent == this)
        child->leaveParent();
}

Value GuiNode::doPart(Env&, Location location, bool add, AbsNode& part)
{
    changeChild(location, add, part, "tree node expected: ");
    return this;
}

// Whether the node is this one or lies somewhere below it. A childless node can hold only itself,
// which spares the climb when new leaves are added deep down.
bool GuiNode::holds(const GuiNode& node) const
{
    if (m_children.empty())
        return &node == this;
    const GuiNode* above = &node;
    while (above && above != this)
        above = above->getParent();
    return above;
}

void GuiNode::addChild(Location location, GuiNode& child)
{
    // If A holds B and B holds C, then adding A to C climbs from C over B to A and is refused.
    // Otherwise the parent links would form a ring, and climbs along them might never end.
    if (child.holds(*this)) {
        env().error(location, "a node can't be placed inside itself: ", &child);
        return;
    }
    // Keeps the child referenced between leaving the old list and entering the new one.
    const Ref<GuiNode> held(&child);
    child.leaveParent();
    // A std::list iterator stays valid while other entries come and go, so m_place holds until
    // this child itself leaves.
    child.m_place = m_children.insert(m_children.end(), held);
    child.m_parent = this;
}

void GuiNode::leaveParent()
{
    const Ref<GuiNode> held(this);
    // The link is cleared first, so a second call does nothing, and m_place is used only while
    // there is a parent.
    if (const Ref<GuiNode> parent = std::exchange(m_parent, nullptr))
        parent->m_children.erase(m_place);
}

Value GuiNode::getChildrenProp() const
{
    return make<VectorNode>(NodeList(m_children.begin(), m_children.end()),
                            VectorTypeNode::create({}, TypeNode::nativeType));
}

void GuiNode::setChildrenProp(const PropWrite& write)
{
    const auto* elements = write.value.as<VectorNode>();
    setChildren(write.location, elements ? elements->getVector() : NodeList(), "Node expected: ");
}

// A value that is no node leaves the parent as it was. The result is the parent after the attempt,
// so a refused move gives the old one.
Value GuiNode::setParentProp(const PropWrite& write)
{
    if (auto* parent = derefVal(write.value).as<GuiNode>())
        parent->addChild(write.location, *this);
    return m_parent ? Value(m_parent) : NullNode::self;
}

// The look

const QPixmap& GuiNode::getIcon(bool expanded) const
{
    return expanded && !m_altIcon.picture.isNull() ? m_altIcon.picture : m_defIcon.picture;
}

// A write that fails changes nothing, and null leaves the picture that shows.
void GuiNode::setImage(Icon& icon, const PropWrite& write)
{
    ImageProperty request;
    request.set(*this, write, [this, &icon](const QImage& image) {
        if (image.isNull())
            return;
        icon.picture = QPixmap::fromImage(image);
        refresh();
    });
    icon.image = std::move(request);
}

void GuiNode::setModified(bool modified)
{
    // The flag shows as the star before the title, so a repaint is enough and no reload is needed.
    m_modified = modified;
    refresh();
}

// Through the tree

void GuiNode::setTree(GuiTree* tree)
{
    m_tree = tree;
}

Ref<GuiTree> GuiNode::getTree() const
{
    const GuiNode* top = this;
    while (!top->m_tree && top->m_parent)
        top = top->getParent();
    return top->m_tree;
}

Value GuiNode::getExpand()
{
    // Void means there is no tree to ask, as distinct from false for a closed node.
    const Ref<GuiTree> tree = getTree();
    return tree ? asTrueFalse(tree->isExpanded(*this)) : VoidNode::self;
}

// The result tells whether there was a tree, not the new state: collapsing gives true as well.
Value GuiNode::setExpand(bool expand)
{
    const Ref<GuiTree> tree = getTree();
    if (!tree)
        return VoidNode::self;
    tree->expandNode(*this, expand);
    return TrueNode::self;
}

void GuiNode::refresh(bool wanted)
{
    if (const Ref<GuiTree> tree = wanted ? getTree() : nullptr)
        tree->refresh();
}

void GuiNode::reload(bool wanted)
{
    if (const Ref<GuiTree> tree = wanted ? getTree() : nullptr)
        tree->reload();
}

} // namespace zun
