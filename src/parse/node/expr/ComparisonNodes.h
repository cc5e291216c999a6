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

class EqualityNode : public PredicateNode {
public:
    void analyze(Parser& parser) override;

protected:
    EqualityNode(Location location, Ref<AbsNode> left, Ref<AbsNode> right, bool guarded)
        : PredicateNode(location, std::move(left), std::move(right)), m_guarded(guarded)
    {}

    bool operandsAreEqual(Env& env) const;

    const bool m_guarded;

private:
    bool valuesAreEqual(Env& env, Value left) const;

    bool m_expectsNumbers = false;
};

// The guarded form, `a ?= b`, also holds when a is null.
class EqualExprNode final : public EqualityNode {
public:
    EqualExprNode(Location location, Ref<AbsNode> left, Ref<AbsNode> right, bool guarded)
        : EqualityNode(location, std::move(left), std::move(right), guarded)
    {}

    QString title() const override { return m_guarded ? " ?= " : " == "; }
    Truth evalBool(Env& env) override;
};

class NotEqualExprNode final : public EqualityNode {
public:
    NotEqualExprNode(Location location, Ref<AbsNode> left, Ref<AbsNode> right)
        : EqualityNode(location, std::move(left), std::move(right), false)
    {}

    QString title() const override { return " != "; }
    Truth evalBool(Env& env) override;
};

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

enum class Order : uint8_t { Less, LessOrEqual, More, MoreOrEqual };

template <Order ORDER>
class OrderNode final : public PredicateNode {
public:
    OrderNode(Location location, Ref<AbsNode> left, Ref<AbsNode> right)
        : PredicateNode(location, std::move(left), std::move(right))
    {}

    QString title() const override;
    void analyze(Parser& parser) override;
    Truth evalBool(Env& env) override;

private:
    // These take over from Env::nonNumber the left and the right value.
    Truth compareNonNumber(Env& env) const;
    double realOfNonNumber(Env& env) const;
};

using LessExprNode = OrderNode<Order::Less>;
using LessOrEqualExprNode = OrderNode<Order::LessOrEqual>;
using MoreExprNode = OrderNode<Order::More>;
using MoreOrEqualExprNode = OrderNode<Order::MoreOrEqual>;

} // namespace zun
