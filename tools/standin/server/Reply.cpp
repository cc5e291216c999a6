#include "standin/server/Reply.h"

#include "platform/archive/Compression.h"

#include <QStringBuilder>

namespace zun::standin {

QString quoted(const QString& text)
{
    return '"' + QString(text).replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n") + '"';
}

Reply Reply::ok(const QString& value, const QString& object)
{
    return {{{"kind", "\"ok\""}}, object.isEmpty() ? value : value + ';' + object};
}

Reply Reply::error(const QString& text, const QString& exceptionObject)
{
    return {{{"kind", "\"err\""}, {"value", quoted(text)}}, exceptionObject};
}

Reply Reply::file(const QByteArray& bytes)
{
    Reply reply = ok().with("fileAttach", "true").with("size", bytes.size());
    reply.binary = bytes;
    return reply;
}

Reply Reply::element(const QString& element, const QByteArray& binary)
{
    const QString size = QString::number(element.size(), 36).toUpper().rightJustified(5, '0').right(5);
    return raw('#' % size % element % '\n', binary);
}

Reply Reply::raw(const QString& text, const QByteArray& binary)
{
    return {.binary = binary, .rawText = text};
}

Reply Reply::with(const QString& name, const QString& printedValue) const
{
    Reply reply = *this;
    const auto known = std::ranges::find(reply.properties, name, &std::pair<QString, QString>::first);
    if (known == reply.properties.end())
        reply.properties.append({name, printedValue});
    else
        known->second = printedValue;
    return reply;
}

Reply Reply::compressed() const
{
    Reply reply = *this;
    if (!body.isEmpty()) {
        reply.binary = std::exchange(reply.body, {}).toUtf8();
        reply = reply.with("kind", "\"app\"").with("size", reply.binary.size());
    }
    reply.binary = archive::compress(reply.binary);
    return reply.with("zip", reply.binary.size());
}

Wire Reply::toWire(int sid, const QString& rid) const
{
    if (rawText)
        return {*rawText, binary};

    Reply all = Reply().with("sid", sid);
    if (!rid.isEmpty())
        all = all.with("rid", rid);
    for (const auto& [name, value] : properties)
        all = all.with(name, value);

    QString text = "<res";
    for (const auto& [name, value] : all.properties)
        text += ' ' + name + '=' + value;
    if (body.isEmpty())
        text += " />\n";
    else
        text += u">\n" % body % u"\n</res>\n"; // in one piece: a benchmark's body is large, and copies would count
    return {*element(text).rawText, binary};
}

} // namespace zun::standin
