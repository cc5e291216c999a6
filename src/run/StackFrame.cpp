#include "run/StackFrame.h"

#include "misc/Errors.h"
#include "parse/node/decl/MethodNode.h"
#include "parse/node/value/StrNode.h"
#include "run/obj/ClassObj.h"

#include <QStringList>

namespace zun {
namespace {

// A trace shows the arguments as they are written at the call site, not their values.
QString argumentText(const AbsNode& argument)
{
    if (argument.kind() == NodeKind::Str)
        return '"' + argument.toString() + '"';
    if (argument.isAtomic() && !argument.is<StrNode>())
        return argument.toString();
    return TypeNode::normName(argument.getType()->getName());
}

} // namespace

StackFrame::StackFrame(Ref<ClassObj> dis, MethodNode* method, Ref<MethodCall> call)
    : m_dis(std::move(dis)), m_method(method), m_call(std::move(call)), m_vars(method ? method->getVarCount() : 0)
{}

AbsNode* StackFrame::getDisOrClass() const
{
    if (m_dis)
        return m_dis.get();
    return m_method ? m_method->getKlass() : nullptr;
}

Value StackFrame::getNthVar(int number)
{
    const Value& value = slot(number);
    return value ? value.get() : NullNode::self;
}

// The method may have gained variables since this frame was made.
Value& StackFrame::growTo(int number)
{
    if (!m_method || number < 0 || number >= m_method->getVarCount())
        throw ZunThrow(m_call.get(), "method " + callId() + "() called prematurely");
    m_vars.resize(m_method->getVarCount());
    return m_vars[number];
}

QString StackFrame::callId() const
{
    return m_call ? m_call->getQualifiedId() : "???";
}

QString StackFrame::toString() const
{
    if (!m_call)
        return callId() + "()  called implicitly";
    QStringList arguments;
    for (const Ref<AbsNode>& argument : m_call->getArgs())
        arguments.append(argumentText(*argument));
    return callId() + '(' + arguments.join(", ") + ")  called at " + m_call->getDebugLine().toString();
}

} // namespace zun
