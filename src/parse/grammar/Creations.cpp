// The expressions that make a new value each time they run: new, object(), list(), vector() and map().

#include "parse/Parser.h"
#include "parse/node/decl/ClassNode.h"
#include "parse/node/decl/ScriptNode.h"
#include "parse/node/expr/CreationNodes.h"
#include "parse/node/expr/IdNode.h"
#include "parse/node/expr/NewExprNode.h"

namespace zun {

// new qualifiedId exprList [{ classBody]
Ref<AbsNode> Parser::parseNewExpr()
{
    const auto creation = make<NewExprNode>(markAndSkipTok());
    const Ref<IdNode> name = at(ID_TOK) ? parseQualifiedId() : nullptr;
    if (name) {
        creation->setClassId(name);
    } else {
        error({}, "class identifier expected after 'new'");
        // Steps over the token that is no name, so that an argument list behind it can still be
        // read.
        skipTok();
    }
    creation->setArgs(parseExprList());
    // Empty braces make no anonymous class: new A() {} is the same as new A().
    if (!accept(LBRACE_TOK) || accept(RBRACE_TOK))
        return creation;

    if (name && m_script) {
        creation->setOrigPrimary(parseAnonymousClass(*name));
    } else {
        // A missing name has been reported above, so only the other case gets a message. The body
        // is skipped either way, and parsing goes on behind it.
        if (name)
            error({}, "anonymous class not allowed outside a script");
        skipClassBody();
    }
    return creation;
}

// classBody. Answers the id that the class is given.
Ref<IdNode> Parser::parseAnonymousClass(IdNode& base)
{
    // The opening brace has been taken, so the line is that of the first token in the body.
    Ref<IdNode> id = base.createAnonymousClassId(*m_script, markTok().getLine());
    const auto klass = make<ClassNode>(&base, m_script, Qualifiers(), id);
    klass->setParentIfAnonym(m_currClass);
    klass->setAnonymous();
    klass->addBase(make<NamedTypeNode>(&base, &base));
    // The class joins the script before its body is parsed, so the script already has it while its
    // members are read.
    m_script->addPart(klass);
    parseClassBody(*klass);
    return id;
}

void Parser::skipClassBody()
{
    // Starts at 1 for the brace that the caller took. For the rest { } } the count goes 2, 1, 0,
    // and the loop's step still skips the last brace before the test ends it. The end of the input
    // stops it as well.
    for (qsizetype open = 1; open > 0 && !at(EOF_TOK); skipTok())
        open += at(LBRACE_TOK) - at(RBRACE_TOK);
}

// object ( qualifiedId {, name => expr} )
Ref<AbsNode> Parser::parseObjectCreateExpr()
{
    const auto creation = make<ObjectCreateExprNode>(markAndSkipTok());
    consumeTok(LPAREN_TOK);
    const Ref<TypeNode> type = parseType();
    if (auto* named = type->as<NamedTypeNode>())
        creation->setOrigType(named);
    else
        error({}, "class name expected: " + type->getName());

    while (accept(COMMA_TOK)) {
        // A value without a name is still parsed, to keep the parser in step, but is not added.
        const std::optional<QString> name = parseEntryName("object field identifier expected");
        const Ref<AbsNode> value = parseExpr();
        if (name)
            creation->addField(*name, value);
    }
    consumeTok(RPAREN_TOK);
    return creation;
}

// (list | vector) exprList
Ref<AbsNode> Parser::parseListOrVectorCreateExpr()
{
    // Has to be read before the token is skipped, as both words share the code below.
    const bool isList = at(LIST_TOK);
    const Location location = markAndSkipTok();
    return make<ListOrVectorCreateExprNode>(isList, location, parseExprList());
}

// map ( [expr => expr {, expr => expr}] )
Ref<AbsNode> Parser::parseMapCreateExpr()
{
    const auto creation = make<MapCreateExprNode>(markAndSkipTok());
    consumeTok(LPAREN_TOK);
    // No entry at all is allowed, but after a comma another one is expected.
    for (bool more = !at(RPAREN_TOK); more; more = accept(COMMA_TOK)) {
        const Ref<AbsNode> key = parseExpr();
        consumeTok(ARROW_TOK);
        creation->addEntry(key, parseExpr());
    }
    consumeTok(RPAREN_TOK);
    return creation;
}

} // namespace zun
