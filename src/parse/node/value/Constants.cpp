/*
 * Gives each of the four constants its single object and the `self` pointer by which other code
 * reaches it, and tells what type and text they have.
 */
#include "parse/node/value/Constants.h"

#include "Globals.h"
#include "parse/node/type/TypeNode.h"

namespace zun {
namespace {

constinit Immortal<TrueNode> theTrue;
constinit Immortal<FalseNode> theFalse;
constinit Immortal<NullNode> theNull;
constinit Immortal<VoidNode> theVoid;

} // namespace

// Pointers and objects are both constant-initialised, so `self` is already set when static
// initialisers elsewhere run.
constinit AbsNode* const TrueNode::self = &theTrue.value;
constinit AbsNode* const FalseNode::self = &theFalse.value;
constinit AbsNode* const NullNode::self = &theNull.value;
constinit AbsNode* const VoidNode::self = &theVoid.value;

void ConstantNode::pp(Env&, int margin, StrBuffer& buffer, PrintFlags) const
{
    indent(margin, buffer);
    buffer.append(toString());
}

TypeNode* BoolNode::getType() const
{
    return TypeNode::booleanType;
}

QString BoolNode::toString() const
{
    return isTrue() ? Globals::TRUE_WORD : Globals::FALSE_WORD;
}

TypeNode* NullNode::getType() const
{
    return TypeNode::vagueType;
}

QString NullNode::toString() const
{
    return Globals::NULL_WORD;
}

QString VoidNode::toString() const
{
    return Globals::VOID;
}

// Overrides the shared printing, which would write the word from toString() and no line end.
void VoidNode::pp(Env&, int margin, StrBuffer& buffer, PrintFlags) const
{
    indent(margin, buffer);
    buffer.append(";\n");
}

} // namespace zun
