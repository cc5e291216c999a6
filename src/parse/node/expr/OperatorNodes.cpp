/*
 * Shared analysis, type errors and printing for operators with one or two operands; the concrete
 * operator supplies its sign through title().
 */
#include "parse/node/expr/OperatorNodes.h"

#include "parse/Parser.h"
#include "parse/node/type/TypeNode.h"

namespace zun {

void BinaryExprNode::analyze(Parser& parser)
{
    m_left.analyze(parser);
    m_right.analyze(parser);
}

void BinaryExprNode::refuseTypes(Parser& parser, const char* message) const
{
    // The title brings its own spaces, so the types and sign read like "int + String".
    parser.error(this, message + m_left->getType()->toString() + title() + m_right->getType()->toString());
}

void BinaryExprNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    // The left operand prints the margin; the right one continues the line, hence its margin of 0.
    m_left->pp(env, margin, buffer, flags);
    buffer.append(title());
    m_right->pp(env, 0, buffer, flags);
}

void UnaryExprNode::analyze(Parser& parser)
{
    m_operand.analyze(parser);
}

void UnaryExprNode::refuseType(Parser& parser, const char* message) const
{
    parser.error(this, message + title() + m_operand->getType()->toString());
}

void UnaryExprNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    // Here the sign comes first, so the node itself must indent.
    indent(margin, buffer);
    buffer.append(title());
    m_operand->pp(env, 0, buffer, flags);
}

} // namespace zun
