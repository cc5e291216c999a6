// The `sys` functions that reach fields, entries and properties by key. They heed neither access qualifiers nor
// `final`, and convert nothing.
#include "parse/node/decl/GuiDefNode.h"
#include "run/Component.h"
#include "run/obj/ClassObj.h"
#include "run/sys/SysFamilies.h"

namespace zun {

namespace {

// For a first argument that is none of the three; null draws no report.
Value withoutData(SysCall& call, Value result)
{
    // The report carries the printed form of the argument. Inside a `try` the report is thrown, so
    // `result` comes back only outside one.
    if (call.has(0))
        call.error("object, map, or GUI component expected: ", call[0].get());
    return result;
}

// Objects and components go by the key's name, maps by the key itself.
QString keyName(SysCall& call)
{
    return call[1]->getName();
}

// Gives a null pointer where the class has no such field, and the callers turn that pointer into
// their answer. Asking for the parser goes through env(), so the call's frame is pushed here.
const FieldLike* fieldOf(SysCall& call, const ClassObj& object)
{
    return object.getKlass()->findFieldLike(call.env().getDefaultParser(), keyName(call));
}

// Asks the component's class whether it declares a type for the property, without reading the
// property itself. It is also the last step of getable and setable, after objects and maps have
// been ruled out, and so it is there that an unsuitable argument gets reported.
Value hasProperty(SysCall& call)
{
    const auto* component = call[0]->as<Component>();
    if (!component)
        return withoutData(call, FalseNode::self);
    return AbsNode::asTrueFalse(GuiDefNode::getPropertyType(&component->getComponentClass(), keyName(call)));
}

Value getable(SysCall& call)
{
    if (const auto* object = call[0]->as<ClassObj>())
        return AbsNode::asTrueFalse(fieldOf(call, *object));
    if (const auto* map = call[0]->as<MapNode>())
        return AbsNode::asTrueFalse(map->containsKey(*call[1]));
    return hasProperty(call);
}

Value setable(SysCall& call)
{
    if (const auto* object = call[0]->as<ClassObj>()) {
        const FieldLike* field = fieldOf(call, *object);
        // The field must exist and must not be final, so a final field is getable but not setable.
        return AbsNode::asTrueFalse(field && !field->isFinal());
    }
    if (const auto* map = call[0]->as<MapNode>()) {
        // The answer rests on the map's declared key type alone: neither the key nor the present
        // entries are looked at. A map keyed by symbols or by vague values gives true for whatever
        // key is asked about, and one keyed by strings gives false.
        const TypeNode* keyType = map->getMapType()->getKeyType();
        return AbsNode::asTrueFalse(keyType == TypeNode::symbolType || keyType == TypeNode::vagueType);
    }
    return hasProperty(call);
}

Value get(SysCall& call)
{
    if (auto* object = call[0]->as<ClassObj>())
        return object->getNamedField(call.env(), call.location(), keyName(call), false);
    if (const auto* map = call[0]->as<MapNode>())
        return map->get(*call[1]);
    // doProp serves both directions: the null pointer here asks for a read, while set passes the
    // new value.
    if (auto* component = call[0]->as<Component>())
        return component->doProp(call.env(), call.location(), keyName(call), nullptr);
    return withoutData(call, NullNode::self);
}

Value set(SysCall& call)
{
    // A map key that fails validKey() goes through symbol(1), which ends the call with a report if
    // it is no symbol, before anything is put. For a component, a script's null arrives as the
    // null node and not as a null pointer, so setting a property to null is not mistaken for a
    // read.
    if (auto* object = call[0]->as<ClassObj>())
        object->setNamedField(call.env(), call.location(), keyName(call), call[2], true);
    else if (auto* map = call[0]->as<MapNode>())
        map->put(call[1]->validKey() ? call[1] : &call.symbol(1), call[2]);
    else if (auto* component = call[0]->as<Component>())
        component->doProp(call.env(), call.location(), keyName(call), call[2].get());
    else
        return withoutData(call, VoidNode::self);
    return VoidNode::self;
}

Value fields(SysCall& call)
{
    auto* object = call[0]->as<ClassObj>();
    // Anything but an object gives null without a report, unlike in get or set.
    return object ? object->getFields(call.env(), call.location(), call.flag(1), call.flag(2)) : NullNode::self;
}

ClassObj& objectAt(SysCall& call, int position)
{
    // abandon() does not return, so the dereference below is reached only with an object.
    auto* object = call[position]->as<ClassObj>();
    if (!object)
        call.abandon("object expected: " + call.text(position));
    return *object;
}

Value assign(SysCall& call)
{
    ClassObj& left = objectAt(call, 0);
    ClassObj& right = objectAt(call, 1);
    // Changes the left object in place and returns that same object, not a copy. Both arguments
    // are checked before this, so a wrong right one leaves the left untouched.
    left.assignFields(call.env(), call.location(), right, *call[2]);
    return &left;
}

} // namespace

void addObjectFunctions(PseudoClass& table)
{
    using enum TypeKind;
    // The place of a parameter in its list is the position its function reads: in fields, flag(1)
    // is incBases and flag(2) is incStatics. Reordering a list means changing the function too.
    table.addFuns({
        {"fields",
         VectorTypeNode::create({}, TypeNode::listType).get(),
         {{"obj", Class}, {"incBases", Boolean, true}, {"incStatics", Boolean, false}},
         fields},
        {"getable", Boolean, {{"data", Vague}, {"key", Symbol}}, getable},
        {"setable", Boolean, {{"data", Vague}, {"key", Symbol}}, setable},
        {"get", Vague, {{"data", Vague}, {"key", Symbol}}, get},
        {"set", Vague, {{"data", Vague}, {"key", Symbol}, {"value", Vague}}, set},
        {"assign", Class, {{"left", Class}, {"right", Class}, {"scopeClass", Vague}}, assign},
    });
}

} // namespace zun
