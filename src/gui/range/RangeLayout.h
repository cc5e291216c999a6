// Where the tool strip, bar, thumb and labels of a range bar lie, and what a point hits.
//
// The rectangles are kept as for a horizontal bar: x runs along the bar, whichever way that lies. turned() takes a
// point or a rectangle between that and the panel's own coordinates.
#pragma once

#include "gui/range/RangeScale.h"

#include <QRect>

namespace zun {

// The side of the panel that the bar keeps to, with its labels outermost.
enum class RangeAlign { North, South, East, West };

inline Qt::Orientation orientationOf(RangeAlign align)
{
    return align == RangeAlign::North || align == RangeAlign::South ? Qt::Horizontal : Qt::Vertical;
}

struct RangeLayout {
    static constexpr int BAR_THICKNESS = 8;
    static constexpr int MARGIN = 2;

    RangeAlign align = RangeAlign::South;
    QRect toolsRect;
    QRect barRect;
    QRect thumbRect; // its width is negative when the range runs backwards
    QRect labelRect;

    // The label room is the thickness of the label strip.
    static RangeLayout of(const QSize& size, RangeAlign align, const RangeScale& scale, int labelRoom, bool hasTools);
    static int preferredThickness(int labelRoom) { return BAR_THICKNESS + labelRoom + 3 * MARGIN; }

    bool isHorizontal() const { return orientationOf(align) == Qt::Horizontal; }
    bool labelsComeFirst() const { return align == RangeAlign::North || align == RangeAlign::West; }
    QPoint turned(const QPoint& point) const { return isHorizontal() ? point : point.transposed(); }
    QRect turned(const QRect& rect) const;

    // These take points of the panel.

    std::optional<ThumbPart> ptHitsThumb(const QPoint& point, bool elastic) const;
    std::optional<int> getToolIdx(const QPoint& point) const;

    // Whether the point lies within the rectangle's stretch of the bar, ends included, however far to the side.
    bool clickAffectsRect(const QPoint& point, const QRect& rect) const;
};

} // namespace zun
