// Script methods that the runtime calls by name. A name that fits no method is reported, and nothing is run.
//
// Both classes keep their receiver alive. Whatever the method throws reaches the caller as a C++ exception, so from the
// event loop call them inside Env::catchAll.
#pragma once

#include "misc/Collector.h"
#include "parse/node/AbsNode.h"

namespace zun {

class MethodCallExprNode;

// A call whose method has been chosen for one argument of any type; only that argument changes.
class PreparedCall {
public:
    // A call that does nothing.
    PreparedCall() = default;

    // The call has been analysed or resolved, with one argument.
    explicit PreparedCall(MethodCallExprNode& call);

    void operator()(Env& env, Value argument) const;

private:
    Ref<MethodCallExprNode> m_call; // null when no method fits
};

// A call whose method is chosen each time by the arguments at hand.
class Callback {
public:
    // The receiver is an object, a class or a null pointer. `extraArgs` follow the arguments of each call.
    Callback(Location location, Value receiver, QString method, NodeList extraArgs = {});

    // The method's result; the void value when there is no such method.
    Value operator()(Env& env, NodeList args) const;

    // Chooses the method now, so that a wrong name is reported now.
    PreparedCall prepare(Env& env) const;

    Location location() const { return m_location; }
    void trace(Tracer& tracer) { tracer(m_receiver, m_extraArgs); }

private:
    Ref<MethodCallExprNode> resolve(Env& env, NodeList args) const;

    Location m_location;
    Value m_receiver;
    QString m_method;
    NodeList m_extraArgs;
};

} // namespace zun
