// The recursive-descent parser, and what the analysis pass uses: error reporting and the scope. A parser is cheap to
// make, so whoever has a text to parse makes one over a StrBuffer of their own.
//
// A syntax error is reported and parsing goes on, unless the report throws (see Env.h). What the lexer cannot read,
// and nesting that is too deep, end the parse with a ZunThrow. The grammar is in grammar/, one file an area.
#pragma once

#include "parse/Lexer.h"
#include "parse/node/AbsNode.h"

#include <QScopeGuard>

#include <memory>

namespace zun {

class BlockNode;
class CatchNode;
class ClassNode;
class FieldNode;
class GuiDefNode;
class IdNode;
class MethodNode;
class NamedTypeNode;
class ResponseNode;
class Scope;
class ScriptNode;
class SwitchStmtNode;
class SysExprNode;
class TagNode;
class TextDefNode;
class VarNode;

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
    Scope& getScope() const { return *m_scope; }

    // Reporting. Each answers true, for the caller's had-error flag; without a location it takes the current token's.

    // Appends the node's printed form, or the id of a class, to the message.
    bool error(Location location, const QString& message, const AbsNode* node = nullptr);

    // Call it inside the handler, since it may throw the error on.
    bool errorWrap(Location location, const std::exception& caught);
    bool warning(Location location, const QString& message);

    // Entry points

    // Forgets the token that was read ahead. Whoever replaces, rewinds or skips a stream's text calls it.
    void reset();

    Ref<ScriptNode> parseScript(const std::optional<QString>& path);

    // Not analysed; null at the end of the input. `context` is what `this` and `return` refer to.
    Ref<AbsNode> parseOneExpr(AbsNode* context = nullptr);

    // The null value at the end of the input.
    Value parseAndAnalyzeExpr();

    // The same, but it goes on where the previous call stopped, so that successive calls read successive values.
    Value parseAndAnalyzeNextValue();

    // Null at the end of the input.
    Ref<AbsNode> parseAndAnalyzeStmt();

    // Server messages. Proxies are bound to the server. Nothing is analysed, since a reply may yet be dropped.

    // One <res> element without its size prefix. False after a report; the response then holds what was read so far,
    // as it does after a throw. An empty text raises an Error.
    bool parseServerResponse(ResponseNode& response, ZunStream& server);

    // The body of a reply that travelled compressed. Its content is a literal or `Class@@"path"`, and a ZunThrow
    // refuses anything else.
    MessageBody parseExprForMsg(ZunStream& server);

private:
    class Level;

    struct TooDeep : ZunThrow {
        explicit TooDeep(Location location) : ZunThrow(location, "nesting too deep") {}
    };

    // What the jumps, `this` and `super` refer to. A method inherits the loops around it, so that `break` can leave a
    // method of an anonymous class.
    struct Exitables {
        bool canBreak = false;
        bool canContinue = false;
        AbsNode* owner = nullptr; // the innermost method, GUI definition or native literal

        Exitables withLoop() const { return {true, true, owner}; }
    };

    // Tokens. To skip is to read and drop tokens, never past the end of the input.

    Token tok() const { return m_lex.tok(); }
    bool at(Token token) const { return tok() == token; }
    bool atOrEnd(Token token) const { return at(token) || at(EOF_TOK); }
    bool atTag(Token token, const QString& name) const { return at(token) && m_lex.getStr() == name; }
    bool atInitializer() const { return at(ASSIGN_TOK) || at(AT_ASSIGN_TOK); }
    Location markTok() const { return m_lex.getDebugLine(); }
    void skipTok() { m_lex.nextTok(); }
    Location markAndSkipTok();
    QString takeStr();
    bool accept(Token token);

    // Reports a token that is missing, and skips nothing.
    void consumeTok(Token token);

    // Skips past the next such token, and reports that it did not come first unless an error has been reported.
    void syncTok(Token token, bool hadError = false);
    void skipUntilTok(Token token, Token other = EOF_TOK);

    // Reads the first token; false at the end of the input.
    bool begin();

    template <class Reader>
    auto withoutTags(Reader&& read);

    // What the current Level has read so far becomes the child of a new node.
    void deepen();

    // grammar/Script.cpp

    void parseRootTag();
    void parseScriptPart();
    void parseLoad();
    void parseClass(Qualifiers qualifiers);
    bool parseBases(ClassNode& klass);

