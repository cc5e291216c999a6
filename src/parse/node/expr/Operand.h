// A child expression as its parent holds it. Analysis notes whether it is a local variable or a number literal, so
// that the parent can read it without a call, and looks through parentheses.
//
// Each short cut means the same as asking the node, which is what happens whenever one does not apply.
#pragma once

#include "parse/node/expr/IdNode.h"
#include "run/Env.h"

namespace zun {

class Operand {
public:
    Operand() = default;
    explicit Operand(Ref<AbsNode> node) : m_core(node.get()), m_node(std::move(node)) {}

    // The node as it was written.
    AbsNode* get() const { return m_node.get(); }
    AbsNode* operator->() const { return get(); }
    AbsNode& operator*() const { return *m_node; }
    explicit operator bool() const { return bool(m_node); }

    void analyze(Parser& parser);

    // Reading

    Value value(Env& env) const
    {
        Slot* slot = findLocal(env);
        return slot ? Value(slot->node()) : m_core->eval(env);
    }

    // See AbsNode::evalNumber().
    Number number(Env& env) const
    {
        if (const Slot* slot = findLocal(env); slot && slot->number())
            return slot->number();
        return m_literal ? m_literal : m_core->evalNumber(env);
    }

    // The same for an operand that says so; see AbsNode::computesNumber().
    bool computesNumber() const { return m_computesNumber; }
    Number computedNumber(Env& env) const { return m_core->evalNumber(env); }

    // For keeping: the very node that the expression yields, or a computed number.
    Slot fetch(Env& env) const
    {
        if (!m_computesNumber)
            return value(env);
        const Number number = computedNumber(env);
        return number ? Slot(number) : Slot(std::move(env.nonNumber));
    }

    Truth truth(Env& env) const { return m_core->evalBool(env); }
    bool holds(Env& env) const { return truth(env) == Truth::True; }

    // Writing

    void store(Env& env, Number number) const
    {
        if (Slot* slot = findLocal(env))
            *slot = number;
        else
            m_node->assignNumber(env, number);
    }

    void store(Env& env, Value value) const
    {
        if (Slot* slot = findLocal(env))
            *slot = std::move(value);
        else
            m_node->assign(env, std::move(value));
    }

    // Whether the operand is a plain variable or field that holds this very node.
    bool isVariableHolding(Env& env, const AbsNode& node) const;

    void trace(Tracer& tracer) { tracer(m_node); }

private:
    // Null unless the operand is a variable of the frame on top.
    Slot* findLocal(Env& env) const
    {
        StackFrame& frame = env.currentFrame();
        return frame.hasSlot(m_localOrd) ? &frame.slot(m_localOrd) : nullptr;
    }

    int m_localOrd = IdNode::NOT_LOCAL;
    bool m_computesNumber = false;
    Number m_literal;
    AbsNode* m_core = nullptr;
    Ref<AbsNode> m_node;
};

} // namespace zun
