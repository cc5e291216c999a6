// The expressions that hand on the value of an operand: the very node, not converted to their static type.
#pragma once

#include "parse/node/expr/Operand.h"

namespace zun {

// (e), or {e} as the value of a GUI property.
class EnclosedExprNode final : public DebugNode {
public:
    EnclosedExprNode(Location location, Ref<AbsNode> expr, bool braced)
        : DebugNode(location), m_expr(std::move(expr)), m_braced(braced)
    {}

    AbsNode* getExpr() const { return m_expr.get(); }
    bool isBraced() const { return m_braced; }

    void analyze(Parser& parser) override { m_expr->analyze(parser); }
    TypeNode* getType() const override { return m_expr->getType(); }
    Value eval(Env& env) override { return m_expr->eval(env); }
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Ref<AbsNode> m_expr;
    bool m_braced;
};

// cond ? left : right
class ConditionalExprNode final : public DebugNode {
public:
    ConditionalExprNode(Location location, Ref<AbsNode> cond, Ref<AbsNode> left, Ref<AbsNode> right)
        : DebugNode(location), m_cond(std::move(cond)), m_left(std::move(left)), m_right(std::move(right))
    {}

    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    Value eval(Env& env) override;
    Number evalNumber(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Operand m_cond;
    Operand m_left;
    Operand m_right;
};

// valueof(e, default): without a default, null becomes the default value of e's type.
class ValueOfExprNode final : public DebugNode {
public:
    ValueOfExprNode(Location location, Ref<AbsNode> expr, Ref<AbsNode> defaultExpr)
        : DebugNode(location), m_expr(std::move(expr)), m_default(std::move(defaultExpr))
    {}

    void analyze(Parser& parser) override;
    TypeNode* getType() const override { return m_expr->getType(); }
    Value eval(Env& env) override;
    Number evalNumber(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Value evalDefault(Env& env) const;

    Operand m_expr;
    Operand m_default;
};

} // namespace zun
