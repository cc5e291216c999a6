// The statements that begin with a keyword.

#include "parse/node/stmt/Statements.h"
#include "misc/ScopedValue.h"
#include "parse/Parser.h"
#include "parse/node/decl/MethodNode.h"
#include "parse/node/expr/IdNode.h"
#include "parse/node/expr/ObjFieldExprNode.h"
#include "parse/node/type/NamedTypeNode.h"
#include "parse/node/value/Constants.h"

namespace zun {

Ref<AbsNode> Parser::parseStmt(IdNode* name)
{
    if (!name && at(LBRACE_TOK))
        return parseBlock();

    const Level level(*this);
    switch (name ? ID_TOK : tok()) {
    case SEMICOLON_TOK: skipTok(); return VoidNode::self;
    case IF_TOK: return parseIfStmt();
    case WHILE_TOK: return parseWhileStmt();
    case DO_TOK: return parseDoStmt();
    case FOR_TOK: return parseForStmt();
    case SWITCH_TOK: return parseSwitchStmt();
    case BREAK_TOK: return parseBreakStmt();
    case CONTINUE_TOK: return parseContinueStmt();
    case RETURN_TOK: return parseReturnStmt();
    case TRY_TOK: return parseTryStmt();
    case THROW_TOK: return parseKeywordAndExpr<ThrowStmtNode>();
    case ASSERT_TOK: return parseKeywordAndExpr<AssertStmtNode>();
    case SYNCHRONIZED_TOK: return parseSynchronizedStmt();
    case QUERY_TOK: return parseQueryStmt<QueryStmtNode>();
    case TRANSACTION_TOK: return parseQueryStmt<TransactionStmtNode>();
    default: return parseExprStmt(name);
    }
}

// if ( expr ) stmt [else stmt]
Ref<AbsNode> Parser::parseIfStmt()
{
    const Location location = markAndSkipTok();
    const Ref<AbsNode> condition = parseEnclosedExpr();
    const Ref<AbsNode> thenStmt = parseStmt();
    const Ref<AbsNode> elseStmt = accept(ELSE_TOK) ? parseStmt() : nullptr;
    return make<IfStmtNode>(location, condition, thenStmt, elseStmt);
}

Ref<AbsNode> Parser::parseLoopBody()
{
    const ScopedValue inLoop(m_exitables, m_exitables.withLoop());
    return parseStmt();
}

// while ( expr ) stmt
Ref<AbsNode> Parser::parseWhileStmt()
{
    const Location location = markAndSkipTok();
    const auto loop = make<WhileStmtNode>(location, parseEnclosedExpr());
    loop->setBody(parseLoopBody());
    return loop;
}

// do stmt while ( expr ) ;
Ref<AbsNode> Parser::parseDoStmt()
{
    const auto loop = make<DoStmtNode>(markAndSkipTok());
    const ScopedValue inLoop(m_exitables, m_exitables.withLoop());
    loop->setBody(parseStmt());
    consumeTok(WHILE_TOK);
    loop->setExpr(parseEnclosedExpr());
    syncTok(SEMICOLON_TOK);
    return loop;
}

// for ( [forInit] ; [expr] ; [exprSeq] ) stmt  |  for ( type name forEach
Ref<AbsNode> Parser::parseForStmt()
{
    const Location location = markAndSkipTok();
    consumeTok(LPAREN_TOK);
    NodeList init = at(SEMICOLON_TOK) ? NodeList() : parseForInit();
    if (auto* var = init.size() == 1 ? init.front()->as<VarNode>() : nullptr; var && !var->getInitExpr() && at(IN_TOK))
        return parseForEachStmt(location, *var);

    consumeTok(SEMICOLON_TOK);
    const Ref<AbsNode> condition = at(SEMICOLON_TOK) ? nullptr : parseExpr();
    consumeTok(SEMICOLON_TOK);
    NodeList update = at(RPAREN_TOK) ? NodeList() : parseExprSeq();
    consumeTok(RPAREN_TOK);

    const auto loop = make<ForStmtNode>(location, std::move(init), condition, std::move(update));
    loop->setBody(parseLoopBody());
    return loop;
}

// type variables  |  exprSeq
NodeList Parser::parseForInit()
{
    Ref<IdNode> name;
    const Ref<TypeNode> type = parseDeclarationType(name);
    if (!type)
        return parseExprSeq(name.get());
    NodeList vars;
    parseVar(false, type.get(), false, vars);
    return vars;
}

// in expr ) stmt
Ref<AbsNode> Parser::parseForEachStmt(Location location, VarNode& var)
{
    skipTok();
    const auto loop = make<ForEachStmtNode>(location, &var, parseExpr());
    consumeTok(RPAREN_TOK);
    loop->setBody(parseLoopBody());
    return loop;
}

// switch ( expr ) { cases }
Ref<AbsNode> Parser::parseSwitchStmt()
{
    const Location location = markAndSkipTok();
    const auto statement = make<SwitchStmtNode>(location, parseEnclosedExpr());
    const ScopedValue inSwitch(m_exitables.canBreak, true);
    consumeTok(LBRACE_TOK);
    parseCases(*statement);
    syncTok(RBRACE_TOK, !at(RBRACE_TOK) && error({}, "'case' or 'default' expected"));
    return statement;
}

// {(case caseExpr | default) : {blockStmt}}
void Parser::parseCases(SwitchStmtNode& statement)
{
    const Level level(*this);
    const auto atLabel = [this] { return at(CASE_TOK) || at(DEFAULT_TOK); };
    bool hasDefault = false;
    bool defaultHasStmts = false;
    while (atLabel()) {
        const bool isDefault = at(DEFAULT_TOK);
        const Location location = markAndSkipTok();
        if (!isDefault && defaultHasStmts)
            warning(location, "case after default in switch will never be exercised");
        const Ref<AbsNode> label = isDefault ? nullptr : parseCaseExpr();
        consumeTok(COLON_TOK);

        NodeList stmts;
        while (!atOrEnd(RBRACE_TOK) && !atLabel())
            parseBlockStmt(stmts);
        hasDefault |= isDefault;
        defaultHasStmts |= hasDefault && !stmts.empty();
        statement.addCase(make<CaseNode>(location, label, std::move(stmts)));
    }
}

// integer  |  character  |  symbol  |  qualifiedId [. name]
Ref<AbsNode> Parser::parseCaseExpr()
{
    if (at(LITERAL_INT_TOK) || at(LITERAL_CHAR_TOK) || at(LITERAL_SYM_TOK))
        return parseLiteral();
    if (!at(ID_TOK)) {
        error({}, "invalid case constant (must be int, char, symbol, or identifier)");
        return nullptr;
    }

    const Ref<IdNode> name = parseQualifiedId();
    if (!at(DOT_TOK))
        return name;
    const Location dot = markAndSkipTok();
    if (at(ID_TOK))
        return make<ObjFieldExprNode>(dot, name, parseId(), false);
    error({}, "identifier expected after '.'");
    skipTok();
    return name;
}

// break ;
Ref<AbsNode> Parser::parseBreakStmt()
{
    const Location location = markAndSkipTok();
    if (!m_exitables.canBreak)
        error(location, "'break' appearing outside a loop or switch");
    syncTok(SEMICOLON_TOK);
    return make<BreakStmtNode>(location);
}

// continue ;
Ref<AbsNode> Parser::parseContinueStmt()
{
    const Location location = markAndSkipTok();
    if (!m_exitables.canContinue)
        error(location, "'continue' appearing outside a loop");
    syncTok(SEMICOLON_TOK);
    return make<ContinueStmtNode>(location);
}

// return [expr] ;
Ref<AbsNode> Parser::parseReturnStmt()
{
    const Location location = markAndSkipTok();
    AbsNode* const owner = m_exitables.owner;
    if (!owner)
        error(location, "'return' appearing outside a method");
    const Ref<AbsNode> value = at(SEMICOLON_TOK) ? nullptr : parseExpr();

    if (const auto* method = owner ? owner->as<MethodNode>() : nullptr) {
        const bool hasResult = !method->isConstructor() && !method->getType()->isVoid();
        if (value && !hasResult)
            error(location, "return value not expected for method: " + method->getQualifiedId());
        else if (!value && hasResult)
            error(location, "no return value specified for method: " + method->getQualifiedId());
    }
    syncTok(SEMICOLON_TOK);
    return make<ReturnStmtNode>(location, value, owner);
}

// try block {catch} [finally block]
Ref<AbsNode> Parser::parseTryStmt()
{
    const Location location = markAndSkipTok();
    const Ref<BlockNode> body = parseBlock();
    std::vector<Ref<CatchNode>> catches;
    while (at(CATCH_TOK))
        catches.push_back(parseCatch());
    const Ref<BlockNode> finallyBlock = accept(FINALLY_TOK) ? parseBlock() : nullptr;
    return make<TryStmtNode>(location, body, std::move(catches), finallyBlock);
}

// catch ( qualifiedId name ) block
Ref<CatchNode> Parser::parseCatch()
{
    const Level level(*this);
    const Location location = markAndSkipTok();
    consumeTok(LPAREN_TOK);

    const Location paramLocation = markTok();
    const bool hasType = at(ID_TOK);
    const Ref<TypeNode> type = hasType ? parseType() : TypeNode::unknownType;
    const bool hadError = !at(ID_TOK) && error({}, hasType ? "identifier expected" : "Exception type expected");
    const auto param = make<ParamNode>(paramLocation, false, type, hadError ? QString() : takeStr());
    syncTok(RPAREN_TOK, hadError);
    return make<CatchNode>(location, param, parseBlock());
}

// (throw | assert) expr ;
template <class Node>
Ref<AbsNode> Parser::parseKeywordAndExpr()
{
    const Location location = markAndSkipTok();
    const auto statement = make<Node>(location, parseExpr());
    syncTok(SEMICOLON_TOK);
    return statement;
}

// synchronized ( expr ) block
Ref<AbsNode> Parser::parseSynchronizedStmt()
{
    const Location location = markAndSkipTok();
    const Ref<AbsNode> lock = parseEnclosedExpr();
    return make<SynchronizedStmtNode>(location, lock, parseBlock());
}

// (query | transaction) exprList block
template <class Node>
Ref<AbsNode> Parser::parseQueryStmt()
{
    const Location location = markAndSkipTok();
    NodeList args = parseExprList();
    return make<Node>(location, std::move(args), parseBlock());
}

} // namespace zun
