// A call of a script method: one written in a script, or one that the runtime builds as a callback. Analysis chooses
// the overload and evaluation the override. Its printed form is the text of a remote call.
#pragma once

#include "parse/node/MethodCall.h"
#include "parse/node/expr/Operand.h"

namespace zun {

class AsyncMethodCallStmtNode;
class ClassNode;
class MethodNode;

class MethodCallExprNode : public MethodCall {
public:
    // The method is an IdNode or a MethodNode, or null for this(...) and super(...). A call written without a receiver
    // has its name in both places. The receiver of a call built at run time is an object, a class or null.
    MethodCallExprNode(Location location, Ref<AbsNode> primary, Ref<AbsNode> method, NodeList args = {},
                       bool guarded = false);

    AbsNode* getPrimary() const { return m_primary.get(); }
    void setOrigPrimary(Ref<AbsNode> primary);
    bool isGuarded() const { return m_guarded; }

    // The name until the call is resolved, then the MethodNode.
    AbsNode* getMethod() const { return m_method.get(); }
    MethodNode* getResolvedMethod() const { return m_resolved; }
    bool hasRemoteBody() const;

    // The stream of `stream :: call`; the null value when there is none.
    AbsNode* getTarget() const { return m_target.get(); }
    void setTarget(Ref<AbsNode> target) { m_target = std::move(target); }

    // The link does not own the statement: whoever waits for a reply takes a Ref to it.
    AsyncMethodCallStmtNode* getAsync() const { return m_async; }
    void setAsync(AsyncMethodCallStmtNode* statement) { m_async = statement; }

    // The arguments as analysis saw them. A call that has not been analysed, or has had them replaced, has a count
    // that fits no method.
    int countOperands() const { return m_operandCount; }
    const std::vector<Operand>& getOperands() const { return m_operands; }
    void setArgs(NodeList args) final;

    virtual bool isConstructor() const { return false; }

    // A callback may hand over an argument as it is, whatever the type of its parameter.
    virtual bool convertsArg(int /*index*/) const { return true; }

    // "total", or with the receiver's type "Order.total".
    QString getMethodId(bool withReceiver) const;
    QString getQualifiedId() const override;

    // "Order.total(int, string)".
    QString signature() const;

    // The choice of the overload alone, for a call whose receiver and arguments are values.
    void resolveMethod(Parser& parser);

    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    Value eval(Env& env) override;
    Number evalNumber(Env& env) override;
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
    void trace(Tracer& tracer) override;

protected:
    void setOrigMethod(Ref<AbsNode> method);

private:
    static constexpr int NO_OPERANDS = std::numeric_limits<int>::max();

    // These leave the result in Env::returnValue.
    void call(Env& env);
    void callOnReceiver(Env& env);
    void callOn(Env& env, ClassObj& receiver);
    void callWithoutObject(Env& env, const AbsNode* receiver);
    void refuseAsUnresolved(Env& env) const;
    QString unresolvedText() const;
    void reportLocalObject(Env& env) const;
    MethodNode* findOverride(const ClassObj& obj) const;

    void supplyReceiver(Parser& parser);
    void analyzeArgs(Parser& parser);
    void analyzeReceiver(Parser& parser);
    void checkResolved(Parser& parser) const;
    void guardDefaultReceiver(Parser& parser);
    void nameConstructor(Parser& parser);
    std::vector<MethodNode*> findCandidates(Parser& parser, ClassNode& klass) const;
    void setPrimary(Ref<AbsNode> primary);
    void setMethod(Ref<AbsNode> method);
    QString getKind() const { return isConstructor() ? "constructor" : "method"; }
    QString callName() const { return "method " + getMethodId(true) + "()"; }

    Operand m_primary;
    Ref<AbsNode> m_origPrimary;
    Ref<AbsNode> m_method;
    Ref<AbsNode> m_origMethod;
    Ref<AbsNode> m_target;
    MethodNode* m_resolved = nullptr;
    AsyncMethodCallStmtNode* m_async = nullptr;
    std::vector<Operand> m_operands;
    int m_operandCount = NO_OPERANDS;
    bool m_guarded;
    bool m_onClass = false;
    bool m_onThis = false;
    bool m_throughSuper = false;
};

} // namespace zun
