/*
 * Reads and writes what stands after the dot. Analysis settles the kind of access once, and
 * evaluation branches on it. Reads and number writes first ask findPlace() for a slot, which
 * evaluates nothing; failing that, the general routes evaluate the receiver and go through the
 * object, the static field or the component. A name that a class does not have leaves the access
 * Invalid: reading it gives the null value and assign() stores nothing.
 */
#include "parse/node/expr/ObjFieldExprNode.h"

#include "parse/Scope.h"
#include "parse/node/decl/FieldNode.h"
#include "parse/node/decl/GuiDefNode.h"
#include "parse/node/expr/CastNodes.h"
#include "parse/node/expr/Checks.h"
#include "parse/node/expr/ReceiverNodes.h"
#include "run/Component.h"
#include "run/obj/ClassObj.h"

namespace zun {

ObjFieldExprNode::ObjFieldExprNode(Location location, Ref<AbsNode> primary, Ref<IdNode> field, bool guarded)
    : DebugNode(location), m_primary(std::move(primary)), m_name(std::move(field)), m_type(TypeNode::vagueType),
      m_guarded(guarded)
{}

// The order of the tests matters: a receiver whose type is a class is always treated as an object,
// and only then are a cast and a named GUI element considered.
void ObjFieldExprNode::analyze(Parser& parser)
{
    m_primary.analyze(parser);
    TypeNode* type = resolvedTypeOf(parser, *m_primary);
    if (auto* klass = type->as<ClassNode>()) {
        resolveFieldLike(parser, *klass);
    } else if (const auto* cast = m_primary->as<CastGuiExprNode>()) {
        // The element is known only at evaluation. If the cast's GUI class yields no type for the
        // property, the type stays vague.
        m_access = Access::PropertyAfterCast;
        if (TypeNode* propertyType = GuiDefNode::getPropertyType(cast->getGuiClass(), m_name->getId()))
            m_type = propertyType;
    } else if (GuiDefNode* element = guiPrimary()) {
        resolveGuiProperty(parser, *element);
    } else {
        parser.error(m_primary.get(),
                     "'." + m_name->getId()
                         + "' expects a class, object, or gui element left-operand: " + type->toString());
    }
}

void ObjFieldExprNode::resolveFieldLike(Parser& parser, ClassNode& klass)
{
    // Tested before the look-up, so `class` never names a field. m_field stays null, and
    // readFrom() takes that as the request for the object's class.
    if (m_name->getId() == u"class") {
        m_access = Access::Class;
        return;
    }
    m_field = klass.findFieldLike(parser, m_name->getId());
    if (!m_field) {
        parser.error(m_name.get(), "undefined field: " + m_name->getId());
        return;
    }
    m_access = m_field->isStatic() ? Access::StaticField : Access::Field;
    m_ofThis = m_primary->is<ThisNode>();
    // Inside a parameter's default the receiver is replaced by a DefaultReceiverNode. m_ofThis
    // must then be cleared, or findPlace() would bypass the new receiver and use the current
    // frame's object. A receiver already replaced is left alone, so a second analysis does not
    // wrap it twice.
    if (m_access == Access::Field && parser.getScope().defaultsOf() && !m_primary->is<DefaultReceiverNode>()) {
        m_primary = Operand(DefaultReceiverNode::ofField(this, m_primary.get(), *m_field));
        m_ofThis = false;
    }
    // Keeps the address of the slot, not its content, which may still be empty. findPlace()
    // therefore checks the content each time.
    if (auto* field = m_field->as<FieldNode>(); field && field->isStatic())
        m_staticPlace = &field->staticSlot();
    m_field->checkAccess(this, parser);
    m_type = resolvedTypeOf(parser, *m_field);
}

void ObjFieldExprNode::resolveGuiProperty(Parser& parser, GuiDefNode& element)
{
    m_access = Access::Property;
    if (TypeNode* type = GuiDefNode::getPropertyType(element.getGuiClass(parser), m_name->getId()))
        m_type = type;
    else
        parser.error(m_name.get(), "invalid property: " + m_primary->getName() + dot() + m_name->getId());
}

// The GUI element that the receiver names, or null.
GuiDefNode* ObjFieldExprNode::guiPrimary() const
{
    // Two forms can name an element: a plain id, as in `button.text`, and a field-like member, as
    // in `window.button.text`. Any other receiver gives null.
    AbsNode* named = nullptr;
    if (const auto* id = m_primary->as<IdNode>())
        named = id->getNode();
    else if (const auto* access = m_primary->as<ObjFieldExprNode>())
        named = access->m_field;
    return named ? named->as<GuiDefNode>() : nullptr;
}

TypeNode* ObjFieldExprNode::getType() const
{
    return m_type.get();
}

bool ObjFieldExprNode::assignable() const
{
    // Property is set only after guiPrimary() has found an element, so the result can be used
    // without a null test.
    if (m_access == Access::Property)
        return !guiPrimary()->isFinal();
    // Other field-like members and `class` can't be assigned. After a cast the answer is yes for
    // now, and accessPropertyAfterCast() looks at the element's finality when the write happens.
    return m_field ? m_field->kind() == NodeKind::Field && !m_field->isFinal() : m_access == Access::PropertyAfterCast;
}

// Where an instance field lies, in the common case; else null.
inline Value* ObjFieldExprNode::findPlaceIn(const AbsNode& receiver) const
{
    // Uses m_field unchecked, so it may be called for Access::Field only.
    const auto* obj = receiver.as<ClassObj>();
    return obj ? obj->findPlainSlot(*m_field) : nullptr;
}

Value* ObjFieldExprNode::findPlace(Env& env) const
{
    // An empty static slot counts as no place, which sends the read on to evalGetStatic().
    if (m_access != Access::Field)
        return m_staticPlace && *m_staticPlace ? m_staticPlace : nullptr;
    const AbsNode* receiver = m_ofThis ? env.currentFrame().getDis().get() : m_primary.peek(env);
    return receiver ? findPlaceIn(*receiver) : nullptr;
}

Value ObjFieldExprNode::eval(Env& env)
{
    const Value* place = findPlace(env);
    return place ? *place : evalInGeneral(env);
}

Number ObjFieldExprNode::evalNumber(Env& env)
{
    const Value* place = findPlace(env);
    return place ? env.unbox(**place) : env.unbox(*evalInGeneral(env));
}

// The receiver is evaluated once here, and the same value serves both the slot and the slower
// read. Evaluating it again would repeat its side effects.
[[gnu::noinline]] Value ObjFieldExprNode::evalInGeneral(Env& env)
{
    if (m_access == Access::Field) [[likely]] {
        const Value receiver = m_primary.value(env);
        const Value* place = findPlaceIn(*receiver);
        return place ? *place : readFrom(env, *receiver);
    }
    switch (m_access) {
    case Access::StaticField: return m_field->evalGetStatic(env);
    case Access::Class: return readFrom(env, *m_primary.value(env));
    case Access::Property: return accessProperty(env, nullptr);
    case Access::PropertyAfterCast: return accessPropertyAfterCast(env, nullptr);
    default: return NullNode::self;
    }
}

Value ObjFieldExprNode::readFrom(Env& env, AbsNode& receiver)
{
    if (auto* obj = receiver.as<ClassObj>())
        return m_field ? obj->getObjField(env, this, *m_field) : obj->getKlass();
    // The guard excuses a null receiver only. With `x?.name`, a null x gives the null value, but
    // an x that holds a number is still a fault.
    if (!m_guarded || !receiver.isNull())
        env.fault(this, "attempt to access a field of a non-object: " + receiver.getType()->toString() + '.'
                            + m_name->getId());
    return NullNode::self;
}

Value ObjFieldExprNode::assign(Env& env, Value value)
{
    switch (m_access) {
    // The temporary that holds the receiver lives to the end of the full expression, and so
    // outlasts writeTo().
    case Access::Field: writeTo(env, *m_primary.value(env), value); return value;
    case Access::StaticField: return m_field->evalSetStatic(env, std::move(value));
    case Access::Property: return accessProperty(env, value.get());
    case Access::PropertyAfterCast: return accessPropertyAfterCast(env, value.get());
    default: return value;
    }
}

// With a place at hand the number is stored straight into it. It is boxed for the object's setter
// only when there is none.
void ObjFieldExprNode::assignNumber(Env& env, Number number)
{
    if (Value* place = findPlace(env))
        NumberNode::store(*place, number);
    else
        assignNumberInGeneral(env, number);
}

[[gnu::noinline]] void ObjFieldExprNode::assignNumberInGeneral(Env& env, Number number)
{
    if (m_access != Access::Field)
        return AbsNode::assignNumber(env, number);
    const Value receiver = m_primary.value(env);
    // The store below does not look for an exception itself, unlike writeTo(), so the check has to
    // come before it.
    if (env.throwing())
        return;
    if (Value* place = findPlaceIn(*receiver))
        NumberNode::store(*place, number);
    else
        writeTo(env, *receiver, number.box());
}

// The receiver has been evaluated, so an exception that it threw stops the write.
void ObjFieldExprNode::writeTo(Env& env, AbsNode& receiver, Value value)
{
    if (env.throwing())
        return;
    if (auto* obj = receiver.as<ClassObj>())
        obj->setObjField(env, this, *m_field, std::move(value));
    else if (!m_guarded || !receiver.isNull())
        env.objectOrFault(this, nullptr);
}

// A property that reports inside a `try` ends at its report, and the exception goes on from here.
Value ObjFieldExprNode::writeOrRead(Env& env, Component& component, Location location, AbsNode* value) const
{
    try {
        return component.doProp(env, location, m_name->getId(), value);
    } catch (const Refused& refused) {
        env.throwRefused(refused);
        return value ? value : NullNode::self;
    }
}

// Reads when `value` is a null pointer, and else writes. An element is null until its turn to be created has come.
Value ObjFieldExprNode::accessProperty(Env& env, AbsNode* value)
{
    const Value element = m_primary.value(env);
    // Checked before the element is looked at, since otherwise a failed receiver would be reported
    // a second time as no GUI element.
    if (env.throwing())
        return value ? value : NullNode::self;
    if (auto* component = element->as<Component>())
        return writeOrRead(env, *component, this, value);
    // A value that is neither null nor an element is an error even with `?.`, while null is a
    // fault only without it.
    if (!element->isNull())
        env.error(this, "gui element expected: ", element.get());
    else if (!m_guarded)
        env.fault(this, "attempt to access a null object");
    return value ? value : NullNode::self;
}

// Unlike accessProperty(), a read that fails here gives back the receiver's own value, not the
// null value.
Value ObjFieldExprNode::accessPropertyAfterCast(Env& env, AbsNode* value)
{
    const Value element = m_primary.value(env);
    if (env.throwing())
        return value ? value : element.get();
    if (auto* component = element->as<Component>()) {
        // assignable() could not rule out a final element, because the cast hides which one it is
        // until now.
        if (value && component->getDef().isFinal())
            env.error(this, "can't assign to property of final gui element: " + m_name->getId());
        return writeOrRead(env, *component, m_primary.get(), value);
    }
    if (!m_guarded || !element->isNull())
        env.error(m_primary.get(), "gui element expected: ", element.get());
    return value ? value : element.get();
}

QString ObjFieldExprNode::toString() const
{
    return m_primary->toString() + dot() + m_name->getId();
}

void ObjFieldExprNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    // The margin goes to the receiver alone, as the rest continues its line.
    m_primary->pp(env, margin, buffer, flags);
    buffer.append(dot()).append(m_name->getId());
}

} // namespace zun
