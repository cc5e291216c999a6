// break, continue and return. A jump ends whatever encloses it when it runs, so it need not know its target.
#pragma once

#include "parse/node/expr/Operand.h"
#include "parse/node/stmt/StmtNode.h"

namespace zun {

class BreakStmtNode final : public StmtNode {
public:
    explicit BreakStmtNode(Location location) : StmtNode(location) {}

    Completion exec(Env&) override { return Completion::Break; }
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
};

class ContinueStmtNode final : public StmtNode {
public:
    explicit ContinueStmtNode(Location location) : StmtNode(location) {}

    Completion exec(Env&) override { return Completion::Continue; }
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
};

class ReturnStmtNode final : public StmtNode {
public:
    // The value must suit the type of `exitable`, the member around the statement. Either may be null.
    ReturnStmtNode(Location location, Ref<AbsNode> expr, AbsNode* exitable)
        : StmtNode(location), m_expr(std::move(expr)), m_exitable(exitable)
    {}

    void analyze(Parser& parser) override;
    bool returnsValue() const override { return bool(m_expr); }
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Operand m_expr;
    AbsNode* m_exitable;
};

} // namespace zun
