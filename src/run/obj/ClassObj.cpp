#include "run/obj/ClassObj.h"

#include "Globals.h"
#include "parse/node/expr/IdNode.h"
#include "run/Env.h"

namespace zun {

ClassNode& ClassObj::unknownClass()
{
    static ClassNode& klass = *make<ClassNode>(nullptr, nullptr, 0, make<IdNode>(nullptr, Globals::UNSPECIFIED));
    return klass;
}

TypeNode* ClassObj::getType() const
{
    return m_klass->getScript() ? m_klass : &getOrigType();
}

bool ClassObj::resolveType(Parser& parser)
{
    ClassNode* klass = getOrigType().resolveClass(parser);
    if (!klass)
        return false;
    klass->baseClassesAnalyzed(parser);
    m_klass = klass;
    return true;
}

void ClassObj::trace(Tracer& tracer)
{
    std::span<Value> values = slots();
    tracer(values, m_anonymCreator);
}

ClassObj* ClassObj::creatorFor(const ClassNode& owner)
{
    ClassObj* obj = this;
    while (obj && obj->m_anonymCreator && !obj->m_klass->derivesFrom(owner))
        obj = obj->m_anonymCreator->getDis().get();
    return obj;
}

ClassObj* objectForDefault(Env& env, const ClassNode& klass, const MethodNode& method)
{
    const auto relevant = [&](ClassObj* obj) {
        obj = obj ? obj->relevantFor(klass) : nullptr;
        return obj && obj->getKlass()->derivesFrom(klass) ? obj : nullptr;
    };
    if (ClassObj* caller = relevant(env.currentFrame().getDis().get()))
        return caller;
    const StackFrame* filling = method.frameBeingFilled(env);
    return relevant(filling ? filling->getDis().get() : nullptr);
}

void ClassObj::refuseField(Location location, const FieldLike& field) const
{
    throw ZunThrow(location, "object of class " + getType()->toString() + " has no field " + field.getQualifiedId());
}

Value* ClassObj::findUnusualSlot(Env& env, Location location, const FieldLike& field, bool forWriting)
{
    if (!getActualObj()) {
        throw ZunThrow(location, forWriting ? "ProxyObj.setObjField() not allowed, use setNthField() instead!"
                                            : "ProxyObj.getObjField() not allowed, use getNthField() instead!");
    }
    if (field.isDeferred()) {
        const int ord = m_klass->getDeferredOrd(env, location, field);
        if (ord == FieldLike::NO_SLOT)
            return nullptr;
        if (static_cast<uint32_t>(ord) < m_slotCount)
            return m_slots + ord;
    }
    refuseField(location, field);
}

// Fields by name

FieldLike* ClassObj::findNamedField(Env& env, Location location, const QString& name, bool mustExist) const
{
    FieldLike* field = m_klass->findFieldLike(env.getDefaultParser(), name);
    if (!field && mustExist)
        env.error(location, "undefined field: " + m_klass->getName() + '.' + name);
    return field;
}

Value ClassObj::getNamedField(Env& env, Location location, const QString& name, bool mustExist)
{
    FieldLike* field = findNamedField(env, location, name, mustExist);
    if (!field)
        return VoidNode::self;
    return field->isStatic() ? field->getStaticForHost(env) : getObjField(env, location, *field);
}

Value ClassObj::setNamedField(Env& env, Location location, const QString& name, Value value, bool mustExist)
{
    FieldLike* field = findNamedField(env, location, name, mustExist);
    if (!field)
        return NullNode::self;
    if (field->isStatic())
        return field->evalSetStatic(env, std::move(value));
    setObjField(env, location, *field, value);
    return value;
}

void ClassObj::assignFields(Env& env, Location location, ClassObj& source, AbsNode& klass)
{
    auto* common = klass.as<ClassNode>();
    if (!common) {
        env.error(location, "class name expected: ", &klass);
        return;
    }
    for (const auto& [side, obj] : {std::pair{"left", this}, {"right", &source}}) {
        if (!obj->m_klass->derivesFrom(*common)) {
            env.error(location, side + (" object (" + obj->m_klass->getName()) + ") not of type " + common->getName());
            return;
        }
    }
    for (const MemberNode* member : std::vector(common->getMembers())) {
        const QString& name = member->getId();
        if (member->is<FieldLike>() && !member->isStatic())
            setNamedField(env, location, name, source.getNamedField(env, location, name, true), true);
    }
}

} // namespace zun
