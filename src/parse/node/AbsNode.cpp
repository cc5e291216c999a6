#include "parse/node/AbsNode.h"

#include "parse/node/value/Values.h"
#include "run/Env.h"

#include <cxxabi.h>

namespace zun {
namespace {

// Maps are ordered by these names, so they must not depend on the compiler.
QLatin1String valueClassName(NodeKind kind)
{
    using enum NodeKind;
    using namespace Qt::StringLiterals;
    switch (kind) {
    case Int: return "IntNode"_L1;
    case Real: return "RealNode"_L1;
    case Char: return "CharNode"_L1;
    case Null: return "NullNode"_L1;
    case True: return "TrueNode"_L1;
    case False: return "FalseNode"_L1;
    case Void: return "VoidNode"_L1;
    case Sym: return "SymNode"_L1;
    case Date: return "DateNode"_L1;
    case Str: return "StrNode"_L1;
    case DelayedStr: return "DelayedStrNode"_L1;
    case Pair: return "PairNode"_L1;
    case Vector: return "VectorNode"_L1;
    case Map: return "MapNode"_L1;
    case Bin: return "BinNode"_L1;
    case Stream: return "ZunStream"_L1;
    case InternalNative: return "InternalNativeNode"_L1;
    case Native: return "NativeNode"_L1;
    case ActualObj: return "ActualObj"_L1;
    case LiteralObj: return "LiteralObj"_L1;
    case ProxyObj: return "ProxyObj"_L1;
    default: return {};
    }
}

QString demangledName(const std::type_info& type)
{
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return QString(name.get()).section('<', 0, 0).section("::", -1);
}

Error notOverridden(const AbsNode& node, const char* operation)
{
    return Error(node.className() + '.' + operation + "() not overriden");
}

} // namespace

QString AbsNode::className() const
{
    const QLatin1String name = valueClassName(m_kind);
    return name.isEmpty() ? demangledName(typeid(*this)) : name;
}

int AbsNode::compareClasses(const AbsNode& other) const
{
    const QLatin1String mine = valueClassName(m_kind);
    const QLatin1String theirs = valueClassName(other.m_kind);
    return mine.isEmpty() || theirs.isEmpty() ? className().compare(other.className()) : mine.compare(theirs);
}

TypeNode* AbsNode::getType() const
{
    return TypeNode::voidType;
}

bool AbsNode::equivalentType(Parser& parser, const AbsNode& other) const
{
    TypeNode* type = getType()->resolve(parser);
    return type && type->equivalent(parser, other.getType()->resolve(parser));
}

Value AbsNode::assign(Env& env, Value)
{
    return env.error(this, "illegal assigment");
}

Completion AbsNode::exec(Env& env)
{
    eval(env);
    return env.outcome();
}

Truth AbsNode::evalBool(Env& env)
{
    return eval(env)->truth();
}

int AbsNode::compareTo(const AbsNode&) const
{
    throw notOverridden(*this, "compareTo");
}

int AbsNode::intValue(Env& env, Location location) const
{
    env.error(location, "int expected: ", this);
    return 0;
}

double AbsNode::longValue(Env& env, Location location) const
{
    return AbsNode::intValue(env, location);
}

double AbsNode::realValue(Env& env, Location location) const
{
    env.error(location, "real expected: ", this);
    return 0;
}

QString AbsNode::strValue(Env& env, Location location) const
{
    env.error(location, "string or symbol expected: ", this);
    return {};
}

double AbsNode::asNum() const
{
    const auto* number = as<NumberNode>();
    return number ? number->getValue() : 0;
}

Value AbsNode::sub(const AbsNode& key) const
{
    const auto* map = as<MapNode>();
    return map ? map->get(key) : NullNode::self;
}

Value AbsNode::asTrueFalse(bool flag)
{
    return flag ? TrueNode::self : FalseNode::self;
}

QString AbsNode::getName() const
{
    return "Unnamed";
}

QString AbsNode::toString() const
{
    return AbsNode::getName();
}

void AbsNode::pp(Env&, int, StrBuffer&, PrintFlags) const
{
    throw notOverridden(*this, "pp");
}

void AbsNode::ppAlt(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    buffer.append('\n');
    pp(env, margin + 1, buffer, flags);
}

void AbsNode::ppAlt2(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    pp(env, margin, buffer, flags);
}

void AbsNode::indent(int margin, StrBuffer& buffer)
{
    if (margin <= 0)
        return;
    lastNonZeroIndent = margin;
    buffer.append(QString(margin, '\t'));
}

void AbsNode::ppExprList(Env& env, const NodeList& list, StrBuffer& buffer, PrintFlags flags)
{
    buffer.append('(');
    for (const char* separator = ""; const Ref<AbsNode>& node : list) {
        buffer.append(std::exchange(separator, ", "));
        node->pp(env, 0, buffer, flags);
    }
    buffer.append(')');
}

} // namespace zun
