#include "standin/server/Request.h"

#include "platform/archive/Compression.h"

namespace zun::standin {

namespace {

// The position of the first of the stop characters that stands outside all quotes and brackets; else the size.
qsizetype findOutside(QStringView text, QStringView stops, qsizetype from = 0)
{
    int depth = 0;
    QChar quote;
    for (qsizetype at = from; at < text.size(); ++at) {
        const QChar c = text[at];
        if (!quote.isNull()) {
            at += c == u'\\';
            quote = c == quote ? QChar() : quote;
        } else if (depth == 0 && stops.contains(c)) {
            return at;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else {
            depth += QStringView(u"([{").contains(c) - QStringView(u")]}").contains(c);
        }
    }
    return text.size();
}

QStringList splitOutside(QStringView text, QStringView separator)
{
    QStringList pieces;
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = findOutside(text, separator, start);
        pieces << text.sliced(start, end - start).trimmed().toString();
        start = end + 1;
    }
    return pieces;
}

QString unescaped(QStringView escaped)
{
    QString text;
    for (qsizetype at = 0; at < escaped.size(); ++at) {
        if (escaped[at] != u'\\' || at + 1 == escaped.size()) {
            text += escaped[at];
        } else if (escaped[++at] == u'u') {
            text += QChar(escaped.mid(at + 1, 4).toUShort(nullptr, 16));
            at += 4;
        } else {
            const qsizetype control = QStringView(u"nrtbf").indexOf(escaped[at]);
            text += control < 0 ? escaped[at] : QChar(u"\n\r\t\b\f"[control]);
        }
    }
    return text;
}

} // namespace

Request::Request(const QString& framedText) : text(framedText)
{
    const QStringView element = QStringView(text).mid(6);
    const qsizetype tagEnd = findOutside(element, u">");
    for (const QString& property : splitOutside(element.first(tagEnd), u" ")) {
        if (const qsizetype equals = property.indexOf(u'='); equals > 0)
            properties.insert(property.first(equals), property.sliced(equals + 1));
    }
    if (const qsizetype endTag = element.lastIndexOf(u"</req>"); endTag > tagEnd)
        readCall(element.first(endTag).sliced(tagEnd + 1).trimmed());
}

bool Request::isHello() const
{
    return text == u"#00008<Flex/>\n";
}

QString Request::operator[](const QString& name) const
{
    const QString printed = properties.value(name);
    return printed.startsWith(u'"') ? unescaped(QStringView(printed).mid(1, printed.size() - 2)) : printed;
}

qsizetype Request::binarySize() const
{
    const qsizetype zipped = (*this)["zip"].toLongLong();
    return std::max<qsizetype>(0, zipped > 0 ? zipped : (*this)["size"].toLongLong());
}

void Request::setBinaryPart(const QByteArray& bytes)
{
    data = (*this)["zip"].toLongLong() > 0 ? archive::decompress(bytes) : bytes;
    if ((*this)["kind"] == u"app" && !data.isEmpty())
        readCall(QString::fromUtf8(data));
}

// receiver . method ( arguments ), with "?." for a guarded call
void Request::readCall(QStringView call)
{
    const qsizetype open = findOutside(call, u"(");
    const qsizetype dot = call.first(open).lastIndexOf(u'.');
    if (dot < 0 || !call.endsWith(u')'))
        return;
    receiver = call.first(dot - call.first(dot).endsWith(u'?')).toString();
    method = call.first(open).sliced(dot + 1).toString();
    arguments = splitOutside(call.chopped(1).mid(open + 1), u",");
}

} // namespace zun::standin