    // grammar/Members.cpp

    void parseClassBody(ClassNode& klass);
    void parseMember(ClassNode& klass);
    Qualifiers parseQualifiers(Qualifiers qualifiers = 0);
    void parseCodeMember(ClassNode& klass, Qualifiers qualifiers);
    void parseStaticInitializer(ClassNode& klass);
    void parseMethod(MethodNode& method);
    void parseMethodParams(MethodNode& method);
    void parseField(Location location, ClassNode& klass, Qualifiers qualifiers, TypeNode* type, const QString& name);
    FieldNode& addField(Location location, ClassNode& klass, Qualifiers qualifiers, TypeNode* type,
                        const QString& name);
    bool checkFinalField(const FieldNode& field);

    // grammar/Markup.cpp

    void parseTag(TagNode& tag, GuiDefNode* definition = nullptr);
    void parseTagProperties(TagNode& tag, GuiDefNode* definition = nullptr);
    Ref<AbsNode> parsePropertyValue();
    GuiDefNode& parseGuiMarkup(ClassNode& klass, Qualifiers qualifiers, GuiDefNode* parent);
    void parseGuiEndTag(GuiDefNode& definition);
    void checkEndQualifiers(const TagNode& tag);
    TextDefNode& parseTextMarkup(ClassNode& klass, Qualifiers qualifiers);
    Ref<AbsNode> parseTemplate();
    NodeList parseText(const TagNode* tag);
    bool parseTextPiece(const TagNode* tag, NodeList& parts);
    Ref<AbsNode> parseSubstitution();

    // grammar/Types.cpp

    Ref<IdNode> parseId();
    Ref<IdNode> parseQualifiedId();
    Ref<NamedTypeNode> parseNamedType();
    Ref<TypeNode> parseType();
    Ref<TypeNode> parseVectorType();
    Ref<TypeNode> parseMapType();
    void closeTypeArguments();

    // grammar/Blocks.cpp. Here and below, `name` is one that was read to see whether a declaration begins, or null.

    Ref<BlockNode> parseBlock();
    void parseBlockInto(BlockNode& block, bool isConstructor);
    void parseBlockStmt(NodeList& stmts);
    Ref<TypeNode> parseDeclarationType(Ref<IdNode>& name);
    void parseVar(bool isFinal, TypeNode* type, bool isStatement, NodeList& stmts);
    void parseVarInit(VarNode& var);
    bool checkFinalVar(const VarNode& var);
    Ref<AbsNode> parseExprStmt(IdNode* name);
    Ref<AbsNode> parseAsyncMethodCallStmt(Ref<AbsNode> stmt);
    Ref<AbsNode> parseCallback();

    // grammar/Statements.cpp

    Ref<AbsNode> parseStmt(IdNode* name = nullptr);
    Ref<AbsNode> parseIfStmt();
    Ref<AbsNode> parseLoopBody();
    Ref<AbsNode> parseWhileStmt();
    Ref<AbsNode> parseDoStmt();
    Ref<AbsNode> parseForStmt();
    NodeList parseForInit();
    Ref<AbsNode> parseForEachStmt(Location location, VarNode& var);
    Ref<AbsNode> parseSwitchStmt();
    void parseCases(SwitchStmtNode& statement);
    Ref<AbsNode> parseCaseExpr();
    Ref<AbsNode> parseBreakStmt();
    Ref<AbsNode> parseContinueStmt();
    Ref<AbsNode> parseReturnStmt();
    Ref<AbsNode> parseTryStmt();
    Ref<CatchNode> parseCatch();
    Ref<AbsNode> parseSynchronizedStmt();
    template <class Node>
    Ref<AbsNode> parseKeywordAndExpr();
    template <class Node>
    Ref<AbsNode> parseQueryStmt();

    // grammar/Operators.cpp

    // `start` is a name or a literal that has been read already, or null.
    Ref<AbsNode> parseExpr(AbsNode* start = nullptr);
    Ref<AbsNode> parseValueInSequence();
    Ref<AbsNode> parseAssignment(Ref<AbsNode> left);
    Ref<AbsNode> parseConditionalExpr(AbsNode* start);
    Ref<AbsNode> parseBinaryExpr(int lowestPrecedence, AbsNode* start);
    Ref<AbsNode> parseUnaryExpr();
    template <class Node>
    Ref<AbsNode> parsePrefixExpr();
    Ref<AbsNode> parseNegation();
    Ref<AbsNode> parsePostfixExpr(AbsNode* start);
    Ref<AbsNode> parseEnclosedExpr();
    NodeList parseExprSeq(IdNode* name = nullptr);
    NodeList parseExprList();

