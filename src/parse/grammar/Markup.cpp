// Markup: the properties of any tag, GUI definitions, and the text of <text> definitions and templates.

#include "misc/ScopedValue.h"
#include "parse/Parser.h"
#include "parse/node/decl/ClassNode.h"
#include "parse/node/decl/GuiDefNode.h"
#include "parse/node/decl/TextDefNode.h"
#include "parse/node/expr/ChoiceNodes.h"
#include "parse/node/expr/IdNode.h"
#include "parse/node/expr/TextPartNodes.h"
#include "parse/node/value/DelayedStrNode.h"

namespace zun {

// <Tag [id] {name = value}
void Parser::parseTag(TagNode& tag, GuiDefNode* definition)
{
    tag.setQualifiers(m_lex.getTagQualifiers());
    skipTok();
    parseTagProperties(tag, definition);
}

// [id] {name = value}, up to `>` or `/>`. Only a GUI definition has an id.
void Parser::parseTagProperties(TagNode& tag, GuiDefNode* definition)
{
    for (bool first = true; !atOrEnd(GT_TOK) && !at(SLASH_GT_TOK); first = false) {
        if (!at(ID_TOK)) {
            error({}, "property name expected");
            break;
        }
        const QString name = takeStr();
        if (accept(ASSIGN_TOK)) {
            tag.putProp(name, parsePropertyValue());
        } else if (first && definition) {
            definition->setId(name);
        } else {
            error({}, "'=' expected");
            break;
        }
    }
    skipUntilTok(GT_TOK, SLASH_GT_TOK);
}

// qualifiedId  |  { expr }  |  basicType  |  literal
Ref<AbsNode> Parser::parsePropertyValue()
{
    if (at(ID_TOK))
        return parseQualifiedId();
    if (isBasicType(tok()))
        return parseType();
    if (!accept(LBRACE_TOK))
        return parseLiteral();

    const Level level(*this);
    const Location start = markTok();
    const Ref<AbsNode> expr = parseExpr();
    consumeTok(RBRACE_TOK);
    return make<EnclosedExprNode>(lineOr(*expr, start), expr, true);
}

// <Tag properties />  |  <Tag properties> qualifiers {guiMarkup} </Tag>
GuiDefNode& Parser::parseGuiMarkup(ClassNode& klass, Qualifiers qualifiers, GuiDefNode* parent)
{
    const Level level(*this);
    if (klass.isMutual() && !(qualifiers & QUAL_STATIC))
        qualifiers |= QUAL_DEFERRED;
    GuiDefNode& definition = *make<GuiDefNode>(markTok(), &klass, qualifiers, m_lex.getStr(), parent); // pinned
    const ScopedValue owner(m_exitables.owner, &definition);

    parseTag(definition.getTag(), &definition);
    if (definition.isAllocableField() && !definition.isDeferred())
        definition.setOrigOrd(klass.incClassFieldCount());
    if (accept(SLASH_GT_TOK))
        return definition;

    syncTok(GT_TOK);
    const Qualifiers ofParts = parseQualifiers(definition.isStatic() ? QUAL_STATIC_PARENT : Qualifiers());
    while (at(TAG_BEGIN_TOK))
        definition.addPart(parseGuiMarkup(klass, ofParts, &definition));
    parseGuiEndTag(definition);
    return definition;
}

// </Tag>
void Parser::parseGuiEndTag(GuiDefNode& definition)
{
    if (!at(TAG_END_TOK)) {
        error({}, "'</" + definition.getTagName() + ">' expected");
        return;
    }
    definition.setUseShorthand(false);
    if (m_lex.getStr() == definition.getTagName())
        checkEndQualifiers(definition.getTag());
    else
        error({}, "</" + definition.getTagName() + "> expected");
    skipTok();
}

void Parser::checkEndQualifiers(const TagNode& tag)
{
    if (!tag.getQualifiers().isClosedBy(m_lex.getTagQualifiers()))
        error({}, "mismatching end tag qualifier(s): " + m_lex.getTagQualifiers().toString());
}

// <text type name ( params properties> text </text>
TextDefNode& Parser::parseTextMarkup(ClassNode& klass, Qualifiers qualifiers)
{
    TextDefNode& definition = *make<TextDefNode>(markTok(), &klass, qualifiers); // pinned
    const ScopedValue owner(m_exitables.owner, &definition);
    definition.getTag().setQualifiers(m_lex.getTagQualifiers());
    definition.setupHandler(*this);
    skipTok();

    definition.setOrigType(parseType());
    if (at(ID_TOK)) {
        definition.setId(takeStr());
        if (accept(LPAREN_TOK))
            parseMethodParams(definition);
        else
            error({}, "'(' expected");
    } else {
        error({}, "text method id expected");
    }
    parseTagProperties(definition.getTag());

    // The `>` stays the current token, so that the lexer stands at the first character of the text.
    if (!at(GT_TOK))
        error({}, "'>' expected");
    skipUntilTok(GT_TOK);
    m_lex.skipBlanksAndOneEOL();
    for (Ref<AbsNode>& part : parseText(&definition.getTag()))
        definition.addPart(std::move(part));
    return definition;
}

// $" text "
Ref<AbsNode> Parser::parseTemplate()
{
    const auto text = make<DelayedStrNode>(markTok(), m_inSubstitution);
    NodeList parts = parseText(nullptr);
    if (parts.size() == 1 && parts.front()->kind() == NodeKind::Str)
        return parts.front();
    for (Ref<AbsNode>& part : parts)
        text->addPart(std::move(part));
    return text;
}

// {characters | substitution} and the closing tag or, without a tag, the closing quote. An error ends the text only.
NodeList Parser::parseText(const TagNode* tag)
{
    NodeList parts;
    try {
        while (parseTextPiece(tag, parts)) {
        }
    } catch (const TooDeep&) {
        throw; // or each text around this one would go on, and report it again
    } catch (const std::exception& caught) {
        errorWrap({}, caught);
    }
    return parts;
}

// Answers whether the text goes on.
bool Parser::parseTextPiece(const TagNode* tag, NodeList& parts)
{
    switch (m_lex.getTextContent(tag != nullptr)) {
    case TEXT_PART_TOK: parts.push_back(make<StrNode>(m_lex.getText())); return true;
    case LBRACE_TOK: parts.push_back(parseSubstitution()); return true;
    case RBRACE_TOK: error({}, "unexpected text content"); return false;
    case EOF_TOK: m_lex.setTok(EOF_TOK); return false;
    default:
        if (!m_lex.getText().isEmpty())
            parts.push_back(make<StrNode>(m_lex.getText()));
        if (tag)
            checkEndQualifiers(*tag);
        skipTok();
        return false;
    }
}

// [? | ` | =] expr }. The brace stays the current token, since text follows it.
Ref<AbsNode> Parser::parseSubstitution()
{
    const Level level(*this);
    const ScopedValue inSubstitution(m_inSubstitution, true);
    const Token mark = m_lex.nextTok();
    const Location location = markTok();
    const bool marked = accept(QUESTION_TOK) || accept(BACKQUOTE_TOK) || accept(ASSIGN_TOK);
    Ref<AbsNode> expr = parseExpr();
    if (!at(RBRACE_TOK))
        error({}, "'}' expected");

    if (!marked)
        return expr;
    if (mark == QUESTION_TOK)
        return make<QuestionNode>(location, expr);
    return make<SqlCurlyNode>(location, expr, mark == BACKQUOTE_TOK);
}

} // namespace zun
