// What the analysis of many expressions and statements has in common.
#pragma once

#include "parse/Parser.h"
#include "parse/node/type/TypeNode.h"

namespace zun {

// An undefined class is reported, and gives the unknown type.
inline TypeNode* resolved(Parser& parser, TypeNode* type)
{
    TypeNode* resolvedType = type->resolve(parser);
    return resolvedType ? resolvedType : TypeNode::unknownType;
}

inline TypeNode* resolvedTypeOf(Parser& parser, const AbsNode& node)
{
    return resolved(parser, node.getType());
}

inline bool isWholeType(const TypeNode* type)
{
    return type == TypeNode::intType || type == TypeNode::charType;
}

inline bool isNumberType(const TypeNode* type)
{
    return isWholeType(type) || type == TypeNode::realType;
}

// The message is followed by the type that was found.
inline void expectType(Parser& parser, Location location, const AbsNode& node, const TypeNode* type,
                       const char* message)
{
    if (node.getType() != type)
        parser.error(location, message + node.getType()->toString());
}

inline void expectAssignable(Parser& parser, Location location, const AbsNode& target)
{
    if (!target.assignable())
        parser.error(location, "can't assign to read-only lvalue: ", &target);
}

// Whether a variable or field of that type can take the expression's value. The null literal suits every type.
inline bool suits(Parser& parser, const AbsNode& value, TypeNode* type, bool withCast = false)
{
    if (value.isNull())
        return true;
    TypeNode* valueType = resolvedTypeOf(parser, value);
    return withCast ? valueType->castable(type) : valueType->canConvertTo(parser, &value, type);
}

} // namespace zun
