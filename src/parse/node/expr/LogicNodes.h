// &&, || and !. Only the true value is true and only the false value is false, so `!null` is false.
#pragma once

#include "parse/node/expr/ComparisonNodes.h"

namespace zun {

class ConnectiveNode : public PredicateNode {
public:
    ConnectiveNode(Location location, Ref<AbsNode> left, Ref<AbsNode> right)
        : PredicateNode(location, std::move(left), std::move(right))
    {}

    void analyze(Parser& parser) override;
};

class AndExprNode final : public ConnectiveNode {
public:
    using ConnectiveNode::ConnectiveNode;

    QString title() const override { return " && "; }
    Truth evalBool(Env& env) override;
};

class OrExprNode final : public ConnectiveNode {
public:
    using ConnectiveNode::ConnectiveNode;

    QString title() const override { return " || "; }
    Truth evalBool(Env& env) override;
};

class NotExprNode final : public UnaryExprNode {
public:
    NotExprNode(Location location, Ref<AbsNode> operand) : UnaryExprNode(location, std::move(operand)) {}

    QString title() const override { return "!"; }
    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    Value eval(Env& env) override;
    Truth evalBool(Env& env) override;
};

} // namespace zun
