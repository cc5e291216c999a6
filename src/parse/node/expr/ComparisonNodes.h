// Equality, identity and order. Both operands are always evaluated, and the class of the LEFT value decides how they
// are compared.
#pragma once

#include "parse/node/expr/OperatorNodes.h"

namespace zun {

// An operator that yields a boolean, and therefore only has to answer as a condition.
class PredicateNode : public BinaryExprNode {
public:
    TypeNode* getType() const override;
    Value eval(Env& env) override;
    Truth evalBool(Env& env) override = 0;

protected:
    using BinaryExprNode::BinaryExprNode;
};

enum class Comparison : uint8_t { Equal, NotEqual, Less, LessOrEqual, More, MoreOrEqual };

// What the operator gives on two values of one class.
template <Comparison OP, class T>
Truth compare(const T& left, const T& right)
{
    switch (OP) {
    case Comparison::Equal: return truthOf(left == right);
    case Comparison::NotEqual: return truthOf(left != right);
    case Comparison::Less: return truthOf(left < right);
    case Comparison::LessOrEqual: return truthOf(left <= right);
    case Comparison::More: return truthOf(left > right);
    case Comparison::MoreOrEqual: return truthOf(left >= right);
    }
}

template <Comparison OP>
class ComparisonNode final : public PredicateNode {
public:
    // The guarded form of equality, `a ?= b`, also holds when a is null.
    ComparisonNode(Location location, Ref<AbsNode> left, Ref<AbsNode> right, bool guarded = false)
        : PredicateNode(location, std::move(left), std::move(right)), m_guarded(guarded)
    {}

    QString title() const override;
    void analyze(Parser& parser) override;
    Truth evalBool(Env& env) override { return m_compare(*this, env); }

    // Whether analysis has found both operands to be numbers. Two numbers are then compared by compare<OP>(), and a
    // loop may do that itself when its operands are locals or literals.
    bool comparesNumbers() const { return m_comparesNumbers; }
    const Operand& left() const { return m_left; }
    const Operand& right() const { return m_right; }

private:
    template <class Node, Number::Kind KIND>
    friend class NumberPath;

    static constexpr bool IS_ORDERING = OP >= Comparison::Less;

    template <Number::Kind>
    static Truth onNumbers(Env& env, double left, double right);
    Truth onValues(Env& env, Value left, Value right) const;
    Truth order(Env& env, const AbsNode& left, const AbsNode& right) const;

    // Analysis puts a quicker routine in where it expects numbers.
    Truth (*m_compare)(ComparisonNode&, Env&) = [](ComparisonNode& node, Env& env) {
        return node.onValues(env, node.m_left.value(env), nullptr);
    };
    const bool m_guarded;
    bool m_comparesNumbers = false;
};

using EqualExprNode = ComparisonNode<Comparison::Equal>;
using NotEqualExprNode = ComparisonNode<Comparison::NotEqual>;
using LessExprNode = ComparisonNode<Comparison::Less>;
using LessOrEqualExprNode = ComparisonNode<Comparison::LessOrEqual>;
using MoreExprNode = ComparisonNode<Comparison::More>;
using MoreOrEqualExprNode = ComparisonNode<Comparison::MoreOrEqual>;

template <bool SAME>
class IdentityNode final : public PredicateNode {
public:
    IdentityNode(Location location, Ref<AbsNode> left, Ref<AbsNode> right)
        : PredicateNode(location, std::move(left), std::move(right))
    {}

    QString title() const override { return SAME ? " === " : " !== "; }
    Truth evalBool(Env& env) override;
};

using IdenticalExprNode = IdentityNode<true>;
using NotIdenticalExprNode = IdentityNode<false>;

} // namespace zun
