#include "parse/node/expr/ArgExprNode.h"

#include "parse/node/decl/MethodNode.h"
#include "parse/node/expr/Checks.h"
#include "parse/node/value/PairNode.h"
#include "run/Env.h"

namespace zun {

void ArgExprNode::analyze(Parser& parser)
{
    m_expr->analyze(parser);
    if (!m_expr->isNull())
        expectType(parser, this, *m_expr, TypeNode::intType, "arg() expects integer argument: ");
}

TypeNode* ArgExprNode::getType() const
{
    return TypeNode::vagueType;
}

Value ArgExprNode::eval(Env& env)
{
    const Value given = m_expr->eval(env);
    const int index = given->isNull() ? -1 : given->intValue(env, this);
    StackFrame& frame = env.currentFrame();
    const MethodNode* method = frame.getMethod();
    const int count = frame.getArgCount();
    if (index == -1)
        return IntNode::create(count);

    if (index < 0 || index >= count) {
        const QString id = method ? method->getQualifiedId() : frame.callId();
        env.error(this,
                  QString("arg(%1) index out of range; method %3() had %2 arguments").arg(index).arg(count).arg(id));
        return NullNode::self;
    }
    if (!method || !method->hasVarPars())
        return frame.getNthVar(index);
    auto* all = frame.slot(0).node()->as<PairNode>();
    return all ? all->get(this, index) : NullNode::self;
}

void ArgExprNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    buffer.append("arg");
    ppExprList(env, {m_expr}, buffer, flags);
}

} // namespace zun
