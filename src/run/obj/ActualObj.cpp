#include "run/obj/ActualObj.h"

#include "parse/node/Printing.h"
#include "parse/node/decl/FieldNode.h"
#include "parse/node/decl/GuiDefNode.h"
#include "parse/node/value/Values.h"
#include "run/Env.h"

#include <QScopeGuard>

namespace zun {
namespace {

bool printsAsNull(const FieldLike* field, PrintFlags flags)
{
    return field && field->isTransient() && (flags & (NULL_TRANSIENT | CLIENT_OR_SERVER_SENDING_FLAG));
}

} // namespace

Ref<ActualObj> ActualObj::create(Env& env, ClassNode& klass)
{
    klass.ensureAnalyzed(env);
    Collector::collectIfDue();

    const auto slotCount = static_cast<uint32_t>(klass.getTotalFieldCount());
    Ref<ActualObj> obj = ::new (Pool::allocate(sizeWith(slotCount))) ActualObj(NodeKind::ActualObj, klass);
    if (slotCount > 0) {
        obj->m_slots = reinterpret_cast<Value*>(obj.get() + 1);
        std::uninitialized_fill_n(obj->m_slots, slotCount, NullNode::self);
        obj->m_slotCount = slotCount;
        obj->track();
    }
    return obj;
}

void ActualObj::operator delete(ActualObj* obj, std::destroying_delete_t) noexcept
{
    const size_t size = sizeWith(obj->m_slotCount);
    std::ranges::destroy(obj->slots());
    obj->ActualObj::~ActualObj();
    Pool::free(obj, size);
}

void ActualObj::setAnonymCreator(StackFrame& frame)
{
    m_anonymCreator = frame.keep();
    track();
}

void ActualObj::updateFrom(Env& env, Location location, const ClassObj& returned)
{
    if (returned.slots().size() != m_slotCount) {
        env.error(location, "returned implicit object for remote call doesn't match original");
        return;
    }
    for (uint32_t ord = 0; ord < m_slotCount; ++ord) {
        const Value& value = returned.slots()[ord];
        const FieldLike* owner = getKlass()->getFieldByOrd(static_cast<int>(ord));
        if (!owner || !(owner->is<GuiDefNode>() || (owner->isTransient() && value->isNull())))
            m_slots[ord] = value;
    }
}

Value ActualObj::getFields(Env& env, Location location, bool withBases, bool withStatics)
{
    auto descriptions = make<VectorNode>(NodeList(), VectorTypeNode::create({}, TypeNode::listType));
    for (FieldNode* field : getKlass()->getAllFields(withBases)) {
        if (field->isStatic() && !withStatics)
            continue;
        const Value value = field->isStatic() ? field->getStaticForHost(env) : getObjField(env, location, *field);
        const Value type = make<StrNode>(field->getType()->toString());
        descriptions->add(PairNode::list({SymNode::define(field->getId()), type, value}));
    }
    return descriptions;
}

bool ActualObj::equals(const AbsNode& other) const
{
    const auto* obj = other.as<ActualObj>();
    return obj == this || (obj && m_slotCount == 0 && obj->m_slotCount == 0 && getType()->equals(*obj->getType()));
}

// Text

QString ActualObj::toString() const
{
    static QSet<const ActualObj*> underWay;
    if (underWay.contains(this)) {
        StrBuffer marker;
        Visit::writeCycleMarker(*this, marker);
        return marker.getString();
    }
    StackGuard::check();
    underWay.insert(this);
    const auto done = qScopeGuard([this] { underWay.remove(this); });

    QStringList texts;
    for (const Value& value : slots())
        texts << value->toString();
    return getType()->toString() + ':' + (texts.isEmpty() ? "value" : texts.join(','));
}

void ActualObj::ppOpener(StrBuffer& buffer) const
{
    buffer.append("[@").append(getOrigType().getName()).append(' ');
}

void ActualObj::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    ppComposite(*this, margin, buffer, flags, [&](CompositeWriter& writer) {
        ppOpener(buffer);
        if (flags & DETAILED_FLAG) {
            indent(margin, buffer);
            ppNamedFields(env, buffer, writer);
        } else {
            ppSlots(env, buffer, writer);
        }
        writer.close(']');
    });
}

void ActualObj::ppSlots(Env& env, StrBuffer& buffer, CompositeWriter& writer) const
{
    for (uint32_t ord = 0; ord < m_slotCount && writer.next(); ++ord) {
        const bool hidden = printsAsNull(getKlass()->getFieldByOrd(static_cast<int>(ord)), writer.flags());
        (hidden ? NullNode::self : m_slots[ord].get())->pp(env, 0, buffer, writer.elementFlags());
    }
}

void ActualObj::ppNamedFields(Env& env, StrBuffer& buffer, CompositeWriter& writer) const
{
    for (const FieldLike* field : getKlass()->getFieldsAsPrinted()) {
        const int ord = field->isDeferred() ? getKlass()->getDeferredOrd(env, {}, *field) : field->getOrd();
        if (static_cast<uint32_t>(ord) >= m_slotCount)
            continue;
        if (!writer.next())
            return;
        const AbsNode* value = printsAsNull(field, writer.flags()) ? NullNode::self : m_slots[ord].get();
        value->pp(env, 0, buffer.append(field->getId()).append("=>"), writer.elementFlags());
    }
}

} // namespace zun
