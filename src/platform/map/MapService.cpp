/*
 * Fetches map tiles and place searches over the network. A tile request is answered at once, from
 * the cache or with a null image; in the second case a download is started where needed, and
 * tileArrived tells when asking again pays. A set of addresses under way prevents repeated
 * downloads. Searches share the same fetching, which reports any failure as empty bytes, so
 * callers have a single path for both outcomes.
 */
#include "platform/map/MapService.h"

#include "Settings.h"
#include "platform/image/ImageCodec.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTimer>

namespace zun::map {
namespace {

using namespace std::chrono_literals;

constexpr int CACHED_TILES = 512;
constexpr int LARGEST_TILE = 2 * TILE_SIZE; // as servers make them for dense screens
constexpr qint64 LONGEST_ANSWER = 16 << 20;
constexpr int TIMEOUT_MS = 30'000;
constexpr auto RETRY_AFTER = 30s;

// Nominatim writes coordinates as strings; others write numbers.
std::optional<double> coordinate(const QJsonValue& value)
{
    bool isNumber = false;
    const double number = value.toVariant().toDouble(&isNumber);
    return isNumber ? std::optional(number) : std::nullopt;
}

// Malformed JSON parses to an empty array and so gives no places. An entry that lacks a usable
// coordinate is left out.
QList<Place> placesIn(const QByteArray& json)
{
    QList<Place> places;
    for (const QJsonValue entry : QJsonDocument::fromJson(json).array()) {
        const auto latitude = coordinate(entry["lat"]);
        const auto longitude = coordinate(entry["lon"]);
        if (latitude && longitude)
            places.append({entry["display_name"].toString(), {*latitude, *longitude}});
    }
    return places;
}

} // namespace

MapService::MapService() : m_tiles(CACHED_TILES)
{
    for (const QString& type : Settings::mapTiles().split(' ', Qt::SkipEmptyParts)) {
        // An address may hold "=" too, but only after its scheme's colon.
        const bool isNamed = type.section(':', 0, 0).contains('=');
        m_typeNames.append(isNamed ? type.section('=', 0, 0) : "Map");
        m_tileAddresses.append(isNamed ? type.section('=', 1) : type);
    }
}

QImage MapService::tile(int type, int zoom, int x, int y)
{
    const QString address = tileAddress(type, zoom, x, y);
    if (const QImage* cached = m_tiles.object(address))
        return *cached;
    // An unknown type has an empty address. One that was asked for is either under way or waiting
    // after a failure.
    if (address.isEmpty() || m_asked.contains(address))
        return {};

    m_asked.insert(address);
    fetch(address, [this, address](const QByteArray& bytes) {
        const QImage image = decodeImage(bytes).image;
        // The address stays in the set meanwhile, so repeated painting does not repeat a failing
        // request.
        if (image.isNull())
            return QTimer::singleShot(RETRY_AFTER, this, [this, address] { m_asked.remove(address); });
        m_asked.remove(address);
        // A tile of 1024 by 1024 is reduced to 512 by 512; one of 256 keeps its size.
        m_tiles.insert(address, new QImage(image.scaled(image.size().boundedTo({LARGEST_TILE, LARGEST_TILE}),
                                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        // Emitted after the insertion, so that a listener asking again finds the tile.
        Q_EMIT tileArrived();
    });
    return {};
}

QImage MapService::cachedTile(int type, int zoom, int x, int y) const
{
    // Unlike tile(), this starts no download.
    const QImage* cached = m_tiles.object(tileAddress(type, zoom, x, y));
    return cached ? *cached : QImage();
}

void MapService::geocode(const QString& query, std::function<void(const QList<Place>&)> answer)
{
    // Encoding keeps characters such as "&" in the query from changing the address around it.
    // After a failure the answer is an empty list.
    fetch(Settings::mapGeocoder().replace("{query}", QUrl::toPercentEncoding(query)),
          [answer = std::move(answer)](const QByteArray& json) { answer(placesIn(json)); });
}

QString MapService::tileAddress(int type, int zoom, int x, int y) const
{
    // The key's placeholder stays as it is, so the cache is indexed by addresses without the key;
    // fetch fills it in.
    return m_tileAddresses.value(type)
        .replace("{z}", QString::number(zoom))
        .replace("{x}", QString::number(x))
        .replace("{y}", QString::number(y));
}

// A failure gives no bytes. The answer is queued, so that it may drop this service along with its replies.
void MapService::fetch(QString address, std::function<void(const QByteArray&)> done)
{
    QNetworkRequest request(QUrl(address.replace("{key}", QUrl::toPercentEncoding(m_key))));
    request.setHeader(QNetworkRequest::UserAgentHeader, "Zunari/" + QCoreApplication::applicationVersion());
    request.setTransferTimeout(TIMEOUT_MS);
    QNetworkReply* reply = m_network.get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received) {
        // Aborting finishes the reply with an error, so an overlong answer ends as no bytes.
        if (received > LONGEST_ANSWER)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)] {
        reply->deleteLater();
        const QByteArray bytes = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
        // With this service as context, the call is dropped if the service is deleted first.
        QTimer::singleShot(0, this, [done, bytes] { done(bytes); });
    });
}

} // namespace zun::map
