#include "run/Records.h"

#include "parse/node/value/Values.h"
#include "run/Env.h"
#include "run/obj/ActualObj.h"

namespace zun::Util {

namespace {

// Null after a report.
FieldLike* fieldOf(Env& env, Location location, const ClassObj& object, const AbsNode& key)
{
    ClassNode& klass = *object.getKlass();
    FieldLike* field = klass.findFieldLike(env.getDefaultParser(), key.getName());
    if (!field)
        env.error(location, "field " + klass.getName() + '.' + key.getName() + " doesn't exist");
    return field;
}

} // namespace

Value getKeyVal(Env& env, Location location, AbsNode& record, const AbsNode& key)
{
    const Ref<ClassObj> object = record.as<ClassObj>();
    if (!object)
        return record.sub(key);
    FieldLike* field = fieldOf(env, location, *object, key);
    if (!field)
        return NullNode::self;
    return field->isStatic() ? field->getStaticForHost(env) : object->getObjField(env, location, *field);
}

void putKeyVal(Env& env, Location location, AbsNode& record, Value key, Value value)
{
    const Ref<ClassObj> object = record.as<ClassObj>();
    if (auto* map = record.as<MapNode>()) {
        map->put(std::move(key), std::move(value));
    } else if (!object) {
        env.error(location, "class object or map expected: " + record.toString());
    } else if (FieldLike* field = fieldOf(env, location, *object, *key)) {
        value = TypeNode::cast(env, location, std::move(value), *field->getType());
        if (field->isStatic())
            field->evalSetStatic(env, std::move(value));
        else
            object->setObjField(env, location, *field, std::move(value));
    }
}

Value createRecord(Env& env, Location location, TypeNode& type)
{
    if (auto* mapType = type.as<MapTypeNode>())
        return make<MapNode>(mapType);
    if (auto* vectorType = type.as<VectorTypeNode>())
        return make<VectorNode>(NodeList(), vectorType);
    if (auto* namedType = type.as<NamedTypeNode>()) {
        ClassNode* klass = namedType->resolveClass(env.getDefaultParser());
        return klass ? ActualObj::create(env, *klass) : nullptr;
    }
    env.error(location, "invalid record type: " + type.toString());
    return nullptr;
}

} // namespace zun::Util
