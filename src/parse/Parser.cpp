// The parser's frame: reporting, the entry points for pieces of code, and what the whole grammar does with tokens.

#include "parse/Parser.h"

#include "io/IOUtil.h"
#include "misc/ScopedValue.h"
#include "parse/Scope.h"
#include "parse/node/value/Constants.h"
#include "run/Env.h"
#include "run/sys/SysDefs.h"

namespace zun {
namespace {

// For the tokens that the grammar insists on.
QString missingTokenMessage(Token token)
{
    // A token passed to consumeTok() or syncTok() needs an entry here, or the assertion below
    // fails when it is missing from the input.
    static constexpr std::pair<Token, const char*> TEXTS[] = {
        {LPAREN_TOK, "("}, {RPAREN_TOK, ")"}, {RBRACK_TOK, "]"},    {LBRACE_TOK, "{"},
        {RBRACE_TOK, "}"}, {COMMA_TOK, ","},  {SEMICOLON_TOK, ";"}, {COLON_TOK, ":"},
        {GT_TOK, ">"},     {ARROW_TOK, "=>"}, {WHILE_TOK, "while"},
    };
    const auto* entry = std::ranges::find(TEXTS, token, &std::pair<Token, const char*>::first);
    Q_ASSERT(entry != std::end(TEXTS));
    return QString("'%1' expected").arg(entry->second);
}

} // namespace

Parser::Parser(Env& env, StrBuffer& buffer) : m_env(env), m_lex(buffer), m_scope(std::make_unique<Scope>(*this)) {}

Parser::Parser(Env& env, ZunStream& stream) : m_env(env), m_lex(stream), m_scope(std::make_unique<Scope>(*this)) {}

Parser::~Parser() = default;

// Reporting

bool Parser::error(Location location, const QString& message, const AbsNode* node)
{
    // Set before reporting, since the report may throw and the flag must be right even then.
    m_hadError = true;
    m_env.error(location.isGiven() ? location : markTok(), message, node);
    return true;
}

bool Parser::errorWrap(Location location, const std::exception& caught)
{
    m_hadError = true;
    m_env.errorWrap(location.isGiven() ? location : markTok(), caught);
    return true;
}

bool Parser::warning(Location location, const QString& message)
{
    if (SysDefs::warning())
        IOUtil::log(IOUtil::composeErrMessage(location.isGiven() ? location : markTok(), message, false));
    return true;
}

// Entry points

void Parser::reset()
{
    m_lex.reset();
    m_allowConsCall = false;
    m_hadError = false;
    m_height = 0;
}

bool Parser::begin()
{
    reset();
    return m_lex.nextTok() != EOF_TOK;
}

Ref<AbsNode> Parser::parseOneExpr(AbsNode* context)
{
    const ScopedValue owner(m_exitables.owner, context);
    return begin() ? parseExpr() : nullptr;
}

Value Parser::parseAndAnalyzeExpr()
{
    Value expr = parseOneExpr();
    if (!expr)
        return NullNode::self;
    expr->analyze(*this);
    return expr;
}

Value Parser::parseAndAnalyzeNextValue()
{
    // What could not be read must not stand in the way of the next call.
    auto resetOnError = qScopeGuard([this] { reset(); });
    m_lex.resume();
    // Steps over at most one token that cannot start a value, such as a separator left by the
    // previous call.
    if (!canBeginExpr(tok()))
        skipTok();
    const Value expr = at(EOF_TOK) ? NullNode::self : parseValueInSequence();
    // The value has been read completely, so an error in its analysis must not discard the token
    // read ahead for the next call.
    resetOnError.dismiss();

    expr->analyze(*this);
    return expr;
}

Ref<AbsNode> Parser::parseAndAnalyzeStmt()
{
    // Must precede begin(), which reads the first token: switching tags off later would not turn a
    // tag back into `<`.
    m_lex.setAllowTag(false);
    if (!begin())
        return nullptr;
    const Ref<AbsNode> stmt = parseStmt();
    stmt->analyze(*this);
    return stmt;
}

// Tokens

QString Parser::takeStr()
{
    QString text = m_lex.getStr();
    skipTok();
    return text;
}

void Parser::consumeTok(Token token)
{
    if (!accept(token))
        error({}, missingTokenMessage(token));
}

// When `;` is wanted and `x y ;` comes, this reports once, drops `x` and `y` and takes the `;`. At
// the end of the input it stops without a second report.
void Parser::syncTok(Token token, bool hadError)
{
    if (accept(token))
        return;
    if (!hadError)
        error({}, missingTokenMessage(token));
    skipUntilTok(token);
    accept(token);
}

void Parser::skipUntilTok(Token token, Token other)
{
    while (!atOrEnd(token) && !at(other))
        skipTok();
}

// Depth

Parser::Level::Level(Parser& parser) : m_parser(parser), m_heightOfSiblings(parser.m_height)
{
    // m_depth counts the levels above, m_height those below. The height restarts at 0 for this
    // level's own children, and the destructor merges it with that of earlier siblings: with 2
    // saved and 3 reached here, the parent sees max(2, 3 + 1) = 4.
    if (parser.m_depth >= StackGuard::MAX_TREE_DEPTH)
        throw TooDeep(parser.markTok());
    StackGuard::check(); // a script that is deep in its own calls may be parsing
    ++parser.m_depth;
    parser.m_height = 0;
}

// For trees that grow upward in a loop, without recursion. In `a + b + c` the finished `a + b`
// moves one level down under the new node, so m_height rises while m_depth stays. Checking the sum
// before the increment keeps it within MAX_TREE_DEPTH.
void Parser::deepen()
{
    if (m_depth + m_height >= StackGuard::MAX_TREE_DEPTH)
        throw TooDeep(markTok());
    ++m_height;
}

} // namespace zun
