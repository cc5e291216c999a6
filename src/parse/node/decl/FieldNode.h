// A field of a class. A static field keeps its value here, and gets it from its initialiser when it is first read.
#pragma once

#include "parse/node/decl/MemberNode.h"

namespace zun {

class FieldNode final : public FieldLike {
public:
    static constexpr Kinds<FieldNode> kinds{NodeKind::Field};

    FieldNode(Location location, ClassNode* klass, Qualifiers qualifiers, Ref<TypeNode> type, QString id)
        : FieldLike(location, NodeKind::Field, klass, qualifiers, std::move(type), std::move(id))
    {}

    // Null without an initialiser.
    AbsNode* getInit() const { return m_init.get(); }
    void setInitExpr(Ref<AbsNode> init) { m_init = std::move(init); }
    void setAutoCast(bool autoCast) { m_autoCast = autoCast; }

    // The field's place in a declaration such as `int a, b;`.
    Qualifiers getGrouped() const { return m_qualifiers & GROUPED_QUALIFIERS; }
    void setGrouped(Qualifiers bits) { m_qualifiers = (m_qualifiers & ~GROUPED_QUALIFIERS) | bits; }

    void initIn(Env& env, ClassObj& obj) override;
    bool needsInit() const override { return !isStatic() && m_init; }
    Value evalGetStatic(Env& env) override { return m_value ? m_value : initStatic(env); }
    Value evalSetStatic(Env& env, Value value) override;

    // Where a static field's value lies. While this is empty, only the two functions above may be used.
    Value& staticSlot() { return m_value; }

    void analyze(Parser& parser) override;
    void redefine(MemberNode& other) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    FieldNode& definition() { return m_redefinedBy ? m_redefinedBy->definition() : *this; }
    Value initStatic(Env& env);
    void checkInitType(Parser& parser) const;
    QString initOpr() const { return m_autoCast ? " @= " : " = "; }

    Ref<AbsNode> m_init;
    Value m_value;
    FieldNode* m_redefinedBy = nullptr;
    bool m_autoCast = false;
    bool m_initializing = false;
};

} // namespace zun
