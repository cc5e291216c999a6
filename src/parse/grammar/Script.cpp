// The top of the grammar: a script file, its <load> elements and the heads of its classes.

#include "Globals.h"
#include "io/Paths.h"
#include "misc/ScopedValue.h"
#include "parse/Parser.h"
#include "parse/node/decl/ClassNode.h"
#include "parse/node/decl/LoadNode.h"
#include "parse/node/decl/ScriptNode.h"
#include "parse/node/expr/IdNode.h"

namespace zun {

// literal  |  [<zun properties>] {part} [</zun>]
Ref<ScriptNode> Parser::parseScript(const std::optional<QString>& path)
{
    m_lex.setFilePath(path.value_or(QString()));
    begin();
    const auto script = make<ScriptNode>(markTok(), path ? IOUtil::dropFileExtension(IOUtil::normPath(*path)) : path);
    const ScopedValue current(m_script, script.get());

    if (canBeginLiteral(tok())) {
        script->addPart(parseLiteral());
        script->setTagless(true);
    } else {
        const bool rooted = atTag(TAG_BEGIN_TOK, Globals::ZUN);
        if (rooted)
            parseRootTag();
        while (!atOrEnd(TAG_END_TOK))
            parseScriptPart();
        if (rooted && atTag(TAG_END_TOK, Globals::ZUN)) {
            skipTok();
        } else if (at(TAG_END_TOK)) {
            error({}, "unexpected end tag: </" + m_lex.getStr() + ">");
            return script;
        }
    }
    if (!at(EOF_TOK))
        error({}, "end of file expected");
    return script;
}

// <zun properties>
void Parser::parseRootTag()
{
    parseTag(*m_script);
    m_script->translateDomain();
    consumeTok(GT_TOK);
}

// load  |  literal  |  qualifiers class
void Parser::parseScriptPart()
{
    if (atTag(TAG_BEGIN_TOK, Globals::LOAD)) {
        parseLoad();
    } else if (at(TAG_BEGIN_TOK)) {
        error({}, "unexpected begin tag: <" + m_lex.getStr());
        skipTok();
    } else if (canBeginLiteral(tok())) {
        m_script->addPart(parseLiteral());
    } else if (const Qualifiers qualifiers = parseQualifiers(); accept(CLASS_TOK)) {
        parseClass(qualifiers);
    } else {
        error({}, qualifiers ? "'class' expected" : "<load> or 'class' expected");
        skipTok();
    }
}

// <load properties> {string} </load>
void Parser::parseLoad()
{
    const auto load = make<LoadNode>(markTok());
    m_script->addPart(load);
    parseTag(*load);
    consumeTok(GT_TOK);

    for (; at(LITERAL_STR_TOK); skipTok())
        load->addFile(*this, *m_script, make<NameNode>(markTok(), m_lex.getStr()));
    if (!atOrEnd(TAG_END_TOK)) {
        error({}, "relative file path expected");
        skipUntilTok(TAG_END_TOK);
    }
    if (atTag(TAG_END_TOK, Globals::LOAD))
        skipTok();
    else
        error({}, "'</load>' expected");
}

// name [extends bases] { classBody
void Parser::parseClass(Qualifiers qualifiers)
{
    bool hadError = !at(ID_TOK) && error({}, "class name expected");
    const QString name = hadError ? "Undefined" + QString::number(Globals::uniqueCounter++) : m_lex.getStr();
    const Location location = markAndSkipTok();
    const auto klass =
        make<ClassNode>(location, m_script, qualifiers, IdNode::create(location, m_script->getDomain(), name));
    m_script->addPart(klass);

    if (accept(EXTENDS_TOK))
        hadError |= parseBases(*klass);
    if (at(IMPLEMENTS_TOK))
        hadError = error({}, "implementation of interfaces is not supported");
    if (hadError)
        syncTok(LBRACE_TOK, true);
    else
        consumeTok(LBRACE_TOK);
    parseClassBody(*klass);
}

// [qualifiedId {, qualifiedId}]. Answers whether it reported an error.
bool Parser::parseBases(ClassNode& klass)
{
    bool hadError = false;
    while (at(ID_TOK)) {
        klass.addBase(parseNamedType());
        if (at(LBRACE_TOK))
            break;
        if (!accept(COMMA_TOK))
            hadError = error({}, "',' or '{' expected");
        else if (!at(ID_TOK))
            hadError = error({}, "base class identifier expected");
    }
    return hadError;
}

} // namespace zun
