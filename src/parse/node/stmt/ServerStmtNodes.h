// The statements that mean something only on the server. With one thread `synchronized` takes no lock; `query` and
// `transaction` are analysed like any statement and refuse to run.
#pragma once

#include "parse/node/stmt/BlockNode.h"

namespace zun {

class SynchronizedStmtNode final : public StmtNode {
public:
    SynchronizedStmtNode(Location location, Ref<AbsNode> expr, Ref<BlockNode> body)
        : StmtNode(location), m_expr(std::move(expr)), m_body(std::move(body))
    {}

    void analyze(Parser& parser) override;
    bool returnsValue() const override { return m_body->returnsValue(); }
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Ref<AbsNode> m_expr;
    Ref<BlockNode> m_body;
};

class QueryStmtNode : public StmtNode {
public:
    QueryStmtNode(Location location, NodeList connArgs, Ref<BlockNode> body)
        : StmtNode(location), m_connArgs(std::move(connArgs)), m_body(std::move(body))
    {}

    void analyze(Parser& parser) override;
    bool returnsValue() const override { return m_body->returnsValue(); }
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    virtual QString keyword() const { return "query"; }

    NodeList m_connArgs;
    Ref<BlockNode> m_body;
};

class TransactionStmtNode final : public QueryStmtNode {
public:
    using QueryStmtNode::QueryStmtNode;

private:
    QString keyword() const override { return "transaction"; }
};

} // namespace zun
