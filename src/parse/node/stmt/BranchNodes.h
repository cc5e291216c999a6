// if and switch.
#pragma once

#include "parse/node/expr/Operand.h"
#include "parse/node/stmt/StmtNode.h"

namespace zun {

class IfStmtNode final : public StmtNode {
public:
    IfStmtNode(Location location, Ref<AbsNode> expr, Ref<AbsNode> thenStmt, Ref<AbsNode> elseStmt);

    void analyze(Parser& parser) override;
    bool returnsValue() const override;
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
};

// One clause; that of `default` has no label.
class CaseNode final : public DebugNode {
public:
    CaseNode(Location location, Ref<AbsNode> label, NodeList body);

    void analyze(Parser& parser) override;
    bool returnsValue() const override;
    Value eval(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
};

class SwitchStmtNode final : public StmtNode {
public:
    SwitchStmtNode(Location location, Ref<AbsNode> selector);

    void addCase(Ref<CaseNode> clause);

    void analyze(Parser& parser) override;
    bool returnsValue() const override;
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
};

} // namespace zun
