// One activation: the this-object, the method, its local variables and the call site.
//
// A frame can outlive its call (as the creator of an anonymous object, or waiting for a reply), and it can grow while
// it runs (sys.parse declares variables), so nobody keeps a pointer to a slot while script code runs.
#pragma once

#include "parse/node/MethodCall.h"

#include <QVarLengthArray>

namespace zun {

class ClassObj;
class MethodNode;

class StackFrame final : public Counted {
public:
    // Any of the three may be null. The frame gets the method's slots, all empty.
    StackFrame(Ref<ClassObj> dis, MethodNode* method, Ref<MethodCall> call);

    // The way to keep a frame beyond its call: only a kept frame can lie on a cycle, so only it is traced.
    Ref<StackFrame> keep()
    {
        track();
        return this;
    }

    const Ref<ClassObj>& getDis() const { return m_dis; }
    MethodNode* getMethod() const { return m_method; }
    MethodCall* getCall() const { return m_call.get(); }

    // The this-object, else the method's class, else null.
    AbsNode* getDisOrClass() const;

    int getVarCount() const { return static_cast<int>(m_vars.size()); }
    int getArgCount() const { return m_call ? m_call->getArgsCount() : 0; }

    // An empty slot holds a null pointer. A number beyond the method's slots raises "called prematurely".
    Value& slot(int number)
    {
        return static_cast<size_t>(number) < static_cast<size_t>(m_vars.size()) ? m_vars[number] : growTo(number);
    }

    // An empty slot reads as the null value.
    Value getNthVar(int number);
    void setNthVar(int number, Value value) { slot(number) = std::move(value); }

    // One line of a stack trace, without its number.
    QString toString() const;

    void trace(Tracer& tracer) override { tracer(m_dis, m_call, m_vars); }

private:
    Value& growTo(int number);
    QString callId() const;

    Ref<ClassObj> m_dis;
    MethodNode* m_method;
    Ref<MethodCall> m_call;
    QVarLengthArray<Value, 8> m_vars;
};

} // namespace zun
