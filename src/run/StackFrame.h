// One activation: the this-object, the method, its local variables and the call site.
//
// A frame can outlive its call (as the creator of an anonymous object, or waiting for a reply), and it can grow while
// it runs (sys.parse declares variables), so nobody keeps a pointer to a slot while script code runs.
#pragma once

#include "parse/node/MethodCall.h"
#include "run/Slot.h"

#include <memory>

namespace zun {

class ClassObj;
class MethodNode;

class StackFrame final : public Counted {
public:
    // Any of the three may be null. The frame gets the method's slots, all empty.
    StackFrame(Ref<ClassObj> dis, MethodNode* method, Ref<MethodCall> call);
    ~StackFrame() override { deallocate(m_slots, m_slotCount); }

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

    int getVarCount() const { return static_cast<int>(m_slotCount); }
    int getArgCount() const { return m_call ? m_call->getArgsCount() : 0; }

    // The first only looks; the second raises "called prematurely" for a number beyond the method's slots.
    bool hasSlot(int number) const { return static_cast<uint32_t>(number) < m_slotCount; }
    Slot& slot(int number) { return hasSlot(number) ? m_slots[static_cast<uint32_t>(number)] : growTo(number); }
    [[noreturn]] void raisePrematureCall() const;

    Value getNthVar(int number) { return slot(number).node(); }
    void setNthVar(int number, Value value) { slot(number) = std::move(value); }

    // The qualified id of the call; "???" without one.
    QString callId() const;

    // One line of a stack trace, without its number.
    QString toString() const;

    void trace(Tracer& tracer) override;

private:
    friend class CallFrame;

    static Slot* allocate(uint32_t count)
    {
        auto* slots = static_cast<Slot*>(Pool::allocate(count * sizeof(Slot)));
        std::uninitialized_default_construct_n(slots, count);
        return slots;
    }

    static void deallocate(Slot* slots, uint32_t count)
    {
        std::destroy_n(slots, count);
        Pool::free(slots, count * sizeof(Slot));
    }

    Slot& growTo(int number);

    Ref<ClassObj> m_dis;
    MethodNode* m_method;
    Ref<MethodCall> m_call;
    uint32_t m_slotCount;
    Slot* m_slots;
    StackFrame* m_nextSpare = nullptr;
};

} // namespace zun
