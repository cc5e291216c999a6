// What a stack frame knows of its call site: the base of method calls and of `sys.` and `gui.` calls.
#pragma once

#include "misc/Collector.h"
#include "parse/node/AbsNode.h"

namespace zun {

class MethodCall : public DebugNode {
public:
    // "Order.total", "sys.print".
    virtual QString getQualifiedId() const = 0;

    const NodeList& getArgs() const { return m_args; }
    int getArgsCount() const { return static_cast<int>(m_args.size()); }
    virtual void setArgs(NodeList args) { m_args = std::move(args); }

    void trace(Tracer& tracer) override { tracer(m_args); }

protected:
    using DebugNode::DebugNode;

    NodeList m_args;
};

} // namespace zun
