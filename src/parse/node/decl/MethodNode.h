// A method or a constructor: its signature, its body and the variables of its frame. And the static block, which is a
// method without a name. Methods of one name form a chain in their class, newest first.
#pragma once

#include "parse/node/decl/MemberNode.h"

#include <array>

namespace zun {

class BlockNode;
class MethodCallExprNode;
class ParamNode;
class StackFrame;
class VarNode;

class MethodNode : public MemberNode {
public:
    static constexpr Kinds<MethodNode> kinds{NodeKind::Method};

    // Unless it is abstract it starts with an empty body.
    MethodNode(Location location, ClassNode* klass, Qualifiers qualifiers, Ref<TypeNode> type, QString id,
               bool isConstructor);

    // Signature

    bool isConstructor() const { return m_constructor; }

    // Reports a name that is taken, and leaves the parameter out.
    void addParam(Parser& parser, Ref<ParamNode> param);
    const std::vector<Ref<ParamNode>>& getPars() const { return m_pars; }
    int countPars() const { return static_cast<int>(m_pars.size()); }

    // A method declared with "..." takes any arguments, as a list in slot 0.
    bool hasVarPars() const { return m_varPars; }
    void setVarPars(bool varPars) { m_varPars = varPars; }

    MethodNode* getNext() const { return m_next; }
    void setNext(MethodNode* next) { m_next = next; }

    void checkUniqueSignature(Parser& parser, const MethodNode& chain) const;
    bool parsMatch(const MethodNode& other) const;
    bool signatureMatch(const MethodNode& other, Qualifiers mask) const;
    bool argsMatch(Parser& parser, const NodeList& args, bool strict) const;

    // Body and frame

    // Null for an abstract method and a text definition.
    BlockNode* getBody() const;
    bool hasRemoteBody() const { return m_remoteBody; }

    // By slot number: the parameters, then the locals in the order in which analysis met them.
    const std::vector<Ref<VarNode>>& getVars() const { return m_vars; }
    int getVarCount() const { return static_cast<int>(m_vars.size()); }
    int addVar(VarNode& var);

    // Calling

    // Binds the call's arguments in a new frame and runs the body, or sends the call to the server. The result
    // is left in Env::returnValue. A static method takes no object.
    void evalForObj(Env& env, ClassObj* obj, MethodCallExprNode& call);

    // While the defaults of a call of this method run, the frame that they fill; else null.
    StackFrame* frameBeingFilled(const Env& env) const;

    void analyzeTypes(Parser& parser) override;
    void analyze(Parser& parser) override;
    bool match(const MemberNode& other) const override;
    void redefine(MemberNode& other) override;
    QString toString() const override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

protected:
    // For a subclass whose body is no block.
    MethodNode(Location location, ClassNode* klass, Qualifiers qualifiers, Ref<TypeNode> type);

    virtual void analyzeBody(Parser& parser);

    // Runs in the frame on top.
    virtual Completion execBody(Env& env);

    // The declaration whose body counts: this one, unless the class has been declared again.
    const MethodNode& definition() const { return m_redefinedBy ? m_redefinedBy->definition() : *this; }
    void ppPars(Env& env, StrBuffer& buffer, PrintFlags flags) const;

private:
    friend class CallFrame;
    friend class ClassNode;

    // What objects of the classes last seen run for this method; see ClassNode::findOverridingOf().
    struct Dispatch {
        const ClassNode* klass = nullptr;
        MethodNode* method = nullptr;
    };

    void checkOwnQualifiers(Parser& parser) const;
    void checkSide(Parser& parser) const;
    void checkOverriding(Parser& parser, const MethodNode& overridden) const;
    void declarePars(Parser& parser);
    QString callName() const { return getQualifiedId() + "()"; }

    void evalUnusual(Env& env, ClassObj* obj, MethodCallExprNode& call);
    void evalLocal(Env& env, ClassObj* obj, MethodCallExprNode& call, auto bind, auto run);
    void sendToServer(Env& env, ClassObj* obj, MethodCallExprNode& call);
    void bindArgs(Env& env, StackFrame& frame, MethodCallExprNode& call);
    void bindDefaults(Env& env, StackFrame& frame, int first);
    Value evalDefault(Env& env, StackFrame& frame, int index);

    // The count of parameters, once a call has only to bind them and run the block.
    static constexpr int NOT_PLAIN = -1;
    int m_plainParCount = NOT_PLAIN;

    bool m_constructor = false;
    bool m_varPars = false;
    bool m_remoteBody;
    bool m_analyzed = false;
    Ref<BlockNode> m_body;
    std::vector<Ref<ParamNode>> m_pars;
    std::vector<Ref<VarNode>> m_vars;
    StackFrame* m_spareFrames = nullptr;
    MethodNode* m_next = nullptr;
    MethodNode* m_redefinedBy = nullptr;
    std::array<Dispatch, 4> m_dispatch;
};

class StaticInitNode final : public MethodNode {
public:
    StaticInitNode(Location location, ClassNode* klass);

    void run(Env& env);

    void analyze(Parser& parser) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
};

} // namespace zun
