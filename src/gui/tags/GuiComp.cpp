// What a component does. Its properties stand in GuiCompProps.cpp.

#include "gui/tags/GuiComp.h"

#include "gui/GuiUtil.h"
#include "gui/tags/GuiContainer.h"
#include "gui/tags/TagRoles.h"
#include "misc/Format.h"
#include "misc/ScopedValue.h"
#include "run/Records.h"

#include <QKeyEvent>

namespace zun {

// Climbs from the widget through its parents. A peer whose component is dying is passed over, so
// the nearest live component above it answers, or null if there is none.
GuiComp* GuiComp::of(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (const Peer* peer = Peer::of(widget); peer && !peer->component()->isDying())
            return peer->component();
    }
    return nullptr;
}

GuiComp* GuiComp::allowedCompPart(AbsNode& value)
{
    auto* component = value.as<GuiComp>();
    return component && component->canBePart() ? component : nullptr;
}

bool GuiComp::mayLinkTo(Location location, GuiComp& parent)
{
    const GuiComp* above = &parent;
    // The climb starts at the new parent itself and stops at this component or at the top. If A
    // holds B, linking A into B climbs from B to A and is refused.
    while (above && above != this)
        above = above->getParent();
    // Members, logical parents and widgets each form a tree of their own, and none may close.
    const bool showsParent = m_peer && parent.getComp() && widget().isAncestorOf(parent.getComp());
    if (!above && !showsParent && !holds(parent))
        return true;
    env().error(location, INSIDE_ITSELF, this);
    return false;
}

void GuiComp::setEnable(const Value& expression)
{
    m_enable = expression;
    // Only a plain boolean takes effect at once. Any other expression is just stored until
    // maintainDown() evaluates it.
    if (peer() && expression->is<BoolNode>())
        peer()->setEnabled(expression->isTrue());
}

void GuiComp::setVisible(const Value& expression)
{
    m_visible = expression;
    if (peer() && expression->is<BoolNode>())
        peer()->setVisible(expression->isTrue());
}

bool GuiComp::showCursor(bool reset)
{
    // The arrow is handed on as no cursor, yet it counts as one in the result.
    if (m_cursor || reset)
        GuiUtil::setCompCursor(m_cursor == Qt::ArrowCursor ? std::nullopt : m_cursor);
    return m_cursor.has_value();
}

void GuiComp::refresh()
{
    if (QWidget* shown = getComp())
        shown->update();
}

void GuiComp::fireEvent(const QString& name)
{
    if (m_event)
        callEventMethod(SymNode::define(name));
}

// A handler that clears the selection and sets it again calls itself twice at every level, and would never end. So the
// events that one event sets off are counted, and beyond the first few levels there is only a ration of them.
void GuiComp::fireSelect()
{
    constexpr int FREE_LEVELS = 4;
    constexpr int RATION = 200;
    static int depth = 0;
    static int rationUsed = 0;
    // Depth 0 is an outermost event, which starts with a full ration. Both counters are shared by
    // all components, so two that select each other in turn are counted together.
    if (depth == 0)
        rationUsed = 0;
    // Depths 0 to 3 are free. From depth 4 on each event uses one of the 200, and when these are
    // spent, further ones at that depth are dropped.
    if (!m_event || (depth >= FREE_LEVELS && rationUsed == RATION))
        return;
    rationUsed += depth >= FREE_LEVELS;
    const Ref<GuiComp> held(this);
    const ScopedValue deeper(depth, depth + 1);
    // Two separate guards let the upkeep run even if the handler fails. The raised depth covers
    // both, so selections that the upkeep sets off are counted too.
    guarded([this] { fireEvent(Globals::SELECT); });
    guarded([this] { maintainGui(); });
}

bool GuiComp::onKeyPressed(const QKeyEvent& event)
{
    const Ref<GuiComp> parent = m_parent;
    auto* grid = parent ? parent->as<GridRole>() : nullptr;
    // Outside a grid, or for an event that privateEvent() claims, the key is reported as not
    // handled.
    return grid && !privateEvent(event) && grid->onCellKeyPress(event.key());
}

