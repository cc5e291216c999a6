// Expressions, from assignment down to the postfix operators. One table holds the binary operators with their
// precedence, and one function climbs it.

#include "parse/Parser.h"
#include "parse/node/expr/Expressions.h"
#include "parse/node/value/NumberNodes.h"

#include <array>

namespace zun {
namespace {

// Parses expressions by precedence climbing over a table indexed by token. parseExpr reads a
// conditional expression and then an optional assignment; below it parseBinaryExpr combines unary
// operands, which descend through prefix and postfix operators to parsePrimary. A caller that has
// already read the first operand passes it as `start`, and it travels down that chain to
// parsePrimary. The enumerators run from loosest to tightest, and both the comparisons and the `+
// 1` in parseBinaryExpr depend on that order.
enum Precedence {
    NO_OPERATOR,
    ASSIGNMENT,
    LOGIC_OR,
    LOGIC_AND,
    BIT_OR,
    BIT_XOR,
    BIT_AND,
    EQUALITY,
    RELATIONAL,
    SHIFT,
    ADDITIVE,
    MULTIPLICATIVE,
};

struct Operator {
    Precedence precedence = NO_OPERATOR;
    // Null for tokens that are no binary operator and for `instanceof`, so the precedence or token
    // must be checked before calling it.
    Ref<AbsNode> (*create)(Location, Ref<AbsNode> left, Ref<AbsNode> right) = nullptr;
};

// The flag, where the node takes one, chooses the compound, guarded or casting form.
template <class Node, bool... FLAG>
Ref<AbsNode> create(Location location, Ref<AbsNode> left, Ref<AbsNode> right)
{
    return make<Node>(location, std::move(left), std::move(right), FLAG...);
}

// Tokens not listed keep NO_OPERATOR, which is 0 and below every level that parseBinaryExpr is
// asked for, so they end an expression without a special test.
constexpr auto OPERATORS = [] {
    std::array<Operator, TOKEN_COUNT> table;
    table[ASSIGN_TOK] = {ASSIGNMENT, create<AssignExprNode, false>};
    table[AT_ASSIGN_TOK] = {ASSIGNMENT, create<AssignExprNode, true>};
    table[PLUS_ASSIGN_TOK] = {ASSIGNMENT, create<AddExprNode, true>};
    table[MINUS_ASSIGN_TOK] = {ASSIGNMENT, create<SubtractExprNode, true>};
    table[MULTIPLY_ASSIGN_TOK] = {ASSIGNMENT, create<MultiplyExprNode, true>};
    table[DIVIDE_ASSIGN_TOK] = {ASSIGNMENT, create<DivideExprNode, true>};
    table[REMAINDER_ASSIGN_TOK] = {ASSIGNMENT, create<RemainderExprNode, true>};
    table[LEFT_SHIFT_ASSIGN_TOK] = {ASSIGNMENT, create<LeftShiftExprNode, true>};
    table[RIGHT_SHIFT_ASSIGN_TOK] = {ASSIGNMENT, create<RightShiftExprNode, true>};
    table[BIT_AND_ASSIGN_TOK] = {ASSIGNMENT, create<BitAndExprNode, true>};
    table[BIT_XOR_ASSIGN_TOK] = {ASSIGNMENT, create<BitXorExprNode, true>};
    table[BIT_OR_ASSIGN_TOK] = {ASSIGNMENT, create<BitOrExprNode, true>};
    table[LOGIC_OR_TOK] = {LOGIC_OR, create<OrExprNode>};
    table[LOGIC_AND_TOK] = {LOGIC_AND, create<AndExprNode>};
    table[BIT_OR_TOK] = {BIT_OR, create<BitOrExprNode, false>};
    table[BIT_XOR_TOK] = {BIT_XOR, create<BitXorExprNode, false>};
    table[BIT_AND_TOK] = {BIT_AND, create<BitAndExprNode, false>};
    table[EQUAL_TOK] = {EQUALITY, create<EqualExprNode, false>};
    table[QUESTION_EQ_TOK] = {EQUALITY, create<EqualExprNode, true>};
    table[NOT_EQUAL_TOK] = {EQUALITY, create<NotEqualExprNode>};
    table[IDENTICAL_TOK] = {EQUALITY, create<IdenticalExprNode>};
    table[NOT_IDENTICAL_TOK] = {EQUALITY, create<NotIdenticalExprNode>};
    table[LT_TOK] = {RELATIONAL, create<LessExprNode>};
    table[GT_TOK] = {RELATIONAL, create<MoreExprNode>};
    table[LE_TOK] = {RELATIONAL, create<LessOrEqualExprNode>};
    table[GE_TOK] = {RELATIONAL, create<MoreOrEqualExprNode>};
    // Has no create function because its right side is a type and not an expression;
    // parseBinaryExpr builds the node itself.
    table[INSTANCEOF_TOK] = {RELATIONAL};
    table[LEFT_SHIFT_TOK] = {SHIFT, create<LeftShiftExprNode, false>};
    table[RIGHT_SHIFT_TOK] = {SHIFT, create<RightShiftExprNode, false>};
    table[PLUS_TOK] = {ADDITIVE, create<AddExprNode, false>};
    table[MINUS_TOK] = {ADDITIVE, create<SubtractExprNode, false>};
    table[MULTIPLY_TOK] = {MULTIPLICATIVE, create<MultiplyExprNode, false>};
    table[DIVIDE_TOK] = {MULTIPLICATIVE, create<DivideExprNode, false>};
    table[REMAINDER_TOK] = {MULTIPLICATIVE, create<RemainderExprNode, false>};
    return table;
}();

// Only the form counts here. Whether the thing named may be changed is for analysis to say.
bool hasAssignableForm(const AbsNode& node)
{
    return node.is<IdNode>() || node.is<ObjFieldExprNode>() || node.is<ListVecMapOrFieldAccess>()
           || node.is<MapFieldExprNode>();
}

} // namespace

// conditionalExpr [assignment]
Ref<AbsNode> Parser::parseExpr(AbsNode* start)
{
    const Level level(*this);
    return withoutTags([&] {
        Ref<AbsNode> expr = parseConditionalExpr(start);
        // When the left side has another form, as in `a + b = c`, the operator stays the current
        // token and a + b is returned, leaving the caller to deal with `=`.
        if (OPERATORS[tok()].precedence == ASSIGNMENT && hasAssignableForm(*expr))
            return parseAssignment(std::move(expr));
        return expr;
    });
}

// expr, where printed values may follow each other. After a literal and a blank, `[2]` and `-2` are the next value, and
// neither an index nor a subtraction.
Ref<AbsNode> Parser::parseValueInSequence()
{
    if (!startsLiteral(tok()) && !m_lex.atNegativeNumber())
        return parseExpr();
    return withoutTags([&] {
        const Value literal = parseLiteral();
        const bool atNextValue = m_lex.followsBlank() && (at(LBRACK_TOK) || m_lex.atNegativeNumber());
        // The literal becomes the first operand of a longer expression, so in `2 * 3` parsing
        // resumes at `*`.
        return atNextValue ? literal : parseExpr(literal.get());
    });
}

// (= | @= | += | ...) expr
Ref<AbsNode> Parser::parseAssignment(Ref<AbsNode> left)
{
    deepen();
    // Looked up before the operator is skipped, since tok() changes then. The reference stays
    // valid because the table is constant.
    const Operator& op = OPERATORS[tok()];
    const Location location = markAndSkipTok();
    // Recursing into parseExpr groups to the right: `a = b = c` becomes a = (b = c).
    return op.create(location, std::move(left), parseExpr());
}

// binaryExpr [? expr : conditionalExpr]
Ref<AbsNode> Parser::parseConditionalExpr(AbsNode* start)
{
    Ref<AbsNode> condition = parseBinaryExpr(LOGIC_OR, start);
    if (!at(QUESTION_TOK))
        return condition;
    deepen();
    const Location location = markAndSkipTok();
    // The middle part is enclosed by `?` and `:`, so it may be any expression, even an assignment.
    // The last part is only a conditional one: `a ? b : c ? d : e` groups as a ? b : (c ? d : e).
    const Ref<AbsNode> thenExpr = parseExpr();
    consumeTok(COLON_TOK);
    const Level level(*this);
    return make<ConditionalExprNode>(location, condition, thenExpr, parseConditionalExpr(nullptr));
}

// unaryExpr {operator unaryExpr | instanceof type}, grouped to the left
Ref<AbsNode> Parser::parseBinaryExpr(int lowestPrecedence, AbsNode* start)
{
    // An operand that was already read can take postfix operators but no prefix ones.
    Ref<AbsNode> left = start ? parsePostfixExpr(start) : parseUnaryExpr();

    // A right operand takes all the operators that bind tighter, except those that follow an `instanceof`. They stay.
    for (int highest = MULTIPLICATIVE;;) {
        const Operator& op = OPERATORS[tok()];
        if (op.precedence < lowestPrecedence || op.precedence > highest)
            return left;
        deepen();
        const bool isTypeTest = at(INSTANCEOF_TOK);
        const Location location = markAndSkipTok();
        const Level level(*this);
        if (isTypeTest)
            left = make<InstanceOfExprNode>(location, std::move(left), parseType());
        else
            left = op.create(location, std::move(left), parseBinaryExpr(op.precedence + 1, nullptr));
        // After a type test only equality and looser operators may follow. In `x == a instanceof T
        // + 1` the right operand ends after T; the limit is then EQUALITY here as well, so `+` is
        // left to the caller instead of being applied to the whole comparison.
        highest = isTypeTest ? EQUALITY : op.precedence;
    }
}

// (++ | -- | ~ | ! | + | -) unaryExpr  |  postfixExpr
Ref<AbsNode> Parser::parseUnaryExpr()
{
    // A unary plus leaves no node behind: `+a` gives the same tree as `a`.
    while (at(PLUS_TOK))
        skipTok();
    switch (tok()) {
    case INCREMENT_TOK: return parsePrefixExpr<PreIncExprNode>();
    case DECREMENT_TOK: return parsePrefixExpr<PreDecExprNode>();
    case BIT_NOT_TOK: return parsePrefixExpr<BitNotExprNode>();
    case LOGIC_NOT_TOK: return parsePrefixExpr<NotExprNode>();
    case MINUS_TOK: return parseNegation();
    default: return parsePostfixExpr(nullptr);
    }
}

template <class Node>
Ref<AbsNode> Parser::parsePrefixExpr()
{
    const Level level(*this);
    const Location location = markAndSkipTok();
    // The operand is again a unary expression, so prefixes nest from the right: `!~a` is !(~a),
    // and `!a + b` negates only a.
    return make<Node>(location, parseUnaryExpr());
}

// A negative number is a literal.
Ref<AbsNode> Parser::parseNegation()
{
    const Level level(*this);
    const Location location = markAndSkipTok();
    const Ref<AbsNode> operand = parseUnaryExpr();
    // Folding works on the finished operand, so it also nests: in `- -5` the inner call returns
    // the literal -5 and the outer one turns it into 5. Other operands, such as the one in `-a++`,
    // get a MinusExprNode.
    if (const auto* integer = operand->as<IntNode>())
        return IntNode::create(-integer->getValue());
    if (const auto* real = operand->as<RealNode>())
        return make<RealNode>(-real->getValue());
    return make<MinusExprNode>(location, operand);
}

// primary {++ | --}
Ref<AbsNode> Parser::parsePostfixExpr(AbsNode* start)
{
    Ref<AbsNode> expr = parsePrimary(start);
    // The token is skipped only after the body, so markTok() still refers to the operator. Each
    // pass wraps the previous result.
    for (; at(INCREMENT_TOK) || at(DECREMENT_TOK); skipTok()) {
        deepen();
        if (at(INCREMENT_TOK))
            expr = make<PostIncExprNode>(markTok(), expr);
        else
            expr = make<PostDecExprNode>(markTok(), expr);
    }
    return expr;
}

// ( expr )
Ref<AbsNode> Parser::parseEnclosedExpr()
{
    consumeTok(LPAREN_TOK);
    Ref<AbsNode> expr = parseExpr();
    consumeTok(RPAREN_TOK);
    // Returns the inner node itself, so the parentheses only steer the grouping and are not
    // recorded in the tree.
    return expr;
}

// expr {, expr}
NodeList Parser::parseExprSeq(IdNode* name)
{
    NodeList exprs;
    // An already read name belongs to the first expression only. At least one expression is
    // required, and another after each comma.
    exprs.push_back(parseExpr(name));
    while (accept(COMMA_TOK))
        exprs.push_back(parseExpr());
    return exprs;
}

// ( [exprSeq] )
NodeList Parser::parseExprList()
{
    consumeTok(LPAREN_TOK);
    // parseExprSeq cannot return an empty list, so `()` has to be recognized here.
    NodeList exprs = at(RPAREN_TOK) ? NodeList() : parseExprSeq();
    consumeTok(RPAREN_TOK);
    return exprs;
}

} // namespace zun
