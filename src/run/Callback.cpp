#include "run/Callback.h"

#include "parse/node/decl/ClassNode.h"
#include "parse/node/expr/MethodCallExprNode.h"
#include "parse/node/value/Constants.h"
#include "run/Env.h"

namespace zun {

namespace {

bool lacksObject(const MethodCallExprNode& call)
{
    return call.getPrimary()->is<ClassNode>() && !call.getResolvedMethod()->isStatic();
}

} // namespace

PreparedCall::PreparedCall(MethodCallExprNode& call)
    : m_call(call.getResolvedMethod() && !lacksObject(call) ? &call : nullptr)
{}

void PreparedCall::operator()(Env& env, Value argument) const
{
    // The method may replace the very hook that it serves.
    if (const Ref<MethodCallExprNode> call = m_call) {
        call->setArgs({std::move(argument)});
        env.evalForHost(*call);
    }
}

Callback::Callback(Location location, Value receiver, QString method, NodeList extraArgs)
    : m_location(location), m_receiver(std::move(receiver)), m_method(std::move(method)),
      m_extraArgs(std::move(extraArgs))
{}

Value Callback::operator()(Env& env, NodeList args) const
{
    args.insert(args.end(), m_extraArgs.begin(), m_extraArgs.end());
    const Ref<MethodCallExprNode> call = resolve(env, std::move(args));
    return call ? env.evalForHost(*call) : VoidNode::self;
}

PreparedCall Callback::prepare(Env& env) const
{
    const Ref<MethodCallExprNode> call = resolve(env, {NullNode::self});
    return call ? PreparedCall(*call) : PreparedCall();
}

// Null after a report.
Ref<MethodCallExprNode> Callback::resolve(Env& env, NodeList args) const
{
    if (!m_receiver) {
        env.error(m_location, "undefined method: " + m_method + "()");
        return nullptr;
    }
    auto call = make<MethodCallExprNode>(m_location, m_receiver, make<IdNode>(m_location, m_method), std::move(args));
    call->resolveMethod(env.getDefaultParser());
    if (!call->getResolvedMethod())
        return nullptr;
    if (lacksObject(*call)) {
        env.error(m_location, "non-static method " + call->getMethodId(true) + "() called statically");
        return nullptr;
    }
    return call;
}

} // namespace zun