    // grammar/Primaries.cpp

    Ref<AbsNode> parsePrimary(AbsNode* start = nullptr);
    Ref<AbsNode> parseStartForm();
    Ref<AbsNode> parseDirectCall(Ref<AbsNode> start);
    Ref<AbsNode> parseMemberAccess(Ref<AbsNode> left);
    Ref<AbsNode> parseClassDot(Location location, AbsNode& left);
    Ref<AbsNode> parseIndex(Ref<AbsNode> left);
    Ref<AbsNode> parseCast(Ref<AbsNode> left);
    Ref<TypeNode> parseTypeCast();
    Ref<AbsNode> parseClassNameAtLocation(Ref<AbsNode> left);
    Ref<AbsNode> parseTargetedCall(Ref<AbsNode> target);
    template <class Node>
    Ref<Node> parseReceiver();
    Ref<AbsNode> parseSuper();
    template <class Node>
    Ref<AbsNode> parseKeywordCall();
    Ref<AbsNode> parseValueOfExpr();
    Ref<AbsNode> parsePseudoExpr(Ref<SysExprNode> member);

    // grammar/Creations.cpp

    Ref<AbsNode> parseNewExpr();
    Ref<IdNode> parseAnonymousClass(IdNode& base);
    void skipClassBody();
    Ref<AbsNode> parseObjectCreateExpr();
    Ref<AbsNode> parseListOrVectorCreateExpr();
    Ref<AbsNode> parseMapCreateExpr();

    // grammar/Literals.cpp

    Value parseLiteral();
    Value parseNestedLiteral();
    Value refuseLiteral(const char* message);
    Value scalarOfToken();
    Value parseSignedNumber();
    Value parseListLiteral();
    Value parseVectorOrMapLiteral();
    Value parseMapLiteral(Location location, Value firstKey);
    Value parseObjectLiteral();
    Value parseProxy(NamedTypeNode& type);
    Value parseInternalNativeLiteral();
    std::optional<QString> parseEntryName(const char* missing);

    // grammar/Messages.cpp

    void parseResponseBody(ResponseNode& response);
    Ref<AbsNode> parseResponseContent();

    Env& m_env;
    Lexer m_lex;
    std::unique_ptr<Scope> m_scope;

    ZunStream* m_server = nullptr; // whose message is being read; null in source code
    ScriptNode* m_script = nullptr;
    ClassNode* m_currClass = nullptr;
    Exitables m_exitables;
    bool m_allowConsCall = false;
    bool m_inSubstitution = false;
    bool m_hadError = false; // since the last reset
    int m_depth = 0;         // the levels above what is being read
    int m_height = 0;        // the levels below it, so far
};

// One level of the syntax tree, which is refused when it grows deeper than analysis and evaluation can follow. The
// depth of the parser's own recursion does not tell: a loop builds `a + b + c` upward from what it has read.
class [[nodiscard]] Parser::Level {
public:
    explicit Level(Parser& parser);
    Level(const Level&) = delete;

    ~Level()
    {
        --m_parser.m_depth;
        m_parser.m_height = std::max(m_heightOfSiblings, m_parser.m_height + 1);
    }

private:
    Parser& m_parser;
    int m_heightOfSiblings;
};

inline Location Parser::markAndSkipTok()
{
    const Location location = markTok();
    skipTok();
    return location;
}

inline bool Parser::accept(Token token)
{
    if (!at(token))
        return false;
    skipTok();
    return true;
}

// Code, in which `<` is an operator. Switching tags on again can throw, so it cannot be left to a destructor.
template <class Reader>
auto Parser::withoutTags(Reader&& read)
{
    if (!m_lex.getAllowTag())
        return read();
    const auto restore = qScopeGuard([this] { m_lex.restoreAllowTag(true); });
    m_lex.setAllowTag(false);
    if constexpr (std::is_void_v<decltype(read())>) {
        read();
        m_lex.setAllowTag(true);
    } else {
        auto result = read();
        m_lex.setAllowTag(true);
        return result;
    }
}

} // namespace zun
