// if and switch. The clauses of a switch are tried in the order in which they are written, so a `default` wins over
// the cases after it; they open no scope.
#pragma once

#include "parse/node/expr/Operand.h"
#include "parse/node/stmt/BlockNode.h"

namespace zun {

class IfStmtNode final : public StmtNode {
public:
    IfStmtNode(Location location, Ref<AbsNode> expr, Ref<AbsNode> thenStmt, Ref<AbsNode> elseStmt)
        : StmtNode(location), m_expr(std::move(expr)), m_then(std::move(thenStmt)), m_else(std::move(elseStmt))
    {}

    void analyze(Parser& parser) override;
    bool returnsValue() const override { return m_then->returnsValue() && (!m_else || m_else->returnsValue()); }
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    void ppWithoutMargin(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const;

    Operand m_expr;
    Body m_then;
    Body m_else;
};

// One clause; that of `default` has no label.
class CaseNode final : public DebugNode {
public:
    CaseNode(Location location, Ref<AbsNode> label, NodeList body);

    bool isDefault() const { return !m_label; }
    bool fallsThrough() const;

    // A switch on a symbol compares symbols, and every other one numbers.
    bool matches(Env& env, const AbsNode& symbol) const;
    bool matches(Env& env, double number) const;
    Completion execBody(Env& env) const { return m_body->exec(env); }

    void analyze(Parser& parser) override;
    bool returnsValue() const override { return m_body->returnsValue(); }
    Value eval(Env& env) override { return env.error(this, "not for direct evaluation"); }
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Operand m_label;
    Ref<BlockNode> m_body;
};

class SwitchStmtNode final : public StmtNode {
public:
    SwitchStmtNode(Location location, Ref<AbsNode> selector) : StmtNode(location), m_selector(std::move(selector)) {}

    void addCase(Ref<CaseNode> clause) { m_cases.push_back(std::move(clause)); }

    void analyze(Parser& parser) override;
    bool returnsValue() const override;
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    using Cases = std::vector<Ref<CaseNode>>;

    Cases::const_iterator findMatch(Env& env) const;

    Operand m_selector;
    Cases m_cases;
};

} // namespace zun
