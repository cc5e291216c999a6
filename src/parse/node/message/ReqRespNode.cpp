/*
 * Writes and reads the properties of request and response tags and prints them as markup, for the
 * log among others. isRequest() decides the tag name, the direction flag and whether an attached
 * object is printed.
 */
#include "parse/node/message/ReqRespNode.h"

#include "Globals.h"
#include "io/IOUtil.h"
#include "parse/node/value/Values.h"
#include "run/sys/SysDefs.h"

namespace zun {

QString ReqRespNode::withSizePrefix(const QString& element)
{
    constexpr int DIGITS = SIZE_DIM - 1;
    // The size counts UTF-16 units, not bytes. Padding with zeros keeps the field at a fixed
    // width: in base 16 with five digits, 300 units would read 0012C.
    const QString size = QString::number(element.size(), SIZE_BASE).toUpper();
    return SIZE_PREFIX + size.rightJustified(DIGITS, u'0').last(DIGITS) + element;
}

void ReqRespNode::putText(const QString& name, const QString& text)
{
    putProp(name, make<StrNode>(text));
}

void ReqRespNode::putNumber(const QString& name, qint64 number)
{
    putProp(name, IntNode::create(double(number)));
}

void ReqRespNode::putFlag(const QString& name, bool flag)
{
    putProp(name, asTrueFalse(flag));
}

std::optional<qint64> ReqRespNode::findNumber(const QString& name) const
{
    // Up to 2^53 a double holds whole numbers exactly.
    constexpr double LIMIT = 0x1p53;
    const auto* number = getProp(name)->as<IntNode>();
    if (!number || std::isnan(number->getValue()))
        return std::nullopt;
    // Clamping must come before the conversion, which is undefined for a double out of range:
    // 1e300 gives 2^53, and 2.9 gives 2. NaN can't be clamped and was turned away above.
    return qint64(std::clamp(number->getValue(), -LIMIT, LIMIT));
}

QString ReqRespNode::getKind() const
{
    return getProp(Globals::KIND)->toString();
}

void ReqRespNode::show(Env& env) const
{
    // Leaving early spares the printing of the whole message when nothing is logged.
    if (!SysDefs::verbose())
        return;
    StrBuffer line(isRequest() ? "Client sent: " : "Client received: ");
    // pp() prints the content one level deeper, so a margin of -1 puts it at 0.
    pp(env, -1, line, DETAILED_FLAG | ESCAPE_BACKSLASH_FLAG);
    IOUtil::log(line.getString().chopped(1)); // the log ends the line itself
}

PrintFlags ReqRespNode::adjustFlags(PrintFlags flags) const
{
    return TagNode::adjustFlags(flags) | (isRequest() ? CLIENT_SENDING_FLAG : SERVER_SENDING_FLAG);
}

void ReqRespNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    flags = adjustFlags(flags);
    const QString& tagName = isRequest() ? Globals::REQ : Globals::RES;
    const bool printsObject = m_object && !isRequest();

    indent(margin, buffer);
    buffer.append(u'<').append(tagName);
    ppPropertiesAfter(env, buffer, flags);
    // A response whose object is its one part still needs the long form, as the object goes
    // between the tags.
    if (!m_content && !printsObject) {
        buffer.append(u" />\n");
        return;
    }
    buffer.append(u">\n");
    if (m_content)
        m_content->pp(env, margin + 1, buffer, flags);
    // The semicolon parts the object from the content, and is written even when there is no
    // content.
    if (printsObject)
        m_object->pp(env, 0, buffer.append(u';'), flags | NULL_TRANSIENT);
    indent(margin, buffer.append(u'\n'));
    buffer.append(u"</").append(tagName).append(u">\n");
}

} // namespace zun
