/*
 * Analyses, runs and prints the statements made for the server. `synchronized` runs its expression
 * and then its block, while query and transaction share one class, differ only in keyword(), and
 * report an error in place of running.
 */
#include "parse/node/stmt/ServerStmtNodes.h"

#include "parse/Parser.h"
#include "parse/node/type/TypeNode.h"
#include "run/Env.h"

namespace zun {

void SynchronizedStmtNode::analyze(Parser& parser)
{
    m_expr->analyze(parser);
    m_body->analyze(parser);
}

Completion SynchronizedStmtNode::exec(Env& env)
{
    // The expression is run for its effects and its value is not used. If it does not complete
    // normally, the block is skipped.
    if (const Completion completion = m_expr->exec(env); completion != Completion::Normal)
        return completion;
    return m_body->exec(env);
}

void SynchronizedStmtNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    ppExprList(env, {m_expr}, buffer.append("synchronized "), flags);
    m_body->ppLast(env, margin, buffer, flags);
}

void QueryStmtNode::analyze(Parser& parser)
{
    for (size_t i = 0; i < m_connArgs.size(); ++i) {
        m_connArgs[i]->analyze(parser);
        if (const TypeNode* type = m_connArgs[i]->getType();
            type != TypeNode::nativeType && type != TypeNode::symbolType)
            parser.error(this, "connection " + QString::number(i + 1) + " must be of type native or symbol");
    }
    m_body->analyze(parser);
}

Completion QueryStmtNode::exec(Env& env)
{
    // Inside a try the error becomes an exception, so env is asked for the completion.
    env.error(this, keyword() + " statement not supported in Flash version");
    return env.outcome();
}

void QueryStmtNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    ppExprList(env, m_connArgs, buffer.append(keyword()), flags);
    m_body->ppLast(env, margin, buffer, flags);
}

} // namespace zun
