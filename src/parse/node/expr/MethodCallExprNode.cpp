// A call's names, its evaluation and its printed form. MethodCallAnalysis.cpp chooses the method.

#include "parse/node/expr/MethodCallExprNode.h"

#include "parse/node/expr/Checks.h"
#include "parse/node/expr/ReceiverNodes.h"
#include "run/obj/ClassObj.h"

namespace zun {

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

void MethodCallExprNode::setOrigPrimary(Ref<AbsNode> primary)
{
    m_throughSuper = primary && primary->is<SuperNode>();
    m_origPrimary = primary;
    m_primary = Operand(std::move(primary));
}

void MethodCallExprNode::setOrigMethod(Ref<AbsNode> method)
{
    m_origMethod = method;
    setMethod(std::move(method));
}

void MethodCallExprNode::setMethod(Ref<AbsNode> method)
{
    m_method = std::move(method);
    m_resolved = m_method ? m_method->as<MethodNode>() : nullptr;
}

void MethodCallExprNode::setArgs(NodeList args)
{
    m_operands.clear();
    m_operands.reserve(args.size());
    for (const Ref<AbsNode>& arg : args)
        m_operands.emplace_back(arg);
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

QString MethodCallExprNode::getMethodId(bool withReceiver) const
{
    const QString name = m_method ? m_method->getName() : "null";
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

Number MethodCallExprNode::evalNumber(Env& env)
{
    Slot result = call(env);
    if (!result.number())
        env.nonNumber = result.take();
    return result.number();
}

Completion MethodCallExprNode::exec(Env& env)
{
    call(env);
    return Completion::Normal;
}

Slot MethodCallExprNode::call(Env& env)
{
    if (m_primary && !m_primary->is<ClassNode>()) {
        const Value receiver = m_primary.value(env);
        if (m_guarded && receiver->isNull())
            return receiver;
        if (m_resolved && !m_resolved->isStatic())
            return callOn(env, *receiver);
    }
    if (!m_resolved)
        return env.error(this, "unresolved method " + getMethodId(true));
    return m_resolved->evalForObj(env, nullptr, *this);
}

Slot MethodCallExprNode::callOn(Env& env, AbsNode& receiver)
{
    ClassObj* obj = receiver.as<ClassObj>();
    MethodNode* method = m_resolved;
    if (obj && obj->getKlass() != method->getKlass() && !m_throughSuper) {
        obj = method->getRelevantDis(*obj);
        method = obj ? findOverride(*obj) : nullptr;
    }
    if (!obj) {
        env.validateObj(lineOr(*m_primary, this), nullptr);
        return Value(VoidNode::self);
    }
    if (!method)
        return env.error(this, "unresolved method " + getMethodId(true));
    if (const ClassNode& owner = *method->getKlass(); owner.isRemote() && obj->getActualObj() && owner.getSource())
        env.error(this, "remote " + callName() + " called on a local object");
    return method->evalForObj(env, obj, *this);
}

MethodNode* MethodCallExprNode::findOverride(const ClassObj& obj) const
{
    for (const ClassNode* klass = obj.getKlass(); klass; klass = klass->getParentIfAnonym()) {
        if (MethodNode* method = klass->findOverridingOf(*m_resolved))
            return method;
    }
    return nullptr;
}

void MethodCallExprNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    const bool isConstructorCall =
        m_primary && m_primary->is<ReceiverNode>() && (!m_origMethod || (m_resolved && m_resolved->isConstructor()));
    if (m_origPrimary && m_origPrimary != m_origMethod) {
        if (m_primary->is<ClassNode>())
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
