/*
 * Compares and prints ints, reals and chars, and holds the tables of shared nodes that the
 * create() functions hand out. Kind comes before value in both comparisons, so the int 1 and the
 * real 1.0 are not equal here.
 */
#include "parse/node/value/NumberNodes.h"

#include "parse/node/Printing.h"
#include "parse/node/type/TypeNode.h"

namespace zun {

constinit Immortal<IntNode::Shared> IntNode::s_shared;
constinit Immortal<CharNode::Shared> CharNode::s_shared;

bool NumberNode::equals(const AbsNode& other) const
{
    // NaN equals nothing, itself included, though compareTo() gives 0 for two NaNs.
    return other.kind() == kind() && other.asNum() == m_value;
}

// NaN sorts last, so that it cannot stand in for another key.
int NumberNode::compareTo(const AbsNode& other) const
{
    if (other.kind() != kind())
        return compareClasses(other);
    const double theirs = other.asNum();
    // NaN against 5 gives 1 - 0 = 1, the reverse gives -1.
    if (std::isunordered(m_value, theirs))
        return std::isnan(m_value) - std::isnan(theirs);
    return (m_value > theirs) - (m_value < theirs);
}

void NumberNode::pp(Env&, int margin, StrBuffer& buffer, PrintFlags) const
{
    indent(margin, buffer);
    buffer.append(toString());
}

TypeNode* IntNode::getType() const
{
    return TypeNode::intType;
}

TypeNode* RealNode::getType() const
{
    return TypeNode::realType;
}

// An exponent form reads back as a real as it is.
QString RealNode::toString() const
{
    const QString text = numberText(m_value);
    // The suffix keeps a whole real from reading back as an int: 3 prints as 3.0, while 2.5 stays
    // as it is.
    return m_value == std::floor(m_value) && !text.contains('e') ? text + ".0" : text;
}

TypeNode* CharNode::getType() const
{
    return TypeNode::charType;
}

void CharNode::pp(Env&, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    const char* quote = flags & NO_QUOTE_FLAG ? "" : "'";
    indent(margin, buffer);
    buffer.append(quote);
    escapeChar(buffer, getCode(), ESCAPE_BACKSLASH_FLAG, '\'');
    buffer.append(quote);
}

} // namespace zun
