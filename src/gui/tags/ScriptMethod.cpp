/*
 * Calls the script method that a property names, and keeps the call node so that the overload is
 * chosen once. resolve() builds a KeptCall and lends it the arguments to choose by; call() lends
 * it the arguments again and evaluates it. The call() that takes a Signature first checks a new
 * choice against the expected declaration and then goes through the plain one.
 */
#include "gui/tags/ScriptMethod.h"

#include "gui/tags/GuiAbsComp.h"
#include "parse/node/decl/MethodNode.h"
#include "parse/node/expr/MethodCallExprNode.h"
#include "parse/node/stmt/VarNode.h"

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

    // While `unconverted` is -1 it matches no index, so every argument is converted.
    bool convertsArg(int index) const override { return index != unconverted; }

    int unconverted = -1;
};

// Between calls the node holds no arguments, and a nested call gives the outer one its own back.
auto lendArgs(MethodCallExprNode& call, NodeList args)
{
    // The capture copies the outer arguments before setArgs() replaces them. The caller must keep
    // the returned guard until the evaluation is over, since its destruction puts them back.
    auto restore = qScopeGuard([&call, outer = call.getArgs()]() mutable { call.setArgs(std::move(outer)); });
    call.setArgs(std::move(args));
    return restore;
}

bool fits(const MethodNode& method, const Signature& expected)
{
    const QStringList parameters = QString(expected.parameters).split(", ");
    if (method.countPars() != parameters.size() || method.getType()->toString() != expected.result)
        return false;
    // The flag counts as 1 here: of three parameters with a free last one, only 0 and 1 are
    // compared. From "symbol cmd" section() takes "symbol", so parameter names don't matter.
    for (int i = 0; i < method.countPars() - expected.lastIsFree; ++i) {
        if (method.getPars()[i]->getType()->toString() != parameters[i].section(' ', 0, 0))
            return false;
    }
    return true;
}

} // namespace

QString Signature::complaintAbout(const QString& method) const
{
    return QString("%1 expects signature: %2 %3(%4)").arg(subject, result, method, parameters);
}

void ScriptMethod::setIdentifier(IdNode& identifier)
{
    m_identifier = &identifier;
}

Value ScriptMethod::call(GuiAbsComp& tag, NodeList args)
{
    const Ref<GuiAbsComp> held(&tag);
    if (!m_call && !resolve(tag, args))
        return NullNode::self;
    // The method may call forgetChoice() or lose the tag's last outside reference. This Ref keeps
    // the node until the guard declared after it has restored the arguments, and `held` does the
    // same for the tag.
    const Ref<MethodCallExprNode> call = m_call;
    const auto lent = lendArgs(*call, std::move(args));
    return tag.env().evalForHost(*call);
}

Value ScriptMethod::call(GuiAbsComp& tag, const Signature& expected, NodeList args)
{
    if (!m_call) {
        // Checked only while no choice is kept, so a mismatch is not reported again on every call.
        // resolve() leaves `args` intact for the call below.
        const MethodNode* method = resolve(tag, args, expected.analysed);
        if (!method)
            return NullNode::self;
        m_call->as<KeptCall>()->unconverted = expected.unconverted;
        if (!fits(*method, expected))
            tag.env().error(method, expected.complaintAbout(m_identifier->getName()));
    }
    return call(tag, std::move(args));
}

MethodNode* ScriptMethod::resolve(GuiAbsComp& tag, const NodeList& args, bool analysed)
{
    // Once a call is kept, the arguments and `analysed` have no effect and the earlier choice is
    // returned.
    if (m_identifier && !m_call) {
        m_call = make<KeptCall>(tag, m_identifier->getName());
        const auto lent = lendArgs(*m_call, args);
        if (analysed)
            m_call->analyze(tag.env().getDefaultParser());
        else
            m_call->resolveMethod(tag.env().getDefaultParser());
    }
    return m_call ? m_call->getResolvedMethod() : nullptr;
}

} // namespace zun
