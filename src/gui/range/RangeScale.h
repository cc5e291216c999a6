// The numbers of a range bar, and the ways in which drags, double clicks and the animation change them.
//
// Scripts write all five freely, so nothing here may count on their order.
#pragma once

#include <optional>

namespace zun {

// The start edge is the west or north one.
enum class ThumbPart { Centre, StartEdge, FinishEdge };

struct RangeScale {
    double min = 0;
    double max = 100;
    double start = 40;
    double finish = 60;
    double step = 0; // 0 for none

    double length() const { return max - min; }
    bool isWhole() const { return start == min && finish == max; }

    // The distance kept inside the scale and rounded to steps; nothing when it is less than half a step.
    std::optional<double> allowedMove(ThumbPart part, double distance) const;

    // False when that has changed nothing. An edge keeps a step, or a hundredth of the scale, from the other one.
    bool move(ThumbPart part, double distance);

    // One frame of the animation, which may pass the end once before it wraps. False at the end without a loop.
    bool advance(bool forward, bool loop);
};

} // namespace zun
