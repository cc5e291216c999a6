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
    : m_dis(std::move(dis)), m_method(method), m_call(std::move(call)), m_slotCount(method ? method->getVarCount() : 0),
      m_slots(allocate(m_slotCount))
{}

AbsNode* StackFrame::getDisOrClass() const
{
    if (m_dis)
        return m_dis.get();
    return m_method ? m_method->getKlass() : nullptr;
}

// The method may have gained variables since this frame was made.
Slot& StackFrame::growTo(int number)
{
    if (!m_method || number < 0 || number >= m_method->getVarCount())
        raisePrematureCall();
    const uint32_t count = m_method->getVarCount();
    Slot* slots = allocate(count);
    std::move(m_slots, m_slots + m_slotCount, slots);
    deallocate(std::exchange(m_slots, slots), std::exchange(m_slotCount, count));
    return m_slots[number];
}

void StackFrame::raisePrematureCall() const
{
    throw ZunThrow(m_call.get(), "method " + callId() + "() called prematurely");
}

void StackFrame::trace(Tracer& tracer)
{
    tracer(m_dis, m_call);
    for (Slot& slot : std::span(m_slots, m_slotCount))
        slot.trace(tracer);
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