void GuiComp::maintainGui(bool force)
{
    StackGuard::check();
    // This level evaluates nothing and only passes the request up. The local reference keeps the
    // parent alive even if its work unlinks it from here.
    if (const Ref<GuiComp> parent = m_parent)
        parent->maintainGui(force);
}

// Each expression may change anything, a tab's content included, so the peer is asked for afresh after it.
void GuiComp::maintainDown(bool force)
{
    const bool parentShows = !m_parent || m_parent->showsMembers();
    // Force updates the enabled state even under a parent that hides its members, but the
    // visibility below still waits until the parent shows them.
    if (peer() && (force || parentShows)) {
        const bool on = !m_enable || evaluatesTrue(m_enable);
        if (peer())
            applyEnable(on && peer()->isInEnabledContainer() && (!m_parent || m_parent->enablesMembers()));
    }
    if (peer() && parentShows && m_visible && !m_visible->isNull()) {
        const bool shown = evaluatesTrue(m_visible);
        if (peer())
            peer()->setVisible(shown);
    }
}

bool GuiComp::bind(Location location, const Value& record)
{
    const Value key = m_key;
    if (!key || key->isNull())
        return false;
    // The value is set before the event, so a handler already finds the new one. The key was
    // copied, since script code run here may replace it.
    setValue(location, Util::getKeyVal(env(), location, *record, *key));
    fireEvent(Globals::BIND);
    afterBind();
    return true;
}

bool GuiComp::save(Location location, const Value& record)
{
    const Value key = m_key;
    if (!key || key->isNull())
        return false;
    // The event comes before getValue(), so a handler can still change what is stored.
    fireEvent(Globals::SAVE);
    Util::putKeyVal(env(), location, *record, key, getValue());
    return true;
}

void GuiComp::toHtml(StrBuffer& buffer, int indent)
{
    const Value value = getValue();
    QString text = value->isNull() ? QString() : formatValue(*value);
    if (holdsTypedText())
        text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
    htmlIndent(buffer, indent);
    buffer.append(text.isEmpty() ? HTML_BLANK : text.replace('\n', "<br>"));
}

void GuiComp::trace(Tracer& tracer)
{
    GuiAbsComp::trace(tracer);
    tracer(m_parent, m_key, m_enable, m_visible, m_popups);
    m_event.trace(tracer);
}

void GuiComp::own(std::unique_ptr<Peer> peer)
{
    m_peer = std::move(peer);
    // Gives the peer its way back, on which of() relies. The peer must not be null, and one owned
    // before is destroyed by the move.
    m_peer->m_component = this;
}

void GuiComp::setLogicalParent(GuiAbsComp* parent)
{
    // A logical parent that is no container, or is null, leaves the present parent as it is.
    if (auto* container = parent ? parent->as<GuiContainer>() : nullptr)
        setParent(container);
}

void GuiComp::callEventMethod(Value argument)
{
    m_event.call(*this, {this, std::move(argument)});
}

void GuiComp::applyEnable(bool on)
{
    // Without an expression the state is applied, but an expression that is the null value leaves
    // the peer's state alone.
    if (!m_enable || !m_enable->isNull())
        peer()->setEnabled(on);
}

void GuiComp::toHtmlHeading(StrBuffer& buffer, const QString& title) const
{
    int level = 1;
    // The component counts itself: a plain one inside one section gets level 2, a section inside
    // another gets level 3.
    for (const GuiComp* above = this; above; above = above->getParent())
        level += above->isHtmlSection();
    buffer.append(QString("<h%1>%2</h%1>\n").arg(QString::number(level), title));
}

bool GuiComp::evaluatesTrue(const Value& expression)
{
    if (expression->is<BoolNode>())
        return expression->isTrue();
    // Callers pass m_enable or m_visible by reference, and the evaluation may replace them, so the
    // copy keeps the expression until it is done.
    const Value held = expression;
    const DisFrame frame(*this);
    return env().catchAllEval(*held)->isTrue();
}

} // namespace zun
