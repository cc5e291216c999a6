// `this` and `super`. Both yield the running method's object; a call through `super` looks in the base and does not
// dispatch.
#pragma once

#include "parse/node/expr/IdNode.h"

namespace zun {

class ClassNode;
class NamedTypeNode;

class ReceiverNode : public DebugNode {
public:
    ClassNode* getKlass() const { return m_class; }

    // The receiver that analysis supplies to a call in a parameter's default. Its object is chosen as for a field.
    bool isImplicitInDefault() const { return m_implicitInDefault; }
    void setImplicitInDefault() { m_implicitInDefault = true; }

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
    bool m_implicitInDefault = false;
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

} // namespace zun
