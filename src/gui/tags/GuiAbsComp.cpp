/*
 * Builds a tag from its markup definition and gives scripts and Qt events a guarded way into it.
 * initializeComp() sets the order: logical parent, owner's field, the plate's properties, the
 * definition's own, and last the parts. Each markup property passes through evalMarkup(), which
 * evaluates it, leaves it as an expression or parks it, and then, unless parked, through doProp(),
 * which looks up its name in the table of the tag's class. Event filters and queued actions hang
 * on one lifeline object that the tag owns, so they end with it.
 */
#include "gui/tags/GuiAbsComp.h"

#include "gui/tags/TagTable.h"
#include "misc/ScopedValue.h"
#include "parse/node/decl/GuiDefNode.h"
#include "parse/node/expr/ChoiceNodes.h"
#include "parse/node/expr/IdNode.h"
#include "run/obj/ClassObj.h"

#include <QEvent>

namespace zun {

namespace {

// These hold an expression for later, or a type.
bool staysUnevaluated(const QString& name)
{
    using namespace Globals;
    return name == ACTION || name == ENABLE || name == VISIBLE || name == LINK || name == CALC || name == REF
           || name == TYPE;
}

// Shows events of chosen types to a handler under the tag's guard. The watcher is a child of the
// tag's lifeline and so does not outlast the tag, which is why a plain reference is enough.
class EventWatcher final : public QObject {
public:
    EventWatcher(GuiAbsComp& tag, QList<QEvent::Type> types, std::function<bool(QEvent&)> handler)
        : m_tag(tag), m_types(std::move(types)), m_handler(std::move(handler))
    {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The tag, and this watcher with it, may be gone when the guard returns.
        bool swallowed = false;
        if (m_types.contains(event->type()))
            m_tag.guarded([&] { swallowed = m_handler(*event); });
        // A handler that throws or is not run leaves this false, and the event goes on to its
        // target.
        return swallowed;
    }

private:
    GuiAbsComp& m_tag;
    QList<QEvent::Type> m_types;
    std::function<bool(QEvent&)> m_handler;
};

} // namespace

const PropTable& GuiAbsComp::props()
{
    const auto id = [](GuiAbsComp& tag) { return tag.getId().isEmpty() ? nullptr : SymNode::define(tag.getId()); };
    const auto refuseId = [](GuiAbsComp&, const PropWrite& write) -> Value {
        write.refuse("element identifier can't be defined as a property: ");
        return VoidNode::self;
    };
    const auto setHandy = [](GuiAbsComp& tag, const Value& value) -> Value {
        tag.m_handy = value;
        return VoidNode::self;
    };
    // clang-format off
    static const auto table = extend<GuiAbsComp>({}, {
        {Globals::ID, Kind::Symbol, id, refuseId},
        {Globals::HANDY, Kind::Vague, &GuiAbsComp::m_handy, setHandy},
    });
    // clang-format on
    return table;
}

const QString& GuiAbsComp::tagName() const
{
    return tagClass().name();
}

const QString& GuiAbsComp::getId() const
{
    return getDef().getId();
}

AbsNode& GuiAbsComp::getProperty(const QString& name) const
{
    return *getDef().getTag().getProp(name);
}

// The virtual dereference() decides what a tag stands for; unless a class overrides it, that is
// the tag itself.
AbsNode& GuiAbsComp::derefVal(AbsNode& value)
{
    auto* tag = value.as<GuiAbsComp>();
    return tag ? tag->dereference() : value;
}

// A null value pointer means a read, anything else a write. A table entry without a getter counts
// as unknown for both.
Value GuiAbsComp::doProp(Env& env, Location location, const QString& name, AbsNode* value)
{
    // The getter or setter may run script code that drops the last reference to the tag or the
    // value, so both are held until the return.
    const Ref<GuiAbsComp> held(this);
    const Value heldValue(value);
    const Prop* prop = tagClass().props().find(name);
    if (!prop || !prop->get)
        return doUnknownProp(location, name, value);
    try {
        return value ? prop->set(*this, {env, location, *value}) : prop->get(*this, env, location);
    } catch (const Abandoned&) {
        // Only Abandoned ends quietly with the null value; other exceptions go on to the caller.
        return NullNode::self;
    }
}

Value GuiAbsComp::doPart(Env& env, Location location, bool, AbsNode&)
{
    return env.error(location, "doPart() invoked on a gui component that doesn't allow it");
}

void GuiAbsComp::setValueAndCatch(Location location, const Value& value)
{
    env().catchAll(location, [&] { setValue(location, value); });
}

void GuiAbsComp::htmlIndent(StrBuffer& buffer, int tabs)
{
    if (tabs > 0)
        buffer.append(QString(tabs, '\t'));
}

Value GuiAbsComp::evalDelayedExpr(Location location, const Value& expression)
{
    Value result = NullNode::self;
    // The parameter may refer to a field that the evaluation itself replaces, so this copy keeps
    // the expression alive until it has run.
    if (const Value held = expression; held && !held->isNull()) {
        env().catchAll(location, [&] {
            const DisFrame frame(*this);
            result = env().evalForHost(*held);
        });
    }
    return result;
}

QString GuiAbsComp::hostClassName() const
{
    // The name is copied first because replace() works in place: "Pane.scroll" gives
    // "GuiPane_scroll" and the class keeps its own name.
    return "Gui" + QString(tagName()).replace('.', '_');
}

void GuiAbsComp::trace(Tracer& tracer)
{
    Component::trace(tracer);
    tracer(m_handy);
}

GuiAbsComp::DisFrame::DisFrame(const GuiAbsComp& tag)
{
    ClassObj* owner = tag.getDis();
    const StackFrame* top = env().safePeekStackFrame();
    // No frame is pushed without an owner that has an actual object, nor when the owner's frame is
    // on top already, so nested uses for the same owner add nothing.
    if (owner && owner->getActualObj() && (!top || top->getDis() != owner))
        m_frame.emplace(env(), make<StackFrame>(owner, nullptr, nullptr));
}

// The tag is in its owner's field before its properties and parts are made, since their expressions may name it.
void GuiAbsComp::initializeComp(Env& env, Component* parent)
{
    StackGuard::check();
    setLogicalParent(parent ? parent->as<GuiAbsComp>() : nullptr);
    storeInOwner(env);
    // The plate comes first, so where both give the same property, the definition's own value is
    // set later and has the last word.
    if (const GuiDefNode* plate = getDef().getPlate())
        doPropsOf(*plate);
    doPropsOf(getDef());
    doParts();
}

Value GuiAbsComp::doUnknownProp(Location location, const QString& name, AbsNode* value)
{
    env().error(location, "invalid <" + getDef().getTagName() + "> property name: " + name);
    return value ? VoidNode::self : TrueNode::self;
}

void GuiAbsComp::watch(QObject& target, QList<QEvent::Type> types, std::function<bool(QEvent&)> handler)
{
    auto* watcher = new EventWatcher(*this, std::move(types), std::move(handler));
    // As a child of the lifeline the watcher is deleted with the tag, and Qt then takes the filter
    // off the target, which may live longer.
    watcher->setParent(&lifeline());
    target.installEventFilter(watcher);
}

void GuiAbsComp::later(std::function<void()> action)
{
    // The lifeline is the receiver of the queued call. Qt discards the call when its receiver is
    // destroyed, so the captured pointer is not used after the tag has gone.
    QMetaObject::invokeMethod(
        &lifeline(), [this, action = std::move(action)] { guarded(action); }, Qt::QueuedConnection);
}

Ref<Component> GuiAbsComp::createByName(const QString& tagName, Location location, ClassObj* owner)
{
    Ref<Component> made = GuiDefNode::createStdDef(location, tagName, nullptr).createComp(env(), owner, nullptr);
    if (made)
        made->setDebugLine(location);
    return made;
}

const TagClass& GuiAbsComp::tagClass() const
{
    // The cast is unchecked: the component class of every tag must be a TagClass.
    return static_cast<const TagClass&>(getComponentClass());
}

void GuiAbsComp::doPropsOf(const GuiDefNode& definition)
{
    if (!definition.getTag().hasProperties())
        return;
    const DisFrame frame(*this);
    // The loop walks a copy, so it stays valid if an expression or a setter changes the
    // definition's list.
    for (const NamedValue& property : std::vector(definition.getTag().getProps())) {
        if (const Value value = evalMarkup(property))
            doProp(env(), this, property.name, value.get());
    }
}

// A null pointer for an expression in braces that fails: it may name what the owner does not have yet, and is parked.
Value GuiAbsComp::evalMarkup(const NamedValue& property)
{
    // A bare name is not looked up as a variable; the setter receives the name itself.
    if (property.value->is<IdNode>() || staysUnevaluated(property.name))
        return property.value;
    if (const auto* enclosed = property.value->as<EnclosedExprNode>(); !enclosed || !enclosed->isBraced())
        return env().evalForHost(*property.value);
    try {
        // A failure is expected here and leads to parking, so the error dialog is off for this
        // evaluation only. The flag is restored on either way out.
        const ScopedValue quietly(env().showErrDlg, false);
        return env().evalForHost(*property.value);
    } catch (const std::exception&) {
        parkProperty(property.name);
        return nullptr;
    }
}

void GuiAbsComp::doParts()
{
    makeParts([this](AbsNode& part) { doPart(env(), this, true, part); });
}

void GuiAbsComp::makeParts(const std::function<void(AbsNode& part)>& take)
{
    for (GuiDefNode* definition : getDef().getParts()) {
        // A part that could not be made is skipped and the rest still follow. The outer Value
        // holds what derefVal() gave, which may be another object than the part, while it is
        // handed over.
        if (const Ref<Component> part = definition->createComp(env(), getDis(), this))
            take(*Value(&derefVal(*part)));
    }
}

QObject& GuiAbsComp::lifeline()
{
    // Made at first use, so a tag that nothing listens for or points back to carries no QObject.
    if (!m_lifeline)
        m_lifeline = std::make_unique<QObject>();
    return *m_lifeline;
}

} // namespace zun
