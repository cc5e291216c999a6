#include "parse/node/value/StrNode.h"

#include "misc/Ascii.h"
#include "parse/node/Printing.h"
#include "parse/node/type/CollectionTypes.h"
#include "parse/node/value/VectorNode.h"
#include "run/Util.h"

namespace zun {
namespace {

// "mac" and "mc" are prefixes, after which a name starts afresh.
qsizetype namePrefixLength(QStringView word)
{
    return word.startsWith(u"mac") ? 3 : word.startsWith(u"mc") ? 2 : 0;
}

} // namespace

Ref<VectorNode> StrNode::split(const QString& text, const QString& separator)
{
    constexpr size_t USUAL_PIECE_COUNT = 8;
    NodeList pieces;
    pieces.reserve(USUAL_PIECE_COUNT);
    const QStringView cut = separator.isEmpty() ? QStringView(u".") : QStringView(separator);
    qsizetype start = 0;
    for (qsizetype end; (end = Util::findStr(text, cut, start)) >= 0; start = end + cut.size())
        pieces.push_back(make<StrNode>(text.sliced(start, end - start)));
    pieces.push_back(make<StrNode>(text.sliced(start)));
    return make<VectorNode>(std::move(pieces), VectorTypeNode::strVecType());
}

QString StrNode::fullTrim(QString text)
{
    text.removeIf([](QChar unit) { return Ascii::isWhitespace(unit.unicode()); });
    return text;
}

QString StrNode::nameCase(const QString& text)
{
    QString result = text;
    const auto change = [&](qsizetype at, int (*toCase)(int)) {
        if (at < text.size())
            result[at] = QChar(toCase(text[at].unicode()));
    };
    bool atWordStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool isLetter = Ascii::isLetter(text[i].unicode());
        if (isLetter && atWordStart) {
            change(i, Ascii::toUpper);
            i += namePrefixLength(QStringView(text).sliced(i));
            change(i, Ascii::toUpper);
        } else {
            change(i, Ascii::toLower);
        }
        atWordStart = !isLetter;
    }
    return result;
}

void StrNode::ppText(const QString& text, StrBuffer& buffer, PrintFlags flags)
{
    const QLatin1String quote(flags & NO_QUOTE_FLAG ? "" : "\"");
    buffer.append(quote);
    if (flags & (ESCAPE_MINIMAL_FLAG | ESCAPE_BACKSLASH_FLAG | ESCAPE_HTML_FLAG)) {
        for (const QChar unit : text)
            escapeChar(buffer, unit.unicode(), flags, '"');
    } else {
        buffer.append(text);
    }
    buffer.append(quote);
}

TypeNode* StrNode::getType() const
{
    return TypeNode::stringType;
}

bool StrNode::equals(const AbsNode& other) const
{
    const auto* string = other.as<StrNode>();
    return string && string->m_value == m_value;
}

int StrNode::compareTo(const AbsNode& other) const
{
    const auto* string = other.as<StrNode>();
    return string ? m_value.compare(string->m_value) : compareClasses(other);
}

void StrNode::pp(Env&, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    ppText(m_value, buffer, flags);
}

} // namespace zun
