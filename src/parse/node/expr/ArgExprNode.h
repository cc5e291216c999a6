// arg(n): an argument of the running call, as its parameter holds it now. arg(-1) and arg(null) count the arguments.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun {

class ArgExprNode final : public DebugNode {
public:
    ArgExprNode(Location location, Ref<AbsNode> expr) : DebugNode(location), m_expr(std::move(expr)) {}

    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    Value eval(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Ref<AbsNode> m_expr;
};

} // namespace zun
