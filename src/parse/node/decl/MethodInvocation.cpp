// Calling a method: here, in a new frame, or on the server. Arguments are evaluated while the caller's frame is still
// on top.

#include "Globals.h"
#include "io/ZunStream.h"
#include "io/server/Session.h"
#include "misc/ScopedValue.h"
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
NodeList evalArgs(Env& env, const MethodCall& call)
{
    NodeList values;
    for (int i = 0; i < call.getArgsCount(); ++i) {
        const Ref<AbsNode> arg = call.getArgs()[i];
        values.push_back(arg->eval(env));
    }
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

// The frame of one call. A frame that nobody has kept when the call ends is emptied and waits for the method's next
// call, so that calling allocates nothing.
class CallFrame {
public:
    CallFrame(MethodNode& method, ClassObj* dis, MethodCall& call) : m_frame(method.m_spareFrames)
    {
        if (m_frame) [[likely]]
            method.m_spareFrames = m_frame->m_nextSpare;
        else
            m_frame = create(method);
        m_frame->m_dis = dis;
        m_frame->m_call = &call;
    }
    CallFrame(const CallFrame&) = delete;

    [[gnu::always_inline]] ~CallFrame()
    {
        if (!m_frame->isUnique() || m_frame->isHolder()) [[unlikely]] {
            m_frame->release();
            return;
        }
        for (Slot& slot : std::span(m_frame->m_slots, m_frame->m_slotCount))
            slot.clear();
        m_frame->m_dis = nullptr;
        m_frame->m_call = nullptr;
        m_frame->m_nextSpare = std::exchange(m_frame->m_method->m_spareFrames, m_frame);
    }

    StackFrame& operator*() const { return *m_frame; }

private:
    [[gnu::noinline]] static StackFrame* create(MethodNode& method)
    {
        auto* frame = new StackFrame(nullptr, &method, nullptr);
        frame->retain();
        return frame;
    }

    StackFrame* m_frame;
};

// `bind` fills the frame while the caller's is still on top, and `run` runs the body. A call whose arguments have
// thrown, or that began while an exception was on its way, gives void and runs nothing.
[[gnu::always_inline]] inline void MethodNode::evalLocal(Env& env, ClassObj* obj, MethodCallExprNode& call, auto bind,
                                                         auto run)
{
    const CallFrame frame(*this, obj ? obj->getActualObj() : nullptr, call);
    bind(*frame);
    if (env.throwing()) [[unlikely]] {
        env.returnValue = Value(VoidNode::self);
        return;
    }
    const BorrowedFrameScope scope(env, *frame);
    Completion completion;
    try {
        completion = run();
    } catch (const ReturnThrow& jump) {
        env.returnValue = jump.getValue();
        return;
    }
    if (completion == Completion::Normal || completion == Completion::Throw)
        env.returnValue = Value(VoidNode::self);
    else if (completion != Completion::Return) [[unlikely]]
        StmtNode::throwIfJump(env, completion);
}

// The common call: written in a script, of an analysed method with a block.
void MethodNode::evalForObj(Env& env, ClassObj* obj, MethodCallExprNode& call)
{
    if (call.countOperands() > m_plainParCount) [[unlikely]]
        return evalUnusual(env, obj, call);
    const auto bindOperands = [&](StackFrame& frame) {
        for (int i = 0; const Operand& operand : call.getOperands()) {
            m_pars[i]->bind(env, operand, frame, i);
            ++i;
        }
        if (call.countOperands() < m_plainParCount) [[unlikely]]
            bindDefaults(env, frame, call.countOperands());
    };
    evalLocal(env, obj, call, bindOperands, [&] { return execSteps(env, m_body->getSteps()); });
}

[[gnu::noinline]] void MethodNode::evalUnusual(Env& env, ClassObj* obj, MethodCallExprNode& call)
{
    if (m_redefinedBy && !m_remoteBody)
        return m_redefinedBy->evalForObj(env, obj, call);
    if (m_remoteBody) {
        if (!env.throwing())
            sendToServer(env, obj, call);
        env.returnValue = Value(VoidNode::self);
        return;
    }
    const Ref<ClassObj> receiver = obj;
    getKlass()->ensureAnalyzed(env);
    if (isAbstract())
        env.returnValue = env.error(&call, "call to abstract method: " + callName());
    else
        evalLocal(
            env, obj, call, [&](StackFrame& frame) { bindArgs(env, frame, call); }, [&] { return execBody(env); });
}

Completion MethodNode::execBody(Env& env)
{
    return m_analyzed ? execSteps(env, m_body->getSteps()) : m_body->exec(env);
}

void MethodNode::bindArgs(Env& env, StackFrame& frame, MethodCallExprNode& call)
{
    if (m_varPars && call.getArgsCount() > 0)
        frame.setNthVar(0, PairNode::list(evalArgs(env, call)));
    int index = 0;
    for (; index < std::min(countPars(), call.getArgsCount()); ++index) {
        const Ref<AbsNode> arg = call.getArgs()[index];
        Slot value = arg->eval(env);
        if (call.convertsArg(index))
            m_pars[index]->convert(env, *arg, value);
        frame.slot(index) = std::move(value);
    }
    bindDefaults(env, frame, index);
}

// A parameter without a default stays null.
[[gnu::noinline]] void MethodNode::bindDefaults(Env& env, StackFrame& frame, int first)
{
    for (int index = first; index < countPars(); ++index) {
        if (const AbsNode* expr = m_pars[index]->getInitExpr()) {
            Slot value = evalDefault(env, frame, index);
            m_pars[index]->convert(env, *expr, value);
            frame.slot(index) = std::move(value);
        }
    }
}

// A default runs as an argument does, with the caller's frame on top, so that `this`, `arg(n)` and the stack are the
// caller's. The parameters, fields and methods that it names reach the frame being filled through the environment.
Value MethodNode::evalDefault(Env& env, StackFrame& frame, int index)
{
    AbsNode* expr = m_pars[index]->getInitExpr();
    if (expr->isAtomic() && !expr->is<DelayedStrNode>())
        return expr;
    const ScopedValue filling(env.fillingFrame, &frame);
    return expr->eval(env);
}

StackFrame* MethodNode::frameBeingFilled(const Env& env) const
{
    StackFrame* frame = env.fillingFrame;
    return frame && frame->getMethod() == this ? frame : nullptr;
}

// On the server

void MethodNode::sendToServer(Env& env, ClassObj* obj, MethodCallExprNode& call)
{
    const Value receiver = obj ? static_cast<AbsNode*>(obj) : getKlass();
    if (!call.getAsync())
        env.error(&call, "remote method called synchronously: " + callName());
    const Ref<ZunStream> stream = targetOf(env, call, *this);
    if (!stream)
        return;

    NodeList args = evalArgs(env, call);
    if (env.throwing())
        return;
    const auto content = make<MethodCallExprNode>(&call, receiver, this, std::move(args), call.isGuarded());
    content->setAsync(call.getAsync());
    const Ref<RequestNode> request = stream->session().createRequestNode(Globals::APP, {}, true);
    request->putText(Globals::SCRIPT, getKlass()->getScript()->getPath().value_or(""));
    request->setContent(content);
    Util::callHook(env, Hook::Remote, content->getMethodId(true));
    request->setObject(obj);
    stream->session().sendRequest(&call, *request);
}

} // namespace zun
