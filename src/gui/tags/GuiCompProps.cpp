// The properties that every visible tag has.

#include "gui/GuiUtil.h"
#include "gui/tags/GuiContainer.h"
#include "gui/tags/TagRoles.h"

namespace zun {

namespace {

const Choices<Qt::CursorShape>& cursors()
{
    static const Choices<Qt::CursorShape> shapes{
        {Globals::DEFAULT, Qt::ArrowCursor}, {Globals::WAIT, Qt::WaitCursor}, {Globals::HAND, Qt::PointingHandCursor}};
    return shapes;
}

// A getter and a setter that work on the peer. Without one the property reads null and a write is lost.
template <class Getter>
auto fromPeer(Getter getter)
{
    return [getter](GuiComp& component) {
        Peer* peer = component.peer();
        return peer ? std::optional(std::invoke(getter, *peer)) : std::nullopt;
    };
}

template <class Setter>
auto toPeer(Setter setter)
{
    return [setter](GuiComp& component, const PropWrite& write) {
        if (Peer* peer = component.peer())
            propdetail::set(setter, *peer, write);
    };
}

auto fromWidget(int (QWidget::*measure)() const)
{
    return fromPeer([measure](const Peer& peer) { return (peer.widget().*measure)(); });
}

void setX(Peer& peer, int x)
{
    peer.moveTo(x, peer.widget().y());
}

void setY(Peer& peer, int y)
{
    peer.moveTo(peer.widget().x(), y);
}

void setCentre(Peer& peer, const PropWrite& write)
{
    const GuiComp* other = GuiUtil::getGuiComp(write.env, write.location, GuiAbsComp::derefVal(write.value));
    if (other && other->peer() && other->peer()->isVisible())
        peer.centreOver(*other->getComp());
}

Value getFont(GuiComp& component)
{
    return component.peer() ? fontToValue(component.peer()->font(), &component) : NullNode::self;
}

void setFont(Peer& peer, const PropWrite& write)
{
    if (const std::optional<QFont> font = fontOf(write))
        peer.setFont(*font);
}

std::optional<QString> getBorder(const Peer& peer)
{
    return peer.border() ? borderKinds().nameOf(peer.border()->kind) : std::nullopt;
}

Value setBorder(GuiComp& component, const PropWrite& write)
{
    const std::optional<Border::Kind> kind = borderKinds().find(write.text());
    if (!kind)
        write.refuse("invalid border name: ");
    else if (Peer* peer = component.peer())
        peer->setBorder({*kind});
    return NullNode::self;
}

void setValid(Peer& peer, const Value& valid)
{
    if (valid->isFalse())
        peer.invalidateLayout();
}

void setRefresh(GuiComp& component, bool refresh)
{
    if (refresh)
        component.refresh();
}

void setValueProp(GuiComp& component, const PropWrite& write)
{
    component.setValue(write.location, &write.value);
}

} // namespace

const PropTable& GuiComp::props()
{
    using namespace Globals;
    const auto cursor = [](GuiComp& self) { return cursors().nameOf(self.m_cursor.value_or(Qt::ArrowCursor)); };
    // clang-format off
    static const auto table = extend<GuiComp>(GuiAbsComp::props(), {
        {KEY, Kind::Symbol, &GuiComp::m_key},
        {VALUE, Kind::Vague, &GuiComp::getValue, setValueProp},
        {TYPE, Kind::Type, &GuiComp::m_valueType, &GuiComp::setType},
        {LAY, Kind::Symbol, &GuiComp::getLay, &GuiComp::setLay},
        {FONT, Kind::Native, getFont, toPeer(setFont)},
        {FG_COLOR, Kind::String, fromPeer(&Peer::foreground), &GuiComp::setForeground},
        {BG_COLOR, Kind::String, fromPeer(&Peer::background), &GuiComp::setBackground},
        {X, Kind::Int, fromWidget(&QWidget::x), toPeer(setX)},
        {Y, Kind::Int, fromWidget(&QWidget::y), toPeer(setY)},
        {WIDTH, Kind::Int, fromWidget(&QWidget::width), toPeer(&Peer::setWidth)},
        {HEIGHT, Kind::Int, fromWidget(&QWidget::height), toPeer(&Peer::setHeight)},
        {CENTER, Kind::Native, Refuse{"can't get center property"}, toPeer(setCentre)},
        {TOOLTIP, Kind::String, fromPeer(&Peer::toolTip), toPeer(&Peer::setToolTip)},
        {FOCUS, Kind::Boolean, fromPeer(&Peer::hasFocus), &GuiComp::setFocus},
        {FOCUSABLE, Kind::Boolean, fromPeer(&Peer::isFocusable), toPeer(&Peer::setFocusable)},
        {CURSOR, Kind::Symbol, cursor, &GuiComp::setCursor},
        {BORDER, Kind::Symbol, fromPeer(getBorder), setBorder},
        {ENABLE, Kind::Vague, fromPeer(&Peer::isEnabled), &GuiComp::setEnable},
        {VISIBLE, Kind::Vague, fromPeer(&Peer::isVisible), &GuiComp::setVisible},
        {EVENT, Kind::Identifier, &GuiComp::m_event, &GuiComp::setEvent},
        {VALID, Kind::Boolean, fromPeer(&Peer::isLayoutValid), toPeer(setValid)},
        {REFRESH, Kind::Boolean, Refuse{"can't get refresh property"}, setRefresh},
        {PARENT, Kind::Native, &GuiComp::m_parent, &GuiComp::setParentProp},
    });
    // clang-format on
    return table;
}

void GuiComp::setType(const PropWrite& write)
{
    if (auto* type = write.value.as<TypeNode>())
        m_valueType = type;
    else
        write.refuse("type expected: ");
}

std::optional<QString> GuiComp::getLay() const
{
    const auto* side = std::get_if<BorderSide>(&m_where);
    return side ? borderSides().nameOf(*side) : std::nullopt;
}

void GuiComp::setLay(const PropWrite& write)
{
    const auto* container = m_parent ? m_parent->as<GuiContainer>() : nullptr;
    if (!container)
        return write.error(GuiContainer::LAY_NEEDS_PANEL);
    if (const std::optional<BorderSide> side = container->sideOfLay(write))
        m_where = *side;
}

void GuiComp::setParentProp(const PropWrite& write)
{
    GuiComp* parent = GuiUtil::getGuiComp(write.env, write.location, derefVal(write.value));
    if (!parent || mayLinkTo(write.location, *parent))
        setParent(parent);
}

void GuiComp::setEvent(const PropWrite& write)
{
    registerEvent();
    propdetail::convert(write, m_event);
}

void GuiComp::setCursor(const PropWrite& write)
{
    const QString name = write.text();
    const std::optional<Qt::CursorShape> shape = cursors().find(name);
    if (!shape)
        return write.error("unknown cursor type: " + name);
    m_cursor = shape;
    showCursor();
}

void GuiComp::setFocus(const PropWrite& write)
{
    const AbsNode& value = derefVal(write.value);
    if (is<GuiContainer>()) {
        if (!value.isFalse())
            write.error("a container can't be given focus");
    } else if (value.isTrue()) {
        m_peer->requestFocus();
        selectAll();
    } else if (tagName() != u"Button") {
        m_peer->passFocusOn();
    }
}

// Where a colour of null takes its value from.
Peer* GuiComp::inheritedColours() const
{
    return m_parent && getComp() && getComp()->parentWidget() ? m_parent->peer() : nullptr;
}

void GuiComp::setForeground(const PropWrite& write)
{
    if (!write.isNull())
        toPeer (&Peer::setForeground)(*this, write);
    else if (const Peer* source = inheritedColours())
        peer()->setForeground(source->foreground());
}

void GuiComp::setBackground(const PropWrite& write)
{
    if (!write.isNull())
        toPeer (&Peer::setBackground)(*this, write);
    else if (const Peer* source = inheritedColours())
        peer()->blendInto(*source);
}

const Choices<BorderSide>& borderSides()
{
    using enum BorderSide;
    static const Choices<BorderSide> sides{{Globals::CENTER, Center},
                                           {Globals::NORTH, North},
                                           {Globals::SOUTH, South},
                                           {Globals::EAST, East},
                                           {Globals::WEST, West}};
    return sides;
}

const Choices<Border::Kind>& borderKinds()
{
    using enum Border::Kind;
    static const Choices<Border::Kind> kinds{{Globals::EMPTY, Empty},
                                             {Globals::LINE, Line},
                                             {Globals::BEVEL, Bevel},
                                             {Globals::ETCHED, Etched},
                                             {Globals::ROUND, Titled}};
    return kinds;
}

Value fontToValue(const QFont& font, Location location)
{
    const Ref<GuiAbsComp> tag = GuiAbsComp::create("Font", location);
    auto* role = tag ? tag->as<FontRole>() : nullptr;
    if (!role)
        return NullNode::self;
    role->setFont(font);
    return tag;
}

std::optional<QFont> fontOf(const PropWrite& write)
{
    if (const auto* role = write.value.as<FontRole>())
        return role->getFont();
    write.refuse("font expected: ");
    return std::nullopt;
}

} // namespace zun
