// Primary expressions: what one starts with, and the calls, accesses and casts that may follow.

#include "Globals.h"
#include "parse/Parser.h"
#include "parse/node/decl/ClassNode.h"
#include "parse/node/decl/TagNode.h"
#include "parse/node/expr/Expressions.h"
#include "parse/node/expr/SysExprNode.h"
#include "parse/node/value/Constants.h"
#include "parse/node/value/SymNode.h"

namespace zun {

// startForm [exprList] {memberAccess | index | cast | @@ string} [:: primary]
Ref<AbsNode> Parser::parsePrimary(AbsNode* start)
{
    Ref<AbsNode> expr = start ? start : parseStartForm();
    if (at(LPAREN_TOK))
        expr = parseDirectCall(std::move(expr));
    for (;;) {
        switch (tok()) {
        case DOT_TOK:
        case QUESTION_DOT_TOK: expr = parseMemberAccess(std::move(expr)); break;
        case LBRACK_TOK: expr = parseIndex(std::move(expr)); break;
        case AT_TOK: expr = parseCast(std::move(expr)); break;
        case AT2_TOK: expr = parseClassNameAtLocation(std::move(expr)); break;
        case DOUBLE_COLON_TOK: return parseTargetedCall(std::move(expr));
        default: return expr;
        }
    }
}

Ref<AbsNode> Parser::parseStartForm()
{
    switch (tok()) {
    case ID_TOK: return parseQualifiedId();
    case THIS_TOK: return parseReceiver<ThisNode>();
    case SUPER_TOK: return parseSuper();
    case LPAREN_TOK: {
        const Ref<AbsNode> expr = parseEnclosedExpr();
        return make<EnclosedExprNode>(markTok(), expr, false);
    }
    case ARG_TOK: return parseKeywordCall<ArgExprNode>();
    case TYPEOF_TOK: return parseKeywordCall<TypeOfExprNode>();
    case VALUEOF_TOK: return parseValueOfExpr();
    case SYS_TOK: return parsePseudoExpr(make<SysExprNode>(markTok()));
    case GUI_TOK: return parsePseudoExpr(make<GuiExprNode>(markTok()));
    case SQL_TOK: return parsePseudoExpr(make<SqlExprNode>(markTok()));
    case BOM_TOK: return parsePseudoExpr(make<BomExprNode>(markTok()));
    case NEW_TOK: return parseNewExpr();
    case OBJECT_TOK: return parseObjectCreateExpr();
    case LIST_TOK:
    case VECTOR_TOK: return parseListOrVectorCreateExpr();
    case MAP_TOK: return parseMapCreateExpr();
    case TEXT_BEGIN_TOK: return parseTemplate();
    default:
        if (startsLiteral(tok()))
            return parseLiteral();
        error({}, "primary expression expected");
        skipTok();
        return VoidNode::self;
    }
}

// exprList, after a name, `this` or `super`. After anything else it makes a call that analysis refuses.
Ref<AbsNode> Parser::parseDirectCall(Ref<AbsNode> start)
{
    deepen();
    const Location location = lineOr(*start, markTok());
    if (!m_allowConsCall && (start->is<ThisNode>() || start->is<SuperNode>())) {
        const QString keyword = start->is<ThisNode>() ? Globals::THIS : Globals::SUPER;
        error(location, keyword + "() call only allowed at the beginning of a constructor");
    }
    return make<MethodCallExprNode>(location, start, start->as<IdNode>(), parseExprList());
}

// (. | ?.) (symbol | class | name [exprList])  |  . classDot
Ref<AbsNode> Parser::parseMemberAccess(Ref<AbsNode> left)
{
    deepen();
    const bool guarded = at(QUESTION_DOT_TOK);
    const Location dot = markAndSkipTok();
    if (at(LITERAL_SYM_TOK))
        return make<MapFieldExprNode>(dot, left, SymNode::defineAndValidate(takeStr()), guarded);
    if (!guarded && (at(SYMBOL_TOK) || at(SINGLETON_TOK)))
        return parseClassDot(dot, *left);
    if (at(CLASS_TOK))
        return make<ObjFieldExprNode>(dot, left, make<IdNode>(markAndSkipTok(), Globals::CLASS), guarded);

    const Ref<IdNode> name = parseId();
    if (at(LPAREN_TOK))
        return make<MethodCallExprNode>(name.get(), left, name, parseExprList(), guarded);
    return make<ObjFieldExprNode>(dot, left, name, guarded);
}

// symbol  |  singleton
Ref<AbsNode> Parser::parseClassDot(Location location, AbsNode& left)
{
    const auto what = at(SYMBOL_TOK) ? ClassDotExprNode::DOT_SYMBOL : ClassDotExprNode::DOT_SINGLETON;
    Ref<IdNode> name = left.as<IdNode>();
    if (!name) {
        error({}, "class identifier expected before '." + m_lex.getStr() + "': ", &left);
        name = make<IdNode>(location, Globals::UNSPECIFIED);
    }
    skipTok();
    return make<ClassDotExprNode>(location, make<NamedTypeNode>(name.get(), name), what);
}

// [ expr ]
Ref<AbsNode> Parser::parseIndex(Ref<AbsNode> left)
{
    deepen();
    const Location location = markAndSkipTok();
    const auto access = make<ListVecMapOrFieldAccess>(location, left, parseExpr());
    consumeTok(RBRACK_TOK);
    return access;
}

// @ type  |  @ <Tag.qualifier>
Ref<AbsNode> Parser::parseCast(Ref<AbsNode> left)
{
    deepen();
    const Location location = markTok();
    if (const Ref<TypeNode> type = parseTypeCast())
        return make<CastExprNode>(location, left, type);

    m_lex.parseTagCast();
    const auto tag = make<IdNode>(markTok(), TagNode::getQualifiedId(m_lex.getTagQualifiers(), m_lex.getStr()));
    skipTok();
    return make<CastGuiExprNode>(location, left, tag);
}

// [@ type]. Null also for an `@` before a `<`.
Ref<TypeNode> Parser::parseTypeCast()
{
    const Location location = markTok();
    if (!accept(AT_TOK) || at(LT_TOK))
        return nullptr;
    Ref<TypeNode> type = parseType();
    if (type == TypeNode::vagueType)
        error(location, "cast to 'vague' no allowed");
    return type;
}

// @@ string
Ref<AbsNode> Parser::parseClassNameAtLocation(Ref<AbsNode> left)
{
    const Location location = markAndSkipTok();
    if (!m_server) {
        error(location, "@@ is only allowed in client-server messages");
        return left;
    }
    if (!at(LITERAL_STR_TOK))
        error({}, "relative file name (string) expected after '@@'");
    else if (!left->is<IdNode>())
        error(location, "class name expected before '@@'");
    else
        left = make<ClassNameAtLocationNode>(location, left->toString(), m_lex.getStr());
    skipTok();
    return left;
}

// :: primary
Ref<AbsNode> Parser::parseTargetedCall(Ref<AbsNode> target)
{
    deepen();
    skipTok();
    const Level level(*this);
    const Location start = markTok();
    const Ref<AbsNode> right = parsePrimary();
    auto* call = right->as<MethodCallExprNode>();
    if (!call) {
        error(lineOr(*right, start), "method call expected after '::'");
        return target;
    }
    call->setTarget(std::move(target));
    return call;
}

// this  |  super
template <class Node>
Ref<Node> Parser::parseReceiver()
{
    const auto* member = m_exitables.owner ? m_exitables.owner->as<MemberNode>() : nullptr;
    if (!m_exitables.owner)
        error({}, "'" + m_lex.getStr() + "' appearing outside a method");
    else if (member && member->isStatic())
        error({}, "'" + m_lex.getStr() + "' not allowed in a static member: " + member->getQualifiedId());

    ClassNode* klass = member ? member->getKlass() : nullptr;
    const Location location = markAndSkipTok();
    return make<Node>(location, klass ? klass->getClassId() : make<IdNode>(location, Globals::UNSPECIFIED), klass);
}

// super [@ qualifiedId]
Ref<AbsNode> Parser::parseSuper()
{
    const Ref<SuperNode> super = parseReceiver<SuperNode>();
    if (!accept(AT_TOK))
        return super;
    if (at(ID_TOK))
        super->setOrigBase(parseNamedType());
    else
        error({}, "class name expected after '@'");
    return super;
}

// (arg | typeof) ( expr )
template <class Node>
Ref<AbsNode> Parser::parseKeywordCall()
{
    const Location location = markAndSkipTok();
    return make<Node>(location, parseEnclosedExpr());
}

// valueof ( expr [, expr] )
Ref<AbsNode> Parser::parseValueOfExpr()
{
    const Location location = markAndSkipTok();
    consumeTok(LPAREN_TOK);
    const Ref<AbsNode> expr = parseExpr();
    const Ref<AbsNode> defaultExpr = accept(COMMA_TOK) ? parseExpr() : nullptr;
    consumeTok(RPAREN_TOK);
    return make<ValueOfExprNode>(location, expr, defaultExpr);
}

// (sys | gui | sql | bom) .word [@ type] [exprList]  |  sys .word [@ type] (= | @=) expr
Ref<AbsNode> Parser::parsePseudoExpr(Ref<SysExprNode> member)
{
    const bool isSys = at(SYS_TOK);
    skipTok();
    const bool hadError = !at(DOT_TOK) && error({}, "'.' expected");
    if (m_lex.parseWordId())
        member->setMemName(m_lex.getStr());
    else if (!hadError)
        error({}, "identifier expected after '.'");
    skipTok();

    member->setCast(parseTypeCast());
    if (at(LPAREN_TOK)) {
        member->setArgs(parseExprList());
        member->setIsMethod(true);
    } else if (isSys && atInitializer()) {
        return parseAssignment(member);
    }
    return member;
}

} // namespace zun
