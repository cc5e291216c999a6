/*
 * Turns kinds into type nodes for analysis, finds and runs the rows of a property table, and
 * carries values between C++ and script nodes. PropTable::read() and write() look a row up and run
 * its closures, which the header's templates build around the toValue() and convert() overloads.
 * The type stored with a row's kind reaches toValue(), where it decides which node a number or a
 * text becomes.
 */
#include "gui/tags/PropTable.h"

#include "gui/GuiUtil.h"
#include "gui/tags/ScriptMethod.h"
#include "parse/node/type/CollectionTypes.h"

namespace zun {

namespace {

// The switch has no default, so a compiler can warn of a Kind that lacks a case. Such a kind would
// end up as PropKind::Type.
PropKind propKindOf(Kind kind)
{
    const auto typed = [](TypeNode* type) { return PropKind{PropKind::TypedValue, type}; };
    switch (kind) {
    case Kind::Boolean: return typed(TypeNode::booleanType);
    case Kind::Int: return typed(TypeNode::intType);
    case Kind::Real: return typed(TypeNode::realType);
    case Kind::Char: return typed(TypeNode::charType);
    case Kind::String: return typed(TypeNode::stringType);
    case Kind::Symbol: return typed(TypeNode::symbolType);
    case Kind::Date: return typed(TypeNode::dateType);
    case Kind::List: return typed(TypeNode::listType);
    case Kind::Vector: return typed(VectorTypeNode::defaultType());
    case Kind::Map: return typed(MapTypeNode::defaultType());
    case Kind::Native: return typed(TypeNode::nativeType);
    case Kind::Vague: return typed(TypeNode::vagueType);
    case Kind::Identifier: return {PropKind::Identifier};
    case Kind::Type: break;
    }
    return {PropKind::Type};
}

} // namespace

QColor PropWrite::colour() const
{
    return GuiUtil::parseColor(&env, location, value);
}

// The pointer leads into the table's own hash, so it holds only until the table is next changed.
const Prop* PropTable::find(const QString& name) const
{
    const auto found = m_props.constFind(name);
    return found == m_props.cend() ? nullptr : &*found;
}

PropTable PropTable::unlisting(std::initializer_list<QString> names) const
{
    PropTable table = *this;
    // Only the kind goes. The getter and setter stay in the copied row, and the table this is
    // called on is not touched.
    for (const QString& name : names)
        table.m_props[name].kind.reset();
    return table;
}

// The name must have a row with a getter, as the result of find() is used unchecked. The same goes
// for write() and a setter.
Value PropTable::read(GuiAbsComp& tag, const QString& name, Env& env, Location location) const
{
    return find(name)->get(tag, env, location);
}

Value PropTable::write(GuiAbsComp& tag, const QString& name, const PropWrite& write) const
{
    return find(name)->set(tag, write);
}

KindOrType::KindOrType(Kind kind) : PropKind(propKindOf(kind)) {}

KindOrType::KindOrType(const Ref<TypeNode>& type) : PropKind{TypedValue, type.get()}
{
    type->pin();
}

namespace propdetail {

Value toValue(bool flag, const TypeNode*)
{
    return AbsNode::asTrueFalse(flag);
}

// Integers come here as doubles too, which is exact up to 2^53. A getter that returns 5 gives a
// RealNode under Kind::Real and an integer node under Kind::Int.
Value toValue(double number, const TypeNode* type)
{
    return type == TypeNode::realType ? Value(make<RealNode>(number)) : IntNode::create(number);
}

Value toValue(const QString& text, const TypeNode* type)
{
    return type == TypeNode::symbolType ? Value(SymNode::define(text)) : make<StrNode>(text);
}

Value toValue(const QColor& colour, const TypeNode*)
{
    return make<StrNode>(GuiUtil::mkColorString(colour));
}

Value toValue(const ScriptMethod& method, const TypeNode* type)
{
    return toValue(method.identifier(), type);
}

Value toValue(AbsNode* node, const TypeNode*)
{
    return node ? node : NullNode::self;
}

void convert(const PropWrite& write, ScriptMethod& method)
{
    method.setIdentifier(write.env.checkId(write.location, write.value));
}

} // namespace propdetail

} // namespace zun
