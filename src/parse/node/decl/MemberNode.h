// The base of all that a class body declares, and of the members that hold a value: fields and GUI definitions.
// A member is pinned as it is made, so a plain pointer to one is always good.
#pragma once

#include "parse/Qualifiers.h"
#include "parse/node/type/TypeNode.h"

namespace zun {

class ClassObj;
class Scope;

class MemberNode : public DebugNode {
public:
    static constexpr Kinds<MemberNode> kinds{NodeKind::Field, NodeKind::Method};

    ClassNode* getKlass() const { return m_klass; }

    Qualifiers getQualifiers() const { return m_qualifiers; }
    bool isAbstract() const { return m_qualifiers & QUAL_ABSTRACT; }
    bool isStatic() const { return m_qualifiers & (QUAL_STATIC | QUAL_STATIC_PARENT); }
    bool isRemote() const { return m_qualifiers & QUAL_REMOTE; }
    bool isFinal() const { return m_qualifiers & QUAL_FINAL; }
    bool isDeferred() const { return m_qualifiers & QUAL_DEFERRED; }
    bool isInternal() const { return m_qualifiers & QUAL_INTERNAL; }
    bool isDelayed() const { return m_qualifiers & QUAL_DELAYED; }
    bool isTransient() const { return m_qualifiers & QUAL_TRANSIENT; }

    // As written until the member's class is analysed; then resolved, or the unknown type when that fails.
    TypeNode* getType() const final { return m_type.get(); }
    TypeNode* getOrigType() const { return m_origType.get(); }
    void setOrigType(Ref<TypeNode> type) { m_origType = m_type = std::move(type); }

    // Empty for a static block and a nameless GUI definition.
    const QString& getId() const { return m_id; }
    void setId(QString id) { m_id = std::move(id); }

    // "Order.total", without the domain.
    QString getQualifiedId() const;

    // Reports, when the class under analysis may not name this member.
    void checkAccess(Location location, Parser& parser) const;

    // Set while this member's analysis is interrupted by that of another class, which must not see its names.
    bool skipScope = false;

    // The place among the class's declarations.
    int seq = 0;

    virtual void addIdToScope(Scope& scope);
    virtual void analyzeTypes(Parser& parser);

    // Whether a second declaration of the class declares the same thing, and the taking over of its content.
    virtual bool match(const MemberNode& other) const;
    virtual void redefine(MemberNode& other) = 0;

    Value eval(Env& env) final;
    QString getName() const final { return m_id; }
    QString toString() const override { return m_id; }

protected:
    MemberNode(Location location, NodeKind kind, ClassNode* klass, Qualifiers qualifiers, Ref<TypeNode> type,
               QString id);

    // Reports the qualifiers outside the set as: `subject` has invalid qualifier(s).
    void checkQualifiers(Parser& parser, Qualifiers allowed, const QString& subject) const;

    Qualifiers m_qualifiers;

private:
    ClassNode* m_klass;
    Ref<TypeNode> m_type;
    Ref<TypeNode> m_origType;
    QString m_id;
};

class FieldLike : public MemberNode {
public:
    static constexpr Kinds<FieldLike> kinds{NodeKind::Field, NodeKind::GuiDef};

    // The ordinal of a static, nameless or deferred member. It fails every bounds check.
    static constexpr int NO_SLOT = -1;

    // The slot in an object. It moves when the class is analysed, which may be after code that names the member.
    int getOrd() const { return m_ord; }
    void setOrigOrd(int ord) { m_origOrd = m_ord = ord; }
    void shiftOrd(int inheritedSlots)
    {
        if (m_origOrd != NO_SLOT)
            m_ord = m_origOrd + inheritedSlots;
    }

    // Whether it owns a slot in each object, or has one value for its class.
    bool isAllocableField() const { return !isStatic() && !getId().isEmpty(); }
    bool isNonallocableField() const { return isStatic() && !getId().isEmpty(); }

    // Gives a new object its value or component. The frame on top is the object's.
    virtual void initIn(Env& env, ClassObj& obj) = 0;
    virtual bool needsInit() const = 0;

    // The first read runs the initialiser, or creates the component.
    virtual Value evalGetStatic(Env& env) = 0;
    virtual Value evalSetStatic(Env& env, Value value) = 0;

    // The same read for host code, which an exception that the initialiser has started would otherwise leave to go on:
    // it continues as a C++ exception.
    Value getStaticForHost(Env& env);

protected:
    using MemberNode::MemberNode;

private:
    int m_ord = NO_SLOT;
    int m_origOrd = NO_SLOT;
};

} // namespace zun
