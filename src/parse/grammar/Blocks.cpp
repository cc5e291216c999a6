// Blocks and the statements that no keyword announces: declarations, expressions and asynchronous calls.

#include "parse/Parser.h"
#include "parse/node/expr/AssignExprNode.h"
#include "parse/node/expr/IdNode.h"
#include "parse/node/expr/MethodCallExprNode.h"
#include "parse/node/expr/ReceiverNodes.h"
#include "parse/node/stmt/AsyncMethodCallStmtNode.h"
#include "parse/node/stmt/BlockNode.h"
#include "parse/node/stmt/VarNode.h"
#include "parse/node/type/NamedTypeNode.h"

namespace zun {
namespace {

// super(...);  or  super@Base(...);
bool isBaseConstructorCall(const AbsNode& stmt)
{
    // A constructor call has super as its primary and no method name; a call on super that names a
    // method does not count.
    const auto* exprStmt = stmt.as<ExprStmtNode>();
    const auto* call = exprStmt ? exprStmt->getExpr()->as<MethodCallExprNode>() : nullptr;
    return call && !call->getMethod() && call->getPrimary() && call->getPrimary()->is<SuperNode>();
}

// call  |  left = call  |  Type name = call
bool validAsyncCall(const AbsNode& stmt)
{
    // Stays null for a variable without an initialiser and for other kinds of statement, which are
    // thus refused. Of an assignment only the right side matters: x = f() passes, x = f() + 1 does
    // not.
    const AbsNode* expr = nullptr;
    if (const auto* var = stmt.as<VarNode>()) {
        expr = var->getInitExpr();
    } else if (const auto* exprStmt = stmt.as<ExprStmtNode>()) {
        const auto* assignment = exprStmt->getExpr()->as<AssignExprNode>();
        expr = assignment ? assignment->getRight() : exprStmt->getExpr();
    }
    return expr && expr->is<MethodCallExprNode>();
}

} // namespace

Ref<BlockNode> Parser::parseBlock()
{
    auto block = make<BlockNode>(markTok());
    parseBlockInto(*block, false);
    return block;
}

// { {blockStmt} }
//
// A constructor's body may open with any number of super(...) calls and then one this(...).
void Parser::parseBlockInto(BlockNode& block, bool isConstructor)
{
    const Level level(*this);
    consumeTok(LBRACE_TOK);
    NodeList stmts;
    // In super(1); this(2); x = 3; the flag survives the first statement because that is a base
    // call, still holds while this(2) is parsed, and is off from then on.
    m_allowConsCall = isConstructor;
    while (!atOrEnd(RBRACE_TOK)) {
        m_allowConsCall = m_allowConsCall && (at(THIS_TOK) || at(SUPER_TOK));
        parseBlockStmt(stmts);
        // back() is reached only when the statement began with this or super. Such a statement
        // goes through parseStmt() and is pushed, so the list is not empty here.
        m_allowConsCall = m_allowConsCall && isBaseConstructorCall(*stmts.back());
    }
    // An empty body, or one of super(...) calls alone, leaves the loop with the flag still set.
    m_allowConsCall = false;
    block.setStmts(std::move(stmts));
    consumeTok(RBRACE_TOK);
}

// [final] type variables ;  |  stmt
void Parser::parseBlockStmt(NodeList& stmts)
{
    // A declaration and an expression can begin with the same name, so the type is tried first. If
    // there is none, the name already read goes on to parseStmt(), as its tokens are gone from the
    // input.
    const bool isFinal = accept(FINAL_TOK);
    Ref<IdNode> name;
    const Ref<TypeNode> type = parseDeclarationType(name);
    if (type && at(LPAREN_TOK))
        syncTok(SEMICOLON_TOK, error({}, "unexpected '('"));
    else if (type)
        parseVar(isFinal, type.get(), true, stmts);
    else if (isFinal)
        syncTok(SEMICOLON_TOK, error({}, "type expected after 'final'"));
    else
        stmts.push_back(parseStmt(name.get()));
}

// A name is a type only when another follows it. If not, the answer is null and the name begins an expression.
Ref<TypeNode> Parser::parseDeclarationType(Ref<IdNode>& name)
{
    if (isBasicType(tok()))
        return parseType();
    if (!at(ID_TOK))
        return nullptr;
    // For a.B c the name a.B is followed by another and becomes the type. For a.B(c) a parenthesis
    // follows, so the answer is null and the caller finds a.B in name.
    name = parseQualifiedId();
    return at(ID_TOK) ? make<NamedTypeNode>(markTok(), name) : nullptr;
}

// name [varInit] {, name [varInit]} [async], and for a statement the `;`
void Parser::parseVar(bool isFinal, TypeNode* type, bool isStatement, NodeList& stmts)
{
    const Level level(*this);
    const auto atEnd = [this] { return atOrEnd(SEMICOLON_TOK) || canBeginAsync(tok()); };
    // The list keeps the node alive, so the plain pointer that is returned stays valid while the
    // node is in it.
    const auto declare = [&] {
        const Ref<IdNode> name = parseId();
        const auto var = make<VarNode>(name.get(), isFinal, type, name->getId());
        stmts.push_back(var);
        return var.get();
    };

    if (!at(ID_TOK)) {
        error({}, "identifier expected");
        return isStatement ? syncTok(SEMICOLON_TOK, true) : skipUntilTok(SEMICOLON_TOK);
    }
    bool hadError = false;
    // In int a = 1, b; the loop handles a, declares b after the comma and stops at the semicolon
    // without looking at b.
    VarNode* var = declare();
    while (!atEnd()) {
        parseVarInit(*var);
        hadError |= checkFinalVar(*var);
        if (!accept(COMMA_TOK)) {
            // Outside a statement the token that ends the variables is for the caller to judge.
            if (isStatement && !atEnd())
                hadError = error({}, "',' or ';' expected");
            break;
        }
        if (at(ID_TOK))
            var = declare();
    }
    // Checks a last variable that the loop declared but did not reach. The test of hadError comes
    // first, so that a final variable reported in the loop is not reported again.
    hadError = hadError || checkFinalVar(*var);

    // Only the last variable can carry the callbacks: in T a = f(), b = g() -> done they belong to
    // g(). Its entry in the list is replaced by the statement that wraps it.
    stmts.back() = parseAsyncMethodCallStmt(var);
    if (isStatement && !canBeginAsync(tok()))
        syncTok(SEMICOLON_TOK, hadError);
}

// [(= | @=) expr]
void Parser::parseVarInit(VarNode& var)
{
    if (!atInitializer())
        return;
    // Has to be read before the token is skipped.
    var.setAutoCast(at(AT_ASSIGN_TOK));
    skipTok();
    var.setInitExpr(parseExpr());
}

// Answers whether it reported an error.
bool Parser::checkFinalVar(const VarNode& var)
{
    // The message is the last operand, so it is given only for a final variable without a value.
    return var.isFinal() && !var.getInitExpr() && error({}, "final variable '" + var.getId() + "' must be initialized");
}

// expr [async] ;
Ref<AbsNode> Parser::parseExprStmt(IdNode* name)
{
    const Location start = markTok();
    const Ref<AbsNode> expr = parseExpr(name);
    Ref<AbsNode> stmt = parseAsyncMethodCallStmt(make<ExprStmtNode>(lineOr(*expr, start), expr));
    consumeTok(SEMICOLON_TOK);
    return stmt;
}

// [[(?? | ?>) expr] -> callback [-> callback]]
Ref<AbsNode> Parser::parseAsyncMethodCallStmt(Ref<AbsNode> stmt)
{
    if (!canBeginAsync(tok()))
        return stmt;
    if (!validAsyncCall(*stmt)) {
        // The backslash keeps the two question marks and the quote from forming a trigraph.
        error({}, at(CALLBACK_TOK) ? "method call expected before '->'" : "method call expected before '?\?'");
        skipUntilTok(SEMICOLON_TOK);
        return stmt;
    }

    deepen();
    const bool strict = at(QUESTION2_TOK);
    const Ref<AbsNode> guard = accept(QUESTION2_TOK) || accept(QUESTION_GT_TOK) ? parseExpr() : nullptr;
    if (!accept(CALLBACK_TOK)) {
        error({}, "'->' expected");
        // The call is kept as a plain statement, and a guard already parsed is dropped.
        return stmt;
    }
    const Ref<AbsNode> callback = parseCallback();
    const Ref<AbsNode> errCallback = accept(CALLBACK_TOK) ? parseCallback() : nullptr;
    return make<AsyncMethodCallStmtNode>(stmt.get(), stmt, guard, strict, callback, errCallback);
}

// block  |  primary
Ref<AbsNode> Parser::parseCallback()
{
    if (at(LBRACE_TOK))
        return parseBlock();
    const Level level(*this);
    return parsePrimary();
}

} // namespace zun
