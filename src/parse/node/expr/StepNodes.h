// ++ and --. They go by the class of the value: a char stays a char, and what is neither int nor char is left alone.
#pragma once

#include "parse/node/expr/OperatorNodes.h"

namespace zun {

class StepNode : public UnaryExprNode {
public:
    QString title() const override { return m_step > 0 ? "++" : "--"; }

    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    Value eval(Env& env) override;
    Completion exec(Env& env) override;
    Number evalNumber(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

protected:
    StepNode(Location location, Ref<AbsNode> operand, int step, bool postfix)
        : UnaryExprNode(location, std::move(operand)), m_step(step), m_postfix(postfix)
    {}

private:
    // Empty for what is neither int nor char.
    Number stepped(Number number) const;
    Completion execAnywhere(Env& env);

    double m_step;
    bool m_postfix;
};

template <int STEP, bool POSTFIX>
class StepExprNode final : public StepNode {
public:
    StepExprNode(Location location, Ref<AbsNode> operand) : StepNode(location, std::move(operand), STEP, POSTFIX) {}
};

using PreIncExprNode = StepExprNode<1, false>;
using PreDecExprNode = StepExprNode<-1, false>;
using PostIncExprNode = StepExprNode<1, true>;
using PostDecExprNode = StepExprNode<-1, true>;

} // namespace zun
