/*
 * Turns a Request into a Qt network call and hands its outcome back as a Response. An address that
 * is not http or https is refused; any other goes out through start() on one shared manager. When
 * Qt signals the end, responseOf() sorts the reply into a body or a failure. Both callbacks run
 * inside env.catchAll(), and env is held by reference, so it must outlive the request.
 */
#include "io/transfer/Web.h"

#include "Settings.h"
#include "io/NetworkOwner.h"
#include "run/Env.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace zun::Web {

namespace {

QNetworkAccessManager& network()
{
    // The pointer turns null when the owner destroys the manager, so the next request makes a new
    // one instead of using a dead object.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(&networkOwner());
    return *manager;
}

QNetworkReply* start(const QUrl& url, const Request& request)
{
    QNetworkRequest details(url);
    details.setDecompressedSafetyCheckThreshold(Settings::inflationCeiling());
    if (request.method == "GET")
        return network().get(details);
    details.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
    // Any method other than GET and PUT goes out as a POST.
    return request.method == "PUT" ? network().put(details, request.body) : network().post(details, request.body);
}

// Now and then Qt reports no error for a connection that closed in the middle of the body.
bool isCutShort(const QNetworkReply& reply)
{
    // An encoded body may differ in length from the header, so only a plain one is compared. With
    // a Content-Length of 1000 and 400 bytes waiting, the reply was cut short; a missing header
    // counts as 0 and passes. This must run before readAll() empties the buffer.
    return !reply.hasRawHeader("Content-Encoding") && !reply.hasRawHeader("Transfer-Encoding")
           && reply.bytesAvailable() < reply.header(QNetworkRequest::ContentLengthHeader).toLongLong();
}

Response responseOf(QNetworkReply& reply)
{
    if (reply.error() == QNetworkReply::NoError)
        return isCutShort(reply) ? Response{.failure = "Connection closed"} : Response{reply.readAll()};
    const bool tooLarge = reply.error() == QNetworkReply::OperationCanceledError; // nothing else aborts a request
    return {.failure = tooLarge ? "the response is too large" : reply.errorString()};
}

} // namespace

void send(Env& env, Location location, const Request& request, std::function<void(const Response&)> completion,
          std::function<void()> progress)
{
    const auto complete = [&env, location, completion = std::move(completion)](const Response& response) {
        env.catchAll(location, [&] { completion(response); });
    };
    const QUrl url(request.url);
    if (url.scheme() != u"http" && url.scheme() != u"https") {
        const Response refusal{.failure = "not an http or https address: " + request.url};
        // The delay of zero keeps the refusal asynchronous, so the caller never sees its
        // completion run before send() returns.
        return QTimer::singleShot(0, &network(), [=] { complete(refusal); });
    }

    QNetworkReply* reply = start(url, request);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, ceiling = Settings::inflationCeiling()] {
        // Nothing is read before the end, so the bytes available are all those received so far.
        if (reply->bytesAvailable() > ceiling)
            reply->abort();
    });
    if (progress) {
        // A request with a body reports what it has sent, and one without reports what it has
        // received.
        const auto moved = request.body.isEmpty() ? &QNetworkReply::downloadProgress : &QNetworkReply::uploadProgress;
        QObject::connect(reply, moved, reply, [&env, location, progress = std::move(progress)](qint64 bytes) {
            if (bytes > 0)
                env.catchAll(location, progress);
        });
    }
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, complete] {
        // The reply is still emitting its signal here, so deletion waits for the event loop and
        // the next line can still read it.
        reply->deleteLater();
        complete(responseOf(*reply));
    });
}

} // namespace zun::Web
