#include "standin/server/Http.h"

#include <QList>

namespace zun::standin {

std::optional<HttpRequest> HttpRequest::take(QByteArray& input)
{
    const qsizetype headEnd = input.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;

    const QByteArrayList lines = input.first(headEnd).split('\n');
    const QByteArrayList words = lines.front().split(' ');
    HttpRequest request{words.value(0), words.value(1)};
    for (const QByteArray& line : lines.sliced(1)) {
        const qsizetype colon = line.indexOf(':');
        request.headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }

    const qsizetype bodyStart = headEnd + 4;
    const qsizetype bodySize = request.headers.value("content-length").toUInt();
    if (input.size() < bodyStart + bodySize)
        return std::nullopt;
    request.body = input.sliced(bodyStart, bodySize);
    input.remove(0, bodyStart + bodySize);
    return request;
}

QByteArray HttpResponse::toBytes() const
{
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK\r\n" : " Not OK\r\n");
    for (const auto& [name, value] : headers.asKeyValueRange())
        bytes += name + ": " + value + "\r\n";
    return bytes + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace zun::standin
