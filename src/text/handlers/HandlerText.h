// The handler of <text> elements: it checks their properties and builds their text.
//
// `trim` and `indent` are read as they are written, so only the literal `true` sets them.
#pragma once

#include "parse/node/decl/TagNode.h"

namespace zun::HandlerText {

void analyzeReturnType(Parser& parser, Location location, const TypeNode& type);
void analyzeProp(Parser& parser, Location location, const NamedValue& property);

// Whether the part is text rather than a substitution. A string literal in braces counts as text.
inline bool isPiece(const AbsNode& part)
{
    return part.kind() == NodeKind::Str;
}

Value evalText(Env& env, const TagNode& tag, const NodeList& parts);

} // namespace zun::HandlerText
