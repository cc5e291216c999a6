// A call's names, its evaluation and its printed form. MethodCallAnalysis.cpp chooses the method.

#include "parse/node/expr/MethodCallExprNode.h"

#include "parse/node/expr/Checks.h"
#include "parse/node/expr/ReceiverNodes.h"
#include "run/obj/ClassObj.h"

namespace zun {

// Everything goes through the setters, because they also derive the flags and m_resolved. A call
// built with a MethodNode is thus resolved from the start, while one built with an IdNode has to
// wait for analysis.
MethodCallExprNode::MethodCallExprNode(Location location, Ref<AbsNode> primary, Ref<AbsNode> method, NodeList args,
                                       bool guarded)
    : MethodCall(location), m_target(NullNode::self), m_guarded(guarded)
{
    // A call that is built at run time holds values, and may be kept by one of them.
    if (primary && (primary->is<ClassObj>() || primary->is<ClassNode>()))
        track();
    setOrigPrimary(std::move(primary));
    setOrigMethod(std::move(method));
    setArgs(std::move(args));
}

// Sets both copies. setPrimary() alone replaces only the receiver that is evaluated, and pp() goes
// on printing the original one.
void MethodCallExprNode::setOrigPrimary(Ref<AbsNode> primary)
{
    m_origPrimary = primary;
    setPrimary(std::move(primary));
}

// The flags are read off the node before it is moved into the operand. `super` sets m_onThis as
// well as m_throughSuper, since both words mean the current frame's object and differ only in the
// search for an override.
void MethodCallExprNode::setPrimary(Ref<AbsNode> primary)
{
    m_onClass = primary && primary->is<ClassNode>();
    m_throughSuper = primary && primary->is<SuperNode>();
    m_onThis = m_throughSuper || (primary && primary->is<ThisNode>());
    m_primary = Operand(std::move(primary));
}

void MethodCallExprNode::setOrigMethod(Ref<AbsNode> method)
{
    m_origMethod = method;
    setMethod(std::move(method));
}

// m_resolved is a plain pointer to the node that m_method holds, so the two must change together.
// It is null for an IdNode and for no method at all.
void MethodCallExprNode::setMethod(Ref<AbsNode> method)
{
    m_method = std::move(method);
    m_resolved = m_method ? m_method->as<MethodNode>() : nullptr;
}

void MethodCallExprNode::setArgs(NodeList args)
{
    m_operands.clear();
    m_operandCount = NO_OPERANDS;
    MethodCall::setArgs(std::move(args));
}

void MethodCallExprNode::trace(Tracer& tracer)
{
    MethodCall::trace(tracer);
    tracer(m_origPrimary);
    m_primary.trace(tracer);
    for (Operand& operand : m_operands)
        operand.trace(tracer);
}

bool MethodCallExprNode::hasRemoteBody() const
{
    return m_resolved && m_resolved->hasRemoteBody();
}

TypeNode* MethodCallExprNode::getType() const
{
    return m_resolved ? m_resolved->getType() : TypeNode::unknownType;
}

// With a receiver of type Order and the method total this gives "Order.total", or "Order?.total"
// for a guarded call. A call without a receiver gives the bare name even when the receiver is
// asked for.
QString MethodCallExprNode::getMethodId(bool withReceiver) const
{
    QString name = m_method ? m_method->getName() : "null";
    if (!withReceiver || !m_primary)
        return name;
    return m_primary->getType()->toString() + (m_guarded ? "?." : ".") + name;
}

QString MethodCallExprNode::getQualifiedId() const
{
    return m_resolved ? m_resolved->getQualifiedId() : getMethodId(false);
}

QString MethodCallExprNode::signature() const
{
    QStringList types;
    for (const Ref<AbsNode>& arg : m_args)
        types.append(arg->getType()->toString());
    return getMethodId(true) + '(' + types.join(", ") + ')';
}

// A class as receiver needs no evaluation and supplies no object. An unresolved call on a class
// takes the other branch, which ends in refuseAsUnresolved().
[[gnu::always_inline]] inline void MethodCallExprNode::call(Env& env)
{
    if (m_onClass && m_resolved)
        m_resolved->evalForObj(env, nullptr, *this);
    else
        callOnReceiver(env);
}

Value MethodCallExprNode::eval(Env& env)
{
    call(env);
    return env.returnValue.take();
}

// A result that is no number comes back as an empty Number, with the value itself left in
// env.nonNumber. Running the call again to get at it would repeat its side effects.
Number MethodCallExprNode::evalNumber(Env& env)
{
    call(env);
    const Number number = env.returnValue.number();
    if (!number) [[unlikely]]
        env.nonNumber = env.returnValue.take();
    return number;
}

Completion MethodCallExprNode::exec(Env& env)
{
    call(env);
    env.returnValue.clear();
    return env.outcome();
}

// The search starts at the object's own class, so the nearest override wins. It needs m_resolved
// to be set.
inline MethodNode* MethodCallExprNode::findOverride(const ClassObj& obj) const
{
    for (const ClassNode* klass = obj.getKlass(); klass; klass = klass->getParentIfAnonym()) {
        if (MethodNode* method = klass->findOverridingOf(*m_resolved))
            return method;
    }
    return nullptr;
}

// Needs a resolved method that is not static, which callOnReceiver() has checked.
[[gnu::always_inline]] inline void MethodCallExprNode::callOn(Env& env, ClassObj& receiver)
{
    ClassObj* obj = &receiver;
    MethodNode* method = m_resolved;
    // When the object's class is the one that declares the method, there is nothing to search for.
    // A call through `super` must skip the search too: it would find the override that the call is
    // trying to get past.
    if (obj->getKlass() != method->getKlass() && !m_throughSuper) {
        obj = obj->relevantFor(*method->getKlass());
        if (!obj) [[unlikely]]
            return callWithoutObject(env, nullptr);
        method = findOverride(*obj);
        if (!method) [[unlikely]]
            return refuseAsUnresolved(env);
    }
    if (method->getKlass()->isRemote() && obj->getActualObj() && method->getKlass()->getSource()) [[unlikely]]
        reportLocalObject(env);
    // The test is on the method found, not on m_resolved, as the search may have replaced it.
    method->evalForObj(env, method->isStatic() ? nullptr : obj, *this);
}

void MethodCallExprNode::callOnReceiver(Env& env)
{
    // `this` and `super` come from the frame instead. The receiver is handed on as a bare pointer,
    // so this local has to last until the call is over.
    const Value evaluated = m_primary && !m_onThis ? m_primary.value(env) : nullptr;
    AbsNode* receiver = m_onThis ? env.currentFrame().getDis().get() : evaluated.get();
    auto* obj = receiver ? receiver->as<ClassObj>() : nullptr;
    if (obj && m_resolved && !m_resolved->isStatic()) [[likely]]
        callOn(env, *obj);
    else
        callWithoutObject(env, receiver);
}

// A static method drops the receiver that has been evaluated for it. Everything else that comes here ends here.
void MethodCallExprNode::callWithoutObject(Env& env, const AbsNode* receiver)
{
    // The guard comes first: with a null `a`, `a?.f()` gives an empty result even if f is static
    // or unresolved, and f does not run.
    if (m_guarded && (!receiver || receiver->isNull())) {
        env.returnValue.clear();
    } else if (!m_resolved) {
        refuseAsUnresolved(env);
    } else if (m_resolved->isStatic() || !m_primary) {
        m_resolved->evalForObj(env, nullptr, *this);
    } else {
        env.objectOrFault(lineOr(*m_primary, this), nullptr);
        env.returnValue = Value(VoidNode::self);
    }
}

// The error's value becomes the result of the call, so eval() finds something to take.
void MethodCallExprNode::refuseAsUnresolved(Env& env) const
{
    env.returnValue = env.error(this, unresolvedText());
}

QString MethodCallExprNode::unresolvedText() const
{
    return "unresolved method " + getMethodId(true);
}

void MethodCallExprNode::reportLocalObject(Env& env) const
{
    env.error(this, "remote " + callName() + " called on a local object");
}

void MethodCallExprNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    // `this(...)` and `super(...)` have no method name, so both the dot and the name are left out
    // for them.
    const bool isConstructorCall =
        m_primary && m_primary->is<ReceiverNode>() && (!m_origMethod || (m_resolved && m_resolved->isConstructor()));
    // A call without a receiver holds the same node twice. Without this test `total(3)` would
    // print as `total.total(3)`.
    if (m_origPrimary && m_origPrimary != m_origMethod) {
        if (m_onClass)
            buffer.append(m_origPrimary->getName());
        else
            m_origPrimary->pp(env, 0, buffer, flags);
        if (!isConstructorCall)
            buffer.append(m_guarded ? "?." : ".");
    }
    if (!isConstructorCall)
        buffer.append(getMethodId(false));
    ppExprList(env, m_args, buffer, flags);
}

} // namespace zun
