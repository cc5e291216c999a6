/*
 * Types and prints a marked substitution as its mark followed directly by the operand, while
 * evaluation in the base class ignores the mark.
 */
#include "parse/node/expr/TextPartNodes.h"

#include "parse/node/type/TypeNode.h"

namespace zun {

TypeNode* MarkedPartNode::getType() const
{
    return TypeNode::vagueType;
}

void MarkedPartNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    buffer.append(m_mark);
    m_operand->pp(env, 0, buffer, flags);
}

} // namespace zun
