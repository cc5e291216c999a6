// An object that lives on this side. It is one allocation: its slots lie right behind it.
#pragma once

#include "run/obj/ClassObj.h"

namespace zun {

class CompositeWriter;

class ActualObj : public ClassObj {
public:
    static constexpr Kinds<ActualObj> kinds{NodeKind::ActualObj, NodeKind::LiteralObj};

    // All its slots are null: no initialiser runs. See ClassNode::createInstance().
    static Ref<ActualObj> create(Env& env, ClassNode& klass);

    void setAnonymCreator(StackFrame& frame);

    // Takes the state that a remote call sent back. Components stay, and so do transient fields for which null came.
    void updateFrom(Env& env, Location location, const ClassObj& returned);

    Value getFields(Env& env, Location location, bool withBases, bool withStatics) override;

    // Objects of a class without fields are all equal.
    bool equals(const AbsNode& other) const override;
    QString toString() const override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

    static void operator delete(ActualObj* obj, std::destroying_delete_t) noexcept;

protected:
    ActualObj(NodeKind kind, ClassNode& klass) : ClassObj(kind, klass) {}

    void ppOpener(StrBuffer& buffer) const;

private:
    static size_t sizeWith(size_t slotCount) { return sizeof(ActualObj) + slotCount * sizeof(Value); }

    void ppSlots(Env& env, StrBuffer& buffer, CompositeWriter& writer) const;
    void ppNamedFields(Env& env, StrBuffer& buffer, CompositeWriter& writer) const;
};

} // namespace zun
