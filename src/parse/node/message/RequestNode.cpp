#include "parse/node/message/RequestNode.h"

#include "Globals.h"
#include "parse/node/expr/MethodCallExprNode.h"
#include "parse/node/stmt/AsyncMethodCallStmtNode.h"
#include "run/Env.h"

namespace zun {

RequestNode::RequestNode(int sid, int rid, const QString& kind, const QString& cmd) : ReqRespNode({}), m_rid(rid)
{
    putNumber(Globals::SID, sid);
    putNumber(Globals::RID, rid);
    putText(Globals::KIND, kind);
    if (!cmd.isEmpty())
        putText(Globals::CMD, cmd);
}

void RequestNode::rememberCaller(Env& env)
{
    const auto* call = getContent() ? getContent()->as<MethodCallExprNode>() : nullptr;
    if (!call)
        return;
    setDebugLine(call);
    m_asyncCall = call->getAsync();
    if (StackFrame* frame = env.safePeekStackFrame())
        m_callerFrame = frame->keep();
}

} // namespace zun
