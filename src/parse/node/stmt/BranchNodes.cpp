#include "parse/node/stmt/BranchNodes.h"

#include "parse/node/expr/Checks.h"
#include "parse/node/stmt/JumpNodes.h"
#include "parse/node/value/SymNode.h"

namespace zun {
namespace {

void expectSelectable(Parser& parser, Location location, const AbsNode& node, const char* role)
{
    if (const TypeNode* type = node.getType(); !isWholeType(type) && type != TypeNode::symbolType)
        parser.error(location,
                     QString("switch %1 must be of type int, char, or symbol: ").arg(role) + type->toString());
}

} // namespace

void IfStmtNode::analyze(Parser& parser)
{
    m_expr.analyze(parser);
    expectType(parser, m_expr.get(), *m_expr, TypeNode::booleanType, "if condition must have boolean type: ");
    m_then->analyze(parser);
    if (m_else)
        m_else->analyze(parser);
}

Completion IfStmtNode::exec(Env& env)
{
    const bool holds = m_expr.holds(env);
    if (env.throwing()) [[unlikely]]
        return Completion::Throw;
    return holds ? m_then.exec(env) : m_else.exec(env);
}

void IfStmtNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    ppWithoutMargin(env, margin, buffer, flags);
}

void IfStmtNode::ppWithoutMargin(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    buffer.append("if ");
    ppExprList(env, {m_expr.get()}, buffer, flags);
    if (!m_else)
        return m_then.ppLast(env, margin, buffer, flags);

    m_then.ppBefore("else", env, margin, buffer, flags);
    if (const auto* elseIf = m_else->as<IfStmtNode>())
        elseIf->ppWithoutMargin(env, margin, buffer.append(' '), flags);
    else
        m_else.ppLast(env, margin, buffer, flags);
}

CaseNode::CaseNode(Location location, Ref<AbsNode> label, NodeList body)
    : DebugNode(location), m_label(std::move(label)), m_body(make<BlockNode>(location, BlockNode::CLAUSE))
{
    m_body->setStmts(std::move(body));
}

bool CaseNode::fallsThrough() const
{
    return m_body->isEmpty() || !m_body->getStmts().back()->is<BreakStmtNode>();
}

inline bool CaseNode::matches(Env& env, const AbsNode& symbol) const
{
    return isDefault() || m_label.get() == &symbol || (!m_label->is<SymNode>() && m_label.value(env) == &symbol);
}

inline bool CaseNode::matches(Env& env, double number) const
{
    if (isDefault())
        return true;
    const Number label = m_label.number(env);
    return number == (label.kind == Number::Int ? label.value : env.box(label)->longValue(env, this));
}

void CaseNode::analyze(Parser& parser)
{
    if (m_label) {
        m_label.analyze(parser);
        expectSelectable(parser, m_label.get(), *m_label, "case tag");
    }
    m_body->analyze(parser);
}

void CaseNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    if (m_label)
        m_label->pp(env, 0, buffer.append("case "), flags);
    buffer.append(m_label ? ":\n" : "default:\n");
    m_body->ppStmts(env, margin + 1, buffer, flags);
}

void SwitchStmtNode::analyze(Parser& parser)
{
    m_selector.analyze(parser);
    expectSelectable(parser, lineOr(*m_selector, this), *m_selector, "selector");
    for (const Ref<CaseNode>& clause : m_cases)
        clause->analyze(parser);
}

bool SwitchStmtNode::returnsValue() const
{
    const auto leadsToValue = [this](const Ref<CaseNode>& clause) {
        return clause->returnsValue() || (clause != m_cases.back() && clause->fallsThrough());
    };
    const auto isDefault = [](const Ref<CaseNode>& clause) { return clause->isDefault(); };
    return std::ranges::all_of(m_cases, leadsToValue) && std::ranges::any_of(m_cases, isDefault);
}

// A selector that is a number is cut to 32 bits; the labels are not.
SwitchStmtNode::Cases::const_iterator SwitchStmtNode::findMatch(Env& env) const
{
    const auto firstMatching = [&](const auto& selector) {
        return std::ranges::find_if(m_cases, [&](const Ref<CaseNode>& c) { return c->matches(env, selector); });
    };
    const Number number = m_selector.number(env);
    const Value other = number ? nullptr : std::move(env.nonNumber);
    if (other && other->is<SymNode>())
        return firstMatching(*other);
    return firstMatching(static_cast<double>(toInt32(number ? number.value : other->longValue(env, this))));
}

Completion SwitchStmtNode::exec(Env& env)
{
    Completion completion = Completion::Normal;
    auto clause = findMatch(env);
    if (env.throwing()) [[unlikely]]
        return Completion::Throw;
    try {
        for (; clause != m_cases.end() && completion == Completion::Normal; ++clause)
            completion = (*clause)->execBody(env);
    } catch (const BreakThrow&) {
        completion = Completion::Break;
    }
    return completion == Completion::Break ? Completion::Normal : completion;
}

void SwitchStmtNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    ppExprList(env, {m_selector.get()}, buffer.append("switch "), flags);
    buffer.append(" {\n");
    for (const Ref<CaseNode>& clause : m_cases)
        clause->pp(env, margin + 1, buffer, flags);
    indent(margin, buffer);
    buffer.append("}\n");
}

} // namespace zun
