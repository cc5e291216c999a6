// The fixed lengths of the drawn tags, in pixels, and the one way in which a computed position becomes a pixel.
#pragma once

#include <QPointF>

#include <algorithm>
#include <cmath>

namespace zun {

namespace GraphMetrics {

inline constexpr int MIN_RIGHT_MARGIN = 20;
inline constexpr int MIN_TOP_MARGIN = 20;
inline constexpr int MIN_STEP_LEN = 16; // between the ticks of a value axis
inline constexpr int MARGIN_ADJUST = 4; // between a tick and its label
inline constexpr int AXIS_MAJOR_MARKER_SIZE = 5;
inline constexpr int AXIS_MINOR_MARKER_SIZE = 3;
inline constexpr int BELOW_X_LABELS = 2 * AXIS_MAJOR_MARKER_SIZE + 5;
inline constexpr int MIN_MINOR_STEP_SIZE = 4;
inline constexpr int MARKER_RADIUS = 3;
inline constexpr int MARKER_PLUS_RADIUS = 4;
inline constexpr int CLICK_THRESHOLD = 3; // a point is on whatever is closer than this

// No position lies further out, so that a few of them can be added as ints.
inline constexpr double FARTHEST = 1 << 24;

} // namespace GraphMetrics

// Truncates toward zero; NaN gives 0. What only rounding has kept from a whole pixel, as 19.9999999, reaches it.
inline int toPixel(double position)
{
    using GraphMetrics::FARTHEST;
    return std::isnan(position) ? 0 : int(std::clamp(position + std::copysign(1e-6, position), -FARTHEST, FARTHEST));
}

inline QPoint toPixel(const QPointF& point)
{
    return {toPixel(point.x()), toPixel(point.y())};
}

} // namespace zun
