// The servers behind a map: raster tiles and a geocoder, at the addresses of the deployment's settings. Every answer
// comes from the event loop, and none comes once the service is gone.
#pragma once

#include "platform/map/Geo.h"

#include <QCache>
#include <QImage>
#include <QNetworkAccessManager>
#include <QSet>

#include <functional>

namespace zun::map {

struct Place {
    QString address;
    LatLng position;
};

class MapService final : public QObject {
    Q_OBJECT

public:
    MapService();

    // Stands for {key} in the addresses.
    void setKey(const QString& key) { m_key = key; }

    QStringList typeNames() const { return m_typeNames; }

    // A tile that is not here yet is asked for, and is null meanwhile. One that has failed stays null for a while.
    QImage tile(int type, int zoom, int x, int y);

    // Never asks the server.
    QImage cachedTile(int type, int zoom, int x, int y) const;

    // No places means failure, whatever its reason.
    void geocode(const QString& query, std::function<void(const QList<Place>&)> answer);

Q_SIGNALS:
    void tileArrived();

private:
    QString tileAddress(int type, int zoom, int x, int y) const;
    void fetch(QString address, std::function<void(const QByteArray&)> done);

    QString m_key;
    QStringList m_typeNames;
    QStringList m_tileAddresses;
    QCache<QString, QImage> m_tiles;
    QSet<QString> m_asked;
    QNetworkAccessManager m_network;
};

} // namespace zun::map
