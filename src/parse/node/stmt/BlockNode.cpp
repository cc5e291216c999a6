#include "parse/node/stmt/BlockNode.h"

#include "parse/Parser.h"
#include "parse/Scope.h"
#include "parse/node/decl/ClassNode.h"
#include "parse/node/expr/MethodCallExprNode.h"
#include "parse/node/expr/ReceiverNodes.h"

namespace zun {
namespace {

// Running an expression statement is running its expression.
AbsNode* stepOf(AbsNode& stmt)
{
    const auto* exprStmt = stmt.as<ExprStmtNode>();
    return exprStmt ? exprStmt->getExpr() : &stmt;
}

const MethodCallExprNode* asConstructorCall(const AbsNode& step)
{
    const auto* call = step.as<MethodCallExprNode>();
    return call && call->getResolvedMethod() && call->getResolvedMethod()->isConstructor() ? call : nullptr;
}

// The receiver of super(...); null for every other statement.
const SuperNode* superOfConstructorCall(const AbsNode& step)
{
    const MethodCallExprNode* call = asConstructorCall(step);
    return call ? call->getPrimary()->as<SuperNode>() : nullptr;
}

} // namespace

void BlockNode::addStmt(Ref<AbsNode> stmt)
{
    m_steps.push_back(stepOf(*stmt));
    m_stmts.push_back(std::move(stmt));
}

void BlockNode::setStmts(NodeList stmts)
{
    m_stmts = std::move(stmts);
    m_steps.resize(m_stmts.size());
    std::ranges::transform(m_stmts, m_steps.begin(), [](const Ref<AbsNode>& stmt) { return stepOf(*stmt); });
}

void BlockNode::analyze(Parser& parser)
{
    std::optional<NestedScope> scope;
    if (m_kind == COMPOUND_STMT)
        scope.emplace(parser.getScope(), *this);
    for (size_t i = 0; i < m_stmts.size(); ++i)
        m_stmts[i]->analyze(parser);
}

// A constructor that is called prematurely can be analysed, and so gain statements, while it runs.
Completion BlockNode::exec(Env& env)
{
    return m_kind == METHOD_BODY ? execSteps(env, std::vector(m_steps)) : execSteps(env, m_steps);
}

void BlockNode::expectReturnValue(Parser& parser, const MethodNode& method) const
{
    if (!returnsValue())
        parser.error(isEmpty() ? &method : m_stmts.back().get(),
                     "return value expected for method: " + method.getQualifiedId());
}

void BlockNode::validateConstructor(Parser& parser, MethodNode& method)
{
    if (callsAnotherConstructor(parser, method))
        return;
    ClassNode& klass = *method.getKlass();
    for (int i = 0; i < klass.countBases(); ++i) {
        if (ClassNode* base = klass.getBaseClass(parser, i); base && base->hasConstructor())
            expectBaseConstructorCall(parser, klass, *base);
    }
}

size_t BlockNode::countLeadingSuperCalls() const
{
    const auto isSuperCall = [](const AbsNode* step) { return superOfConstructorCall(*step); };
    return std::ranges::find_if_not(m_steps, isSuperCall) - m_steps.begin();
}

bool BlockNode::callsAnotherConstructor(Parser& parser, const MethodNode& method) const
{
    const size_t position = countLeadingSuperCalls();
    const MethodCallExprNode* call = position < m_steps.size() ? asConstructorCall(*m_steps[position]) : nullptr;
    if (!call || !call->getPrimary()->is<ThisNode>())
        return false;
    if (call->getResolvedMethod() == &method)
        parser.error(call, "recurive call to '" + method.getKlass()->getName() + "' constructor");
    return true;
}

void BlockNode::expectBaseConstructorCall(Parser& parser, ClassNode& klass, ClassNode& base)
{
    const size_t position = countLeadingSuperCalls();
    for (const AbsNode* step : std::span(m_steps).first(position)) {
        if (const ClassNode* called = superOfConstructorCall(*step)->getBaseClass(); called && called->equals(base))
            return;
    }

    if (!base.getDefaultConstructor()) {
        const AbsNode* where = isEmpty() ? this : m_stmts[std::min(position, m_stmts.size() - 1)].get();
        parser.error(where, "call to base class '" + base.getName() + "' constructor expected");
        return;
    }
    const Ref<AbsNode> call = klass.createCallToDefaultBaseConstructor(this, base);
    m_stmts.insert(m_stmts.begin() + position, call);
    m_steps.insert(m_steps.begin() + position, stepOf(*call));
    call->analyze(parser);
}

void BlockNode::ppStmts(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    for (const Ref<AbsNode>& stmt : m_stmts)
        stmt->pp(env, margin, buffer, flags);
}

void BlockNode::ppBraced(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    buffer.append("{\n");
    ppStmts(env, margin + 1, buffer, flags);
    indent(margin, buffer);
    buffer.append('}');
}

void BlockNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    ppBraced(env, margin, buffer, flags);
    buffer.append('\n');
}

void BlockNode::ppAlt(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    buffer.append(' ');
    ppBraced(env, margin, buffer, flags);
    buffer.append(' ');
}

void BlockNode::ppLast(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    ppAlt(env, margin, buffer, flags);
    buffer.append('\n');
}

void Body::set(Ref<AbsNode> node)
{
    m_node = std::move(node);
    if (!m_node)
        return;
    if (const auto* block = m_node->as<BlockNode>()) {
        m_steps = block->getSteps();
    } else {
        m_onlyStep = stepOf(*m_node);
        m_steps = {&m_onlyStep, 1};
    }
}

void Body::ppLast(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    m_node->ppAlt(env, margin, buffer, flags);
    if (isBlock())
        buffer.append('\n');
}

void Body::ppBefore(const char* keyword, Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    m_node->ppAlt(env, margin, buffer, flags);
    if (!isBlock())
        AbsNode::indent(margin, buffer);
    buffer.append(keyword);
}

} // namespace zun
