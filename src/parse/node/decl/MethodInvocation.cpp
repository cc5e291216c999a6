// Calling a method: here, in a new frame, or on the server. Arguments are evaluated while the caller's frame is still
// on top.

#include "Globals.h"
#include "io/ZunStream.h"
#include "io/server/Session.h"
#include "parse/node/decl/MethodNode.h"
#include "parse/node/decl/ScriptNode.h"
#include "parse/node/expr/MethodCallExprNode.h"
#include "parse/node/stmt/BlockNode.h"
#include "parse/node/stmt/VarNode.h"
#include "parse/node/value/DelayedStrNode.h"
#include "parse/node/value/PairNode.h"
#include "run/Env.h"
#include "run/Hooks.h"
#include "run/obj/ClassObj.h"

namespace zun {
namespace {

// By index and with a reference of its own, since a callback's arguments may be replaced while one of them runs.
Value evalArg(Env& env, const MethodCall& call, int index)
{
    const Ref<AbsNode> arg = call.getArgs()[index];
    return arg->eval(env);
}

NodeList evalArgs(Env& env, const MethodCall& call)
{
    NodeList values;
    for (int i = 0; i < call.getArgsCount(); ++i)
        values.push_back(evalArg(env, call, i));
    return values;
}

// Null after a report.
Ref<ZunStream> targetOf(Env& env, const MethodCallExprNode& call, const MethodNode& method)
{
    const Value target = call.getTarget()->eval(env);
    ZunStream* stream = target->isNull() ? method.getKlass()->getSource() : target->as<ZunStream>();
    if (!stream && target->isNull())
        env.error(&call, "remote method has no stream to be sent to: " + method.getQualifiedId() + "()");
    else if (!stream)
        env.error(call.getTarget(), "stream expected");
    return stream;
}

} // namespace

ClassObj* MethodNode::getRelevantDis(ClassObj& obj) const
{
    return obj.relevantFor(*getKlass());
}

Value MethodNode::evalForObj(Env& env, ClassObj* obj, MethodCallExprNode& call)
{
    if (isStatic())
        obj = nullptr;
    return m_plain ? evalLocal(env, obj, call) : evalUnusual(env, obj, call);
}

Value MethodNode::evalUnusual(Env& env, ClassObj* obj, MethodCallExprNode& call)
{
    if (m_remoteBody)
        return sendToServer(env, obj, call);
    if (m_redefinedBy)
        return m_redefinedBy->evalForObj(env, obj, call);
    const Ref<ClassObj> receiver = obj;
    getKlass()->ensureAnalyzed(env);
    if (isAbstract())
        return env.error(&call, "call to abstract method: " + callName());
    return evalLocal(env, obj, call);
}

// Here

Value MethodNode::evalLocal(Env& env, ClassObj* obj, MethodCallExprNode& call)
{
    auto frame = make<StackFrame>(obj ? obj->getActualObj() : nullptr, this, &call);
    bindArgs(env, *frame, call);
    const FrameScope scope(env, std::move(frame));
    try {
        return evalBody(env);
    } catch (const ReturnThrow& jump) {
        return jump.getValue();
    }
}

void MethodNode::bindArgs(Env& env, StackFrame& frame, MethodCallExprNode& call)
{
    if (m_varPars) {
        if (call.getArgsCount() > 0)
            frame.setNthVar(0, PairNode::list(evalArgs(env, call)));
        return;
    }
    for (int i = 0; i < countPars(); ++i) {
        const bool given = i < call.getArgsCount();
        const Location location = given ? call.getArgs()[i].get() : m_pars[i]->getInitExpr();
        Value value = given ? evalArg(env, call, i) : evalDefault(env, frame, i);
        frame.setNthVar(i, TypeNode::cast(env, location, std::move(value), *m_pars[i]->getType()));
    }
}

// A default belongs to the caller, so its fields are the caller's where the caller has them; else the receiver's. It
// gets a frame of its own all the same, so that the name of a parameter cannot reach one of the caller's variables.
Value MethodNode::evalDefault(Env& env, StackFrame& frame, int index)
{
    AbsNode* expr = m_pars[index]->getInitExpr();
    if (!expr || (expr->isAtomic() && !expr->is<DelayedStrNode>()))
        return expr ? expr : NullNode::self;

    const StackFrame* caller = env.safePeekStackFrame();
    ClassObj* dis = caller ? caller->getDis().get() : nullptr;
    const ClassObj* relevant = dis ? getRelevantDis(*dis) : nullptr;
    if (frame.getDis() && !(relevant && relevant->getKlass()->derivesFrom(*getKlass())))
        dis = frame.getDis().get();

    const auto own = make<StackFrame>(dis, this, frame.getCall());
    for (int i = 0; i < index; ++i)
        own->setNthVar(i, frame.getNthVar(i));
    const FrameScope scope(env, own);
    return expr->eval(env);
}

Value MethodNode::evalBody(Env& env)
{
    const Completion completion = m_body->exec(env);
    if (completion == Completion::Return)
        return env.returnValue.take();
    StmtNode::throwIfJump(env, completion);
    return VoidNode::self;
}

// On the server

Value MethodNode::sendToServer(Env& env, ClassObj* obj, MethodCallExprNode& call)
{
    const Value receiver = obj ? static_cast<AbsNode*>(obj) : getKlass();
    if (!call.getAsync())
        env.error(&call, "remote method called synchronously: " + callName());
    const Ref<ZunStream> stream = targetOf(env, call, *this);
    if (!stream)
        return VoidNode::self;

    const auto content = make<MethodCallExprNode>(&call, receiver, this, evalArgs(env, call), call.isGuarded());
    content->setAsync(call.getAsync());
    const Ref<RequestNode> request = stream->session().createRequestNode(Globals::APP, {}, true);
    request->putText(Globals::SCRIPT, getKlass()->getScript()->getPath().value_or(""));
    request->setContent(content);
    Util::callHook(env, Hook::Remote, content->getMethodId(true));
    request->setObject(obj);
    stream->session().sendRequest(&call, *request);
    return VoidNode::self;
}

} // namespace zun
