// The base of script objects. The slots are addressed here, so that reading a field is a bounds check and a load;
// whatever fails the check (a member of a mutual class, a proxy, an object of the wrong class) takes the slow road.
#pragma once

#include "parse/node/decl/ClassNode.h"
#include "parse/node/value/Constants.h"
#include "run/StackFrame.h"

#include <span>

namespace zun {

class ClassObj : public AbsNode {
public:
    static constexpr Kinds<ClassObj> kinds{NodeKind::ActualObj, NodeKind::ProxyObj};

    // The class "unspecified" while the type of a literal or a proxy is not resolved.
    ClassNode* getKlass() const { return m_klass; }

    // Null for a proxy.
    ClassObj* getActualObj() { return kind() == NodeKind::ProxyObj ? nullptr : this; }

    // The frame in which an object of an anonymous class was created; null for other objects.
    StackFrame* getAnonymCreator() const { return m_anonymCreator.get(); }

    // The object whose members of that class are meant by code that runs on this one: itself or, from inside anonymous
    // classes, the first creator that is of the class. Null when static code created it.
    ClassObj* relevantFor(const ClassNode& owner) { return m_anonymCreator ? creatorFor(owner) : this; }

    // Slots never hold a null pointer, and do not move once the object is a value.
    std::span<Value> slots() const { return {m_slots, m_slotCount}; }
    virtual int getFieldCount() const { return static_cast<int>(m_slotCount); }

    // Null for whatever needs the slow road.
    Value* findPlainSlot(const FieldLike& field) const
    {
        const auto ord = static_cast<uint32_t>(field.getOrd());
        return ord < m_slotCount ? m_slots + ord : nullptr;
    }

    // Throws for a proxy and for a slot that the object lacks. Null after a report, for a missing deferred slot.
    Value* findSlot(Env& env, Location location, const FieldLike& field, bool forWriting)
    {
        Value* slot = findPlainSlot(field);
        return slot ? slot : findUnusualSlot(env, location, field, forWriting);
    }

    Value getObjField(Env& env, Location location, const FieldLike& field)
    {
        const Value* slot = findSlot(env, location, field, false);
        return slot ? slot->get() : NullNode::self;
    }

    void setObjField(Env& env, Location location, const FieldLike& field, Value value)
    {
        if (Value* slot = findSlot(env, location, field, true)) [[likely]]
            *slot = std::move(value);
    }

    // "object of class X has no field C.f"
    [[noreturn]] void refuseField(Location location, const FieldLike& field) const;

    // For a name that the class lacks these give void and null, after a report when it must exist.
    Value getNamedField(Env& env, Location location, const QString& name, bool mustExist);
    Value setNamedField(Env& env, Location location, const QString& name, Value value, bool mustExist);

    // Copies from the source the instance members that the class itself declares.
    void assignFields(Env& env, Location location, ClassObj& source, AbsNode& klass);

    // A vector of lists (name, type, value); the null value for a proxy.
    virtual Value getFields(Env& env, Location location, bool withBases, bool withStatics) = 0;

    bool isComposite() const override { return true; }
    TypeNode* getType() const override;
    int compareTo(const AbsNode&) const override { return 1; }
    void trace(Tracer& tracer) override;

protected:
    ClassObj(NodeKind kind, ClassNode& klass) : AbsNode(kind), m_klass(&klass) {}

    static ClassNode& unknownClass();

    // What the object prints as its class.
    virtual NamedTypeNode& getOrigType() const { return *m_klass; }

    // Makes the class that the written type names the object's class. False after a report.
    bool resolveType(Parser& parser);

    uint32_t m_slotCount = 0;
    Value* m_slots = nullptr;
    Ref<StackFrame> m_anonymCreator;

private:
    ClassObj* creatorFor(const ClassNode& owner);
    Value* findUnusualSlot(Env& env, Location location, const FieldLike& field, bool forWriting);
    FieldLike* findNamedField(Env& env, Location location, const QString& name, bool mustExist) const;

    ClassNode* m_klass;
};

// The object whose member, declared by that class, a default of the method names alone: the caller's when it is of
// the class, else the receiver's, else null. A default runs with the caller's frame on top, and the caller may be of
// any class; taking its slot for a field of another class would read some other field.
ClassObj* objectForDefault(Env& env, const ClassNode& klass, const MethodNode& method);

// Whether the value is of that very type, or an object of a class derived from it.
inline bool isOfType(const AbsNode& value, const TypeNode& type)
{
    const auto* obj = value.as<ClassObj>();
    const auto* klass = type.as<ClassNode>();
    return obj && klass ? obj->getKlass()->derivesFrom(*klass) : value.getType() == &type;
}

} // namespace zun
