/*
 * Prepares at analysis what the inline reads and writes of an operand test at run time, and holds
 * the two slower helpers: the identity test, and the storing of a result that is not a number.
 */
#include "parse/node/expr/Operand.h"

#include "parse/node/expr/ChoiceNodes.h"
#include "parse/node/expr/ObjFieldExprNode.h"

namespace zun {

void Operand::analyze(Parser& parser)
{
    m_node->analyze(parser);
    // Nested parentheses are peeled layer by layer, so ((5)) ends at the 5 and counts as a
    // literal; m_node keeps the outermost node.
    while (const auto* enclosed = m_core->as<EnclosedExprNode>())
        m_core = enclosed->getExpr();

    // A name in parentheses is no target of an assignment, so it must not count as a local.
    if (const auto* id = m_node->as<IdNode>())
        m_localOrd = id->getLocalOrd();
    // Must follow the loop, since it looks at the peeled node.
    m_literal = NumberNode::numberOf(*m_core);
    m_isOwnValue = m_literal || m_core->is<BoolNode>() || m_core->isNull() || m_core->kind() == NodeKind::Str
                   || m_core->kind() == NodeKind::Sym;
    m_computesNumber = m_core->computesNumber();
}

bool Operand::isVariableHolding(Env& env, const AbsNode& node) const
{
    // A slot that holds a bare number peeks as null, which equals no node's address.
    if (isLocal(env))
        return peek(env) == &node;
    const Value* place = nullptr;
    if (const auto* id = m_node->as<IdNode>())
        place = id->findPlace(env);
    else if (const auto* field = m_node->as<ObjFieldExprNode>())
        place = field->findPlace(env);
    return place && *place == &node;
}

void Operand::storeNonNumber(Env& env) const
{
    // The parked value is taken out on both branches, so that no later reader finds it.
    if (!env.throwing())
        m_node->assign(env, std::move(env.nonNumber));
    else
        env.nonNumber = nullptr;
}

} // namespace zun
