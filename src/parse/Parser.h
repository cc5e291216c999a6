// The recursive-descent parser, and what the analysis pass uses: error reporting and the scope. A parser is cheap to
// make, so whoever has a text to parse makes one over a StrBuffer of their own.
//
// A syntax error is reported and parsing goes on, unless the report throws (see Env.h). What the lexer cannot read,
// and nesting that is too deep, end the parse with a ZunThrow.
#pragma once

#include "parse/Lexer.h"
#include "parse/node/AbsNode.h"

#include <memory>

namespace zun {

class MemberNode;
class ResponseNode;
class Scope;
class ScriptNode;

enum class ParseMode : uint8_t { Source, Request, Response };

// What stands between the tags of a message: `content; object`. Either may be missing.
struct MessageBody {
    Ref<AbsNode> content;
    Ref<AbsNode> object;
};

class Parser final {
public:
    // The source must outlive the parser. Constructing it reads nothing and calls nothing of the stream.
    Parser(Env& env, StrBuffer& buffer);
    Parser(Env& env, ZunStream& stream);
    ~Parser();

    Env& getEnv() const { return m_env; }
    Lexer& getLexer() { return m_lex; }

    // Reporting. Each answers true, for the caller's had-error flag; without a location it takes the current token's.

    // Appends the node's printed form, or the id of a class, to the message.
    bool error(Location location, const QString& message, const AbsNode* node = nullptr);

    // Call it inside the handler, since it may throw the error on.
    bool errorWrap(Location location, const std::exception& caught);
    bool warning(Location location, const QString& message);

    // Scopes

    Scope& getScope() const { return *m_scope; }

    // From now on code is analysed as if it stood in the member. For a parser that is made for one piece of code.
    void installAdhocScope(MemberNode& pivot);

    // Entry points

    // Forgets the token that was read ahead. Whoever replaces, rewinds or skips a stream's text calls it.
    void reset();

    Ref<ScriptNode> parseScript(const std::optional<QString>& path);

    // Not analysed; null at the end of the input. `context` is what `this` and `return` refer to.
    Ref<AbsNode> parseOneExpr(AbsNode* context = nullptr);

    // Goes on where the previous call stopped, so that successive calls read successive values. The null value at the
    // end of the input.
    Value parseAndAnalyzeExpr();

    // Null at the end of the input.
    Ref<AbsNode> parseAndAnalyzeStmt();

    // One <res> element, whose size prefix the caller has taken off; null at the end of the input. The content is
    // analysed, and proxies are bound to the server. Exactly one character after the element is consumed.
    Ref<ResponseNode> parseServerResponse(ZunStream& server);

    // The body of a message that travelled compressed, with its content analysed. The content of a request is any
    // expression. That of a response is a literal or `Class@@"path"`, and a ZunThrow refuses anything else.
    MessageBody parseExprForMsg(ParseMode mode, ZunStream* server);

private:
    Env& m_env;
    Lexer m_lex;
    Scope* m_scope = nullptr;
};

} // namespace zun
