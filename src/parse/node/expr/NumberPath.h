// How a two-operand node gets at operands that are numbers. There is a routine for each pair of operand forms, and
// analysis picks one, so that `i < 10` is a few loads and a comparison.
//
// No routine knows what the operator means. The node says that, in
//     onNumbers<KIND>(env, double left, double right), when both operands are numbers that suit KIND, and
//     onValues(env, Value left, Value right) for all else, where `right` is a null pointer while it has yet to run.
#pragma once

#include "parse/node/expr/Operand.h"

namespace zun {

template <class Node, Number::Kind KIND>
class NumberPath {
public:
    static auto choose(const Node& node)
    {
        switch (formOf(node.m_left)) {
        case Local: return chooseAfter<Local>(node);
        case Literal: return chooseAfter<Literal>(node);
        default: return chooseAfter<Other>(node);
        }
    }

private:
    using Form = Operand::Form;
    using enum Operand::Form;

    static bool suits(Number number) { return KIND == Number::Int ? number.isWhole() : bool(number); }

    static Form formOf(const Operand& operand)
    {
        return operand.form() == Literal && !suits(operand.literal()) ? Other : operand.form();
    }

    template <Form LEFT>
    static auto chooseAfter(const Node& node)
    {
        switch (formOf(node.m_right)) {
        case Local: return &run<LEFT, Local>;
        case Literal: return &run<LEFT, Literal>;
        default: return &run<LEFT, Other>;
        }
    }

    [[gnu::noinline]] static auto giveUpAtLeft(const Node& node, Env& env, Number left)
    {
        return node.onValues(env, node.m_left.valueAfterGlance(env, left), nullptr);
    }

    [[gnu::noinline]] static auto giveUpAtRight(const Node& node, Env& env, double left, Number right)
    {
        return node.onValues(env, Number{left, KIND}.box(), node.m_right.valueAfterGlance(env, right));
    }

    template <Form LEFT, Form RIGHT>
    static auto run(Node& node, Env& env)
    {
        const Number left = node.m_left.template glance<LEFT>(env);
        if (LEFT != Literal && !suits(left)) [[unlikely]]
            return giveUpAtLeft(node, env, left);
        const Number right = node.m_right.template glance<RIGHT>(env);
        if (RIGHT != Literal && !suits(right)) [[unlikely]]
            return giveUpAtRight(node, env, left.value, right);
        return node.template onNumbers<KIND>(env, left.value, right.value);
    }
};

} // namespace zun
