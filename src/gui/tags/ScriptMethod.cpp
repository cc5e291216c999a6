#include "gui/tags/ScriptMethod.h"

#include "gui/tags/GuiAbsComp.h"
#include "parse/node/expr/MethodCallExprNode.h"

#include <QScopeGuard>

namespace zun {

namespace {

// It holds its receiver, which holds the tag that holds the call.
class KeptCall final : public MethodCallExprNode {
public:
    KeptCall(GuiAbsComp& tag, const QString& method)
        : MethodCallExprNode(&tag, &tag.disOrClass(), make<IdNode>(&tag, method))
    {
        track();
    }
};

// Between calls the node holds no arguments, and a nested call gives the outer one its own back.
auto lendArgs(MethodCallExprNode& call, NodeList args)
{
    auto restore = qScopeGuard([&call, outer = call.getArgs()]() mutable { call.setArgs(std::move(outer)); });
    call.setArgs(std::move(args));
    return restore;
}

} // namespace

void ScriptMethod::setIdentifier(IdNode& identifier)
{
    m_identifier = &identifier;
}

Value ScriptMethod::call(GuiAbsComp& tag, NodeList args)
{
    const Ref<GuiAbsComp> held(&tag);
    if (!m_call && !resolve(tag, args))
        return NullNode::self;
    const Ref<MethodCallExprNode> call = m_call;
    const auto lent = lendArgs(*call, std::move(args));
    return call->eval(tag.env());
}

MethodNode* ScriptMethod::resolve(GuiAbsComp& tag, const NodeList& args)
{
    if (m_identifier && !m_call) {
        m_call = make<KeptCall>(tag, m_identifier->getName());
        const auto lent = lendArgs(*m_call, args);
        m_call->resolveMethod(tag.env().getDefaultParser());
    }
    return m_call ? m_call->getResolvedMethod() : nullptr;
}

} // namespace zun
