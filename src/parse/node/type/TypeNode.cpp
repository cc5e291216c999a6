#include "parse/node/type/TypeNode.h"

#include "parse/Parser.h"
#include "parse/node/expr/IdNode.h"
#include "parse/node/value/Values.h"
#include "run/Env.h"
#include "run/obj/ClassObj.h"

namespace zun {
namespace {

using enum TypeKind;

template <TypeKind KIND>
constinit Immortal<TypeNode> basicType(KIND);

constexpr const char* KIND_NAMES[] = {"unknown", "string", "symbol", "int", "real",   "char", "boolean", "date",
                                      "vague",   "list",   "vector", "map", "stream", "void", "object",  "native"};

using Conversion = std::pair<TypeKind, TypeKind>;

constexpr Conversion IMPLICIT_CONVERSIONS[] = {{Symbol, String}, {Char, Int}, {Char, Real}, {Int, Char}, {Int, Real}};
constexpr Conversion EXPLICIT_CONVERSIONS[] = {{Char, String}, {Int, String}, {Real, Char},     {Real, Int},
                                               {Real, String}, {Date, Int},   {Boolean, String}};

bool lists(std::span<const Conversion> conversions, TypeKind from, TypeKind to)
{
    return std::ranges::find(conversions, Conversion(from, to)) != conversions.end();
}

Value toSymbol(const QString& name)
{
    return SymNode::validSymName(name) ? SymNode::defineAndValidate(name) : nullptr;
}

bool isInstance(Env& env, AbsNode& value, TypeNode& type)
{
    return value.is<ClassObj>()
           && (&type == TypeNode::objectType || value.getType()->canConvertTo(env.getDefaultParser(), nullptr, &type));
}

QString castText(const AbsNode& value)
{
    const auto* klass = value.as<ClassNode>();
    return klass ? klass->getClassId()->toString() : value.toString();
}

// Null when the value has no form of that type.
Value convert(Env& env, Location location, AbsNode& value, TypeNode& type)
{
    switch (type.getKind()) {
    case String: return make<StrNode>(castText(value));
    case Symbol: return toSymbol(castText(value));
    case Int: return IntNode::create(value.longValue(env, location));
    case Real: return make<RealNode>(value.realValue(env, location));
    case Char: return CharNode::create(value.intValue(env, location));
    case Boolean: return AbsNode::asTrueFalse(value.isTrue());
    case Date: return make<DateNode>(value.realValue(env, location));
    case Vague: return &value;
    case List: return value.as<PairNode>();
    case Vector: return value.is<VectorNode>() ? value.as<VectorNode>()->retyped(type.as<VectorTypeNode>()) : nullptr;
    case Map:
        return value.is<MapNode>() ? make<MapNode>(type.as<MapTypeNode>(), &value.as<MapNode>()->getMap()) : nullptr;
    case Class: return isInstance(env, value, type) ? &value : nullptr;
    default: return nullptr;
    }
}

} // namespace

constinit TypeNode* const TypeNode::unknownType = &basicType<Unknown>.value;
constinit TypeNode* const TypeNode::stringType = &basicType<String>.value;
constinit TypeNode* const TypeNode::symbolType = &basicType<Symbol>.value;
constinit TypeNode* const TypeNode::intType = &basicType<Int>.value;
constinit TypeNode* const TypeNode::realType = &basicType<Real>.value;
constinit TypeNode* const TypeNode::charType = &basicType<Char>.value;
constinit TypeNode* const TypeNode::booleanType = &basicType<Boolean>.value;
constinit TypeNode* const TypeNode::dateType = &basicType<Date>.value;
constinit TypeNode* const TypeNode::vagueType = &basicType<Vague>.value;
constinit TypeNode* const TypeNode::listType = &basicType<List>.value;
constinit TypeNode* const TypeNode::streamType = &basicType<Stream>.value;
constinit TypeNode* const TypeNode::voidType = &basicType<Void>.value;
constinit TypeNode* const TypeNode::objectType = &basicType<Class>.value;
constinit TypeNode* const TypeNode::nativeType = &basicType<Native>.value;

template <auto REPORT>
Value TypeNode::castReporting(Env& env, Location location, Value value, TypeNode& type)
{
    if (isOfType(*value, type) || value->isNull())
        return value;
    if (Value converted = convert(env, location, *value, type))
        return converted;
    (env.*REPORT)(location, "can't cast from '" + value->getType()->toString() + "' to '" + type.toString() + '\'',
                  nullptr);
    return value;
}

Value TypeNode::cast(Env& env, Location location, Value value, TypeNode& type)
{
    return castReporting<&Env::error>(env, location, std::move(value), type);
}

Value TypeNode::castOrFault(Env& env, Location location, Value value, TypeNode& type)
{
    return castReporting<&Env::fault>(env, location, std::move(value), type);
}

Number TypeNode::castNumber(Number number) const
{
    if (number && m_typeKind == Int)
        return {toWhole(number.value), Number::Int};
    return number && m_typeKind == Real ? Number{number.value, Number::Real} : Number();
}

bool TypeNode::matchTypes(const TypeNode& a, const TypeNode& b)
{
    if (&a == &b || a.equals(b))
        return true;
    const auto* namedA = a.as<NamedTypeNode>();
    const auto* namedB = b.as<NamedTypeNode>();
    return namedA && namedB && namedA->getClassId()->similarTo(*namedB->getClassId());
}

bool TypeNode::canConvertTo(Parser&, const AbsNode*, TypeNode* target)
{
    if (!target)
        return false;
    const TypeKind to = target->getKind();
    return target == this || to == Vague || to == Native || lists(IMPLICIT_CONVERSIONS, m_typeKind, to);
}

bool TypeNode::castable(const TypeNode* target) const
{
    if (!target)
        return false;
    const TypeKind to = target->getKind();
    return m_typeKind == to || m_typeKind == Vague || to == Vague || (is<ClassNode>() && to == String)
           || lists(IMPLICIT_CONVERSIONS, m_typeKind, to) || lists(EXPLICIT_CONVERSIONS, m_typeKind, to);
}

Value TypeNode::getDefaultValue() const
{
    switch (m_typeKind) {
    case String: return make<StrNode>(QString());
    case Int: return IntNode::create(0);
    case Real: return make<RealNode>(0);
    case Char: return CharNode::create(0);
    case Boolean: return FalseNode::self;
    default: return NullNode::self;
    }
}

void TypeNode::analyze(Parser& parser)
{
    parser.error(this, "resolve() should be called instead of analyze() for type: " + toString());
}

Value TypeNode::eval(Env& env)
{
    return env.error(this, "not for direct evaluation");
}

bool TypeNode::equals(const AbsNode& other) const
{
    const auto* type = other.as<TypeNode>();
    return type && type->m_typeKind == m_typeKind;
}

QString TypeNode::toString() const
{
    return KIND_NAMES[static_cast<size_t>(m_typeKind)];
}

void TypeNode::pp(Env&, int margin, StrBuffer& buffer, PrintFlags) const
{
    indent(margin, buffer);
    buffer.append(toString());
}

} // namespace zun
