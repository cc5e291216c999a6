/*
 * Works out how far a drag or a frame of the animation may take the range, and applies it. move()
 * does not look at min and max, so a distance must pass through allowedMove() first if the range
 * is to stay inside.
 */
#include "gui/range/RangeScale.h"

#include "misc/Numbers.h"

#include <algorithm>

namespace zun {

namespace {

double limitedMove(const RangeScale& scale, ThumbPart part, double distance)
{
    const auto& [min, max, start, finish, step] = scale;
    if (distance > 0)
        return std::min(distance, part == ThumbPart::StartEdge ? max - step - start : max - finish);
    return std::max(distance, part == ThumbPart::FinishEdge ? min + step - finish : min - start);
}

} // namespace

std::optional<double> RangeScale::allowedMove(ThumbPart part, double distance) const
{
    distance = limitedMove(*this, part, distance);
    if (step != 0) {
        if (std::abs(distance) < step / 2)
            return std::nullopt;
        // With a step of 10, a finish at 95 and a max of 100, moving the centre by 8 is cut to 5,
        // rounded up to 10 and has to be cut to 5 again.
        const double steps = toWhole((std::abs(distance) + step / 2) / step);
        distance = limitedMove(*this, part, std::copysign(steps * step, distance));
    }
    return std::isfinite(distance) ? std::optional(distance) : std::nullopt;
}

bool RangeScale::move(ThumbPart part, double distance)
{
    const std::pair before(start, finish);
    const double narrowest = step != 0 ? step : length() / 100;
    switch (part) {
    case ThumbPart::Centre: start += distance, finish += distance; break;
    case ThumbPart::StartEdge: start = std::min(start + distance, finish - narrowest); break;
    case ThumbPart::FinishEdge: finish = std::max(finish + distance, start + narrowest); break;
    }
    return before != std::pair(start, finish);
}

bool RangeScale::advance(bool forward, bool loop)
{
    // With a finish of 95, a max of 100 and a step of 10, one frame goes to 105 and the next one
    // wraps.
    if (forward ? finish < max : start > min) {
        move(ThumbPart::Centre, forward ? step : -step);
        return true;
    }
    if (loop) {
        const double width = finish - start;
        start = forward ? min : max - width;
        finish = forward ? min + width : max;
    }
    return loop;
}

} // namespace zun
