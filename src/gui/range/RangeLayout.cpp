/*
 * Lays the parts of a range bar out as if it were horizontal, and tells which of them a point
 * hits. of() derives the rectangles from size and scale, so a layout is stale once either changes.
 * The hit tests turn their point first, to compare like with like.
 */
#include "gui/range/RangeLayout.h"

#include "gui/graph/GraphMetrics.h"
#include "gui/layout/LayoutManager.h"
#include "gui/range/RangeTools.h"

namespace zun {

RangeLayout RangeLayout::of(const QSize& size, RangeAlign align, const RangeScale& scale, int labelRoom, bool hasTools)
{
    RangeLayout layout{align};
    const QSize room = asRow(size, orientationOf(align));
    const int toolsLength = hasTools && scale.length() != 0 ? RangeTools::TOOL_COUNT * RangeTools::TOOL_SIZE : 0;
    const int length = room.width() - toolsLength - 2;

    // Texts below a bar have air of their own above them, so a south bar lies a little further in.
    const int labelY =
        layout.labelsComeFirst() ? 0 : room.height() - labelRoom - (align == RangeAlign::South ? MARGIN : 0);
    // For a south bar in a panel 30 thick with a label room of 12, labelY is 16 and barY 6, and
    // the thumb reaches from 4 to 16.
    const int barY = layout.labelsComeFirst() ? labelRoom + MARGIN : labelY - MARGIN - BAR_THICKNESS;
    layout.labelRect = {toolsLength, labelY, length, labelRoom};
    layout.barRect = layout.thumbRect = {toolsLength + 1, barY, length, BAR_THICKNESS};
    // Without a length there is nothing to divide by: the thumb stays the whole bar, and the tool
    // strip stays empty, which getToolIdx() checks for.
    if (scale.length() == 0)
        return layout;

    // On a bar at 1 with length 200, the value 40 of a scale from 0 to 100 lands at 81.
    const auto xOf = [&](double value) {
        return toPixel(layout.barRect.x() + (value - scale.min) / scale.length() * length);
    };
    layout.thumbRect = {xOf(scale.start), barY - MARGIN, xOf(scale.finish) - xOf(scale.start),
                        BAR_THICKNESS + 2 * MARGIN};
    layout.toolsRect = {0, layout.thumbRect.y(), toolsLength, RangeTools::TOOL_SIZE};
    return layout;
}

QRect RangeLayout::turned(const QRect& rect) const
{
    return asRow(rect, orientationOf(align));
}

std::optional<ThumbPart> RangeLayout::ptHitsThumb(const QPoint& point, bool elastic) const
{
    using GraphMetrics::CLICK_THRESHOLD;
    const QPoint inThumb = turned(point) - thumbRect.topLeft();
    const int pastFinish = inThumb.x() - thumbRect.width();
    if (inThumb.y() < 0 || inThumb.y() > thumbRect.height() || inThumb.x() < -CLICK_THRESHOLD
        || pastFinish > CLICK_THRESHOLD)
        return std::nullopt;
    // The start edge is tried first, so it wins when both are within reach.
    if (elastic && std::abs(inThumb.x()) < CLICK_THRESHOLD)
        return ThumbPart::StartEdge;
    return elastic && std::abs(pastFinish) < CLICK_THRESHOLD ? ThumbPart::FinishEdge : ThumbPart::Centre;
}

std::optional<int> RangeLayout::getToolIdx(const QPoint& point) const
{
    if (toolsRect.isEmpty() || !toolsRect.contains(turned(point)))
        return std::nullopt;
    // The strip begins at 0, so 25 along is tool 2.
    return turned(point).x() / RangeTools::TOOL_SIZE;
}

bool RangeLayout::clickAffectsRect(const QPoint& point, const QRect& rect) const
{
    const int along = turned(point).x();
    return rect.x() <= along && along <= rect.x() + rect.width();
}

} // namespace zun
