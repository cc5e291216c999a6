// As much of HTTP/1.1 as the stand-in needs: messages with a Content-Length on connections that stay open.
#pragma once

#include <QByteArray>
#include <QMap>

#include <optional>

namespace zun::standin {

struct HttpRequest {
    // Takes one request off the front of the input, once it has all arrived.
    static std::optional<HttpRequest> take(QByteArray& input);

    QByteArray path() const { return target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?')); }

    QByteArray method;
    QByteArray target;
    QMap<QByteArray, QByteArray> headers; // by lower-case name
    QByteArray body;
};

struct HttpResponse {
    QByteArray toBytes() const;

    int status = 200;
    QByteArray body;
    QMap<QByteArray, QByteArray> headers;
};

} // namespace zun::standin
