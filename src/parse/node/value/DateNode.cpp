/*
 * Keeps an instant as milliseconds plus a separate count of microseconds, and does day arithmetic,
 * ordering and printing on the two. Arithmetic and comparison use the raw instant; only toString()
 * goes through local calendar fields, and pp() wraps its text as a literal.
 */
#include "parse/node/value/DateNode.h"

#include "misc/Calendar.h"
#include "misc/Errors.h"
#include "parse/node/type/TypeNode.h"
#include "parse/node/value/NumberNodes.h"

namespace zun {

DateNode::DateNode(double milliseconds, int nanos)
    : AbsNode(NodeKind::Date), m_time(toWhole(milliseconds)), m_nanos(nanos)
{
    // Tests the argument rather than m_time, so the check does not depend on how toWhole() treats
    // NaN.
    if (std::isnan(milliseconds))
        throw Error("invalid date; Date or milliseconds expected: NaN");
}

Ref<DateNode> DateNode::add(double days, bool inPlace)
{
    // Days may be fractional: 0.5 moves the date by 43,200,000 milliseconds.
    const double moved = m_time + days * Calendar::MILLISECS_PER_DAY;
    if (!inPlace)
        return make<DateNode>(moved);
    m_time = moved;
    return this;
}

Value DateNode::subtractDate(const DateNode& other) const
{
    // IntNode::create() truncates toward zero, so 36 hours give 1 and minus 36 hours give -1. The
    // microseconds take no part.
    return IntNode::create((m_time - other.m_time) / Calendar::MILLISECS_PER_DAY);
}

TypeNode* DateNode::getType() const
{
    return TypeNode::dateType;
}

bool DateNode::equals(const AbsNode& other) const
{
    return other.is<DateNode>() && compareTo(other) == 0;
}

int DateNode::compareTo(const AbsNode& other) const
{
    const auto* date = other.as<DateNode>();
    if (!date)
        return compareClasses(other);
    // Pairs compare member by member, so the microseconds decide only between equal milliseconds.
    const auto order = std::pair(m_time, m_nanos) <=> std::pair(date->m_time, date->m_nanos);
    return (order > 0) - (order < 0);
}

// The digits after the point count microseconds and are not padded: ".5000" is five milliseconds. The server reads
// this form.
QString DateNode::toString() const
{
    const auto local = Calendar::localFields(m_time);
    if (!local)
        return "Invalid Date";
    QString text = QString::asprintf("%d-%02d-%02d", local->year, local->month, local->day);
    // Exact local midnight prints as the date alone.
    if (local->hour || local->minute || local->second || local->millisecond)
        text += QString::asprintf(" %02d:%02d:%02d", local->hour, local->minute, local->second);
    if (local->millisecond)
        text += '.' + QString::number(local->millisecond * 1000LL + m_nanos);
    return text;
}

void DateNode::pp(Env&, int margin, StrBuffer& buffer, PrintFlags) const
{
    indent(margin, buffer);
    buffer.append("[#").append(toString()).append(']');
}

} // namespace zun
