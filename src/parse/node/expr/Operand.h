// A child expression as its parent holds it. Analysis notes whether it is a local variable or a literal, so
// that the parent can read it without a call, and looks through parentheses.
//
// Each short cut means the same as asking the node, which is what happens whenever one does not apply.
#pragma once

#include "parse/node/expr/IdNode.h"
#include "run/Env.h"

namespace zun {

class Operand {
public:
    enum class Form : uint8_t { Local, Literal, Other };

    Operand() = default;
    explicit Operand(Ref<AbsNode> node) : m_core(node.get()), m_node(std::move(node)) {}

    // The node as it was written.
    AbsNode* get() const { return m_node.get(); }
    AbsNode* operator->() const { return get(); }
    AbsNode& operator*() const { return *m_node; }
    explicit operator bool() const { return bool(m_node); }

    void analyze(Parser& parser);
    Form form() const
    {
        return m_localOrd != IdNode::NOT_LOCAL ? Form::Local : m_literal ? Form::Literal : Form::Other;
    }
    Number literal() const { return m_literal; }
    bool computesNumber() const { return m_computesNumber; }

    // Reading

    Value value(Env& env) const
    {
        if (isLocal(env))
            return local(env).node();
        return m_isOwnValue ? Value(m_core) : m_core->eval(env);
    }

    // See AbsNode::evalNumber().
    Number number(Env& env) const
    {
        if (const Number number = glance<Form::Local>(env))
            return number;
        return m_literal ? m_literal : m_core->evalNumber(env);
    }

    // Whether the value is null. A local that holds a number is not given a node for the question.
    bool isNull(Env& env) const
    {
        if (isLocal(env))
            return local(env).kind() == NodeKind::Null;
        return m_isOwnValue ? m_core->isNull() : m_core->eval(env)->isNull();
    }

    Truth truth(Env& env) const { return m_core->evalBool(env); }
    bool holds(Env& env) const { return truth(env) == Truth::True; }

    // The number, for a caller that knows the operand's form. When that will not do, valueAfterGlance() gives the value
    // without evaluating anything twice.
    template <Form FORM>
    Number glance(Env& env) const
    {
        if constexpr (FORM == Form::Local)
            return isLocal(env) ? local(env).number() : Number();
        return FORM == Form::Literal ? m_literal : m_core->evalNumber(env);
    }
    Value valueAfterGlance(Env& env, Number glanced) const
    {
        return form() == Form::Local ? value(env) : env.box(glanced);
    }

    // The node that a local variable holds now, borrowed; null for every other operand.
    AbsNode* peek(Env& env) const { return isLocal(env) ? local(env).nodeIfAny() : nullptr; }

    // Whether the operand is a plain variable or field that holds this very node.
    bool isVariableHolding(Env& env, const AbsNode& node) const;

    // Writing. Nothing is stored while an exception is on its way. A statement ends on the exception that it
    // throws, so a caller that has evaluated nothing but locals and literals may store unchecked.

    [[gnu::always_inline]] void store(Env& env, Number number) const
    {
        if (!env.throwing()) [[likely]]
            storeUnchecked(env, number);
    }

    [[gnu::always_inline]] void store(Env& env, Value value) const
    {
        if (!env.throwing()) [[likely]]
            storeUnchecked(env, std::move(value));
    }

    [[gnu::always_inline]] void storeUnchecked(Env& env, Number number) const
    {
        if (isLocal(env))
            local(env) = number;
        else
            m_node->assignNumber(env, number);
    }

    [[gnu::always_inline]] void storeUnchecked(Env& env, Value value) const
    {
        if (isLocal(env))
            local(env) = std::move(value);
        else
            m_node->assign(env, std::move(value));
    }

    // Takes what evalNumber() has answered.
    [[gnu::always_inline]] void storeComputed(Env& env, Number number) const
    {
        if (number) [[likely]]
            store(env, number);
        else
            storeNonNumber(env);
    }

    // Whether the operand is a variable of the frame on top, and then its slot.
    bool isLocal(Env& env) const { return env.currentFrame().hasSlot(m_localOrd); }
    Slot& local(Env& env) const { return env.currentFrame().slot(m_localOrd); }

    void trace(Tracer& tracer) { tracer(m_node); }

private:
    void storeNonNumber(Env& env) const;

    int m_localOrd = IdNode::NOT_LOCAL;
    bool m_computesNumber = false;
    bool m_isOwnValue = false;
    Number m_literal;
    AbsNode* m_core = nullptr;
    Ref<AbsNode> m_node;
};

} // namespace zun
