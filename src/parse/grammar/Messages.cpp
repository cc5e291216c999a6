// The frames of server messages. A reply is data: nothing in one is ever evaluated, so its content is a literal.

#include "Globals.h"
#include "misc/Errors.h"
#include "misc/ScopedValue.h"
#include "parse/Parser.h"
#include "parse/node/expr/IdNode.h"
#include "parse/node/message/ResponseNode.h"

namespace zun {

// <res properties />  |  <res properties> responseBody
bool Parser::parseServerResponse(ResponseNode& response, ZunStream& server)
{
    // The stream is installed before begin() and m_server gets its former value back on every way
    // out, exceptions included.
    const ScopedValue source(m_server, &server);
    if (!begin())
        throw Error("stream received null response from server");

    response.setDebugLine(markTok());
    if (!atTag(TAG_BEGIN_TOK, Globals::RES)) {
        if (at(TAG_BEGIN_TOK) && !m_lex.getTagQualifiers().isEmpty())
            error({}, "unexpected server tag qualifier(s): " + m_lex.getTagQualifiers().toString());
        error({}, "server response must begin wih <res>");
        return false;
    }
    skipTok();
    // Without a GUI definition passed along, a bare name in the tag is an error, as an id is not
    // allowed here.
    parseTagProperties(response);
    if (!at(SLASH_GT_TOK)) {
        consumeTok(GT_TOK);
        parseResponseBody(response);
    }
    // Errors reported along the way do not stop the parse, so a response can be filled in and
    // still yield false.
    return !m_hadError;
}

// [literal] [; objectLiteral] </res>
void Parser::parseResponseBody(ResponseNode& response)
{
    // Both parts are optional: `<res>; {...}</res>` sets the object alone.
    if (!at(SEMICOLON_TOK) && !atTag(TAG_END_TOK, Globals::RES))
        response.setContent(parseLiteral());
    if (accept(SEMICOLON_TOK))
        response.setObject(parseObjectLiteral());
    if (!atTag(TAG_END_TOK, Globals::RES))
        error({}, "'</res>' expected");
}

// [content] [; objectLiteral]
MessageBody Parser::parseExprForMsg(ZunStream& server)
{
    const ScopedValue source(m_server, &server);
    MessageBody body;
    // Unlike parseServerResponse, a failing begin() does not throw here; the content just stays
    // unset.
    if (begin() && !at(SEMICOLON_TOK))
        body.content = parseResponseContent();
    if (accept(SEMICOLON_TOK))
        body.object = parseObjectLiteral();
    return body;
}

// literal  |  qualifiedId @@ string
Ref<AbsNode> Parser::parseResponseContent()
{
    Ref<AbsNode> content;
    if (at(ID_TOK)) {
        const Ref<IdNode> name = parseQualifiedId();
        // A plain name is not data, so without `@@` the content stays null and the check below
        // throws.
        content = at(AT2_TOK) ? parseClassNameAtLocation(name)->as<ClassNameAtLocationNode>() : nullptr;
    } else if (canBeginLiteral(tok()) && !at(LPAREN_TOK)) {
        content = parseLiteral();
    }
    if (!content || !atOrEnd(SEMICOLON_TOK))
        throw ZunThrow(markTok(), "literal expected");
    return content;
}

} // namespace zun
