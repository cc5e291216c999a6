// A list of statements: the body of a member, or a compound statement, which alone opens a scope. It also checks the
// rules that concern a whole body.
#pragma once

#include "parse/node/stmt/StmtNode.h"

namespace zun {

class ClassNode;
class MethodNode;

class BlockNode final : public StmtNode {
public:
    enum Kind { METHOD_BODY, COMPOUND_STMT, STATIC_INIT, TEXT_DEF };

    explicit BlockNode(Location location, Kind kind = COMPOUND_STMT) : StmtNode(location), m_kind(kind) {}

    const NodeList& getStmts() const { return m_stmts; }
    bool isEmpty() const { return m_stmts.empty(); }
    void addStmt(Ref<AbsNode> stmt);
    void setStmts(NodeList stmts);

    // Sees to it that the constructor of each base that has one is called, inserting calls where it can.
    void validateConstructor(Parser& parser, MethodNode& method);
    void expectReturnValue(Parser& parser, const MethodNode& method) const;

    void analyze(Parser& parser) override;
    bool returnsValue() const override { return !isEmpty() && m_stmts.back()->returnsValue(); }
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
    void ppAlt(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Kind m_kind;
    NodeList m_stmts;
};

} // namespace zun
