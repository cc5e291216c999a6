// `this` and `super`. Both yield the running method's object; a call through `super` looks in the base and does not
// dispatch. And the object through which code in a parameter's default reaches a member.
#pragma once

#include "parse/node/expr/IdNode.h"

namespace zun {

class ClassNode;
class MemberNode;
class MethodNode;
class NamedTypeNode;

class ReceiverNode : public DebugNode {
public:
    ClassNode* getKlass() const { return m_class; }

    Value eval(Env& env) final;

protected:
    // Without a class, analysis looks for the one that the identifier names.
    ReceiverNode(Location location, Ref<IdNode> id, ClassNode* klass)
        : DebugNode(location), m_id(std::move(id)), m_class(klass)
    {}

    bool findClass(Parser& parser, const char* keyword);

private:
    Ref<IdNode> m_id;
    ClassNode* m_class;
};

class ThisNode final : public ReceiverNode {
public:
    ThisNode(Location location, Ref<IdNode> id, ClassNode* klass) : ReceiverNode(location, std::move(id), klass) {}

    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
};

class SuperNode final : public ReceiverNode {
public:
    SuperNode(Location location, Ref<IdNode> id, ClassNode* klass) : ReceiverNode(location, std::move(id), klass) {}

    // super@Base
    void setOrigBase(Ref<NamedTypeNode> base);

    // Null until the base is known to be a class.
    ClassNode* getBaseClass() const { return m_base; }

    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Ref<NamedTypeNode> m_origBase;
    ClassNode* m_base = nullptr;
};

// What a field access or a call written in a parameter's default is made on. The default runs while the caller's frame
// is on top, so `this` there is the caller's object, which may be of any class: an object whose class does not have
// the member is refused before its slot or method is used. A call written without receiver is made on the caller's
// object when that has the method, else on the receiver's, as a field named alone is read.
class DefaultReceiverNode final : public DebugNode {
public:
    DefaultReceiverNode(Location location, Ref<AbsNode> object, const ClassNode& owner);

    static Ref<DefaultReceiverNode> ofField(Location location, Ref<AbsNode> object, const FieldLike& field);

    // `unresolved` is the call's refusal. `implicit` for a call written without receiver, in a default of that method.
    static Ref<DefaultReceiverNode> ofCall(Location location, Ref<AbsNode> object, const MethodNode& method,
                                           const MethodNode* implicit, QString unresolved);

    void analyze(Parser& parser) override { m_object->analyze(parser); }
    TypeNode* getType() const override { return m_object->getType(); }
    Value eval(Env& env) override;
    QString toString() const override { return m_object->toString(); }
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override
    {
        m_object->pp(env, margin, buffer, flags);
    }

private:
    Ref<AbsNode> m_object;
    const ClassNode& m_owner; // the class that declares the member
    const FieldLike* m_field = nullptr;
    const MethodNode* m_implicit = nullptr;
    QString m_unresolved;
};

} // namespace zun
