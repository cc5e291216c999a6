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
    Completion exec(Env& env) override { return execInPlace(env); }
    Number evalNumber(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

    // exec() without the call, for a loop that steps its counter itself.
    [[gnu::always_inline]] Completion execInPlace(Env& env)
    {
        const Number counter = m_operand.glance<Operand::Form::Local>(env);
        if (counter.kind != Number::Int) [[unlikely]]
            return execAnywhere(env);
        m_operand.storeUnchecked(env, stepped(counter));
        return Completion::Normal;
    }

    const Operand& operand() const { return m_operand; }

protected:
    StepNode(Location location, Ref<AbsNode> operand, int step, bool postfix)
        : UnaryExprNode(location, std::move(operand)), m_step(step), m_postfix(postfix)
    {}

private:
    // Empty for what is neither int nor char.
    Number stepped(Number number) const
    {
        if (number.kind == Number::Int) [[likely]]
            return {number.value + m_step, Number::Int};
        if (number.kind == Number::Char)
            return {static_cast<double>(toInt32(number.value + m_step)), Number::Char};
        return {};
    }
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
