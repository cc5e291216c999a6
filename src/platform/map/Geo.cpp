/*
 * Converts between degrees and Web Mercator pixels by way of shares of the world's width, so the
 * zoom level matters only in the final scaling.
 */
#include "platform/map/Geo.h"

#include <QtMath>

#include <algorithm>

namespace zun::map {

LatLng::LatLng(double latitude, double longitude)
    : m_latitude(std::isnan(latitude) ? 0 : std::clamp(latitude, -90.0, 90.0)),
      m_longitude(std::isfinite(longitude) ? std::remainder(longitude, 360) : 0)
{}

LatLng LatLng::atPixel(QPointF pixel, int zoom)
{
    const QPointF share = pixel / worldSize(zoom);
    const double northing = M_PI * (1 - 2 * std::clamp(share.y(), 0.0, 1.0));
    return {qRadiansToDegrees(std::atan(std::sinh(northing))), share.x() * 360 - 180};
}

QPointF LatLng::pixel(int zoom) const
{
    const double northing = std::asinh(std::tan(qDegreesToRadians(m_latitude)));
    // Latitude 0, longitude 0 gives shares of 0.5 each, so pixel (128, 128) at zoom 0. Pixel y
    // grows southwards.
    const QPointF share((m_longitude + 180) / 360, std::clamp(0.5 - northing / (2 * M_PI), 0.0, 1.0));
    return share * worldSize(zoom);
}

double worldSize(int zoom)
{
    return std::ldexp(TILE_SIZE, zoom);
}

} // namespace zun::map
