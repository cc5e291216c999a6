// Positions on the globe, and on the Web Mercator picture of it, which is 256 pixels wide at zoom level 0.
#pragma once

#include <QPointF>

namespace zun::map {

inline constexpr int TILE_SIZE = 256;

class LatLng {
public:
    // Clamps the latitude to ±90 and wraps the longitude into ±180. What is no number becomes 0.
    LatLng(double latitude = 0, double longitude = 0);

    static LatLng atPixel(QPointF pixel, int zoom);

    double latitude() const { return m_latitude; }
    double longitude() const { return m_longitude; }

    // The poles lie infinitely far out, so all beyond about ±85° is put on the picture's edge.
    QPointF pixel(int zoom) const;

private:
    double m_latitude;
    double m_longitude;
};

double worldSize(int zoom);

} // namespace zun::map
