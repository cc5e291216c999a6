// One numeric axis: even steps over a range of values, and the way between values and pixels.
//
// The steps are not the usual round ones (0 to 1000 goes in steps of 150). Formatter methods get them as arguments, and
// scripts count on them.
#pragma once

#include <functional>
#include <limits>

namespace zun {

// The values that an axis must cover. It starts with nothing recorded.
struct ValueRange {
    static constexpr double NO_MIN = std::numeric_limits<double>::max();
    static constexpr double NO_MAX = std::numeric_limits<double>::denorm_min(); // so only a positive value counts

    double min = NO_MIN;
    double max = NO_MAX;

    void lower(double value) { min = value < min ? value : min; }
    void raise(double value) { max = value > max ? value : max; }
    void include(double value) { lower(value), raise(value); }

    // A range of one value then reaches to zero.
    void openIfFlat();

    // Beyond half the largest real. Such a range cannot be drawn.
    bool isTooLarge() const;

    // An end that has recorded nothing becomes 0 at the bottom, and this at the top.
    void settle(double maxFallback = 1);
};

class GraphAxis {
public:
    // A padded axis has an empty step before its first value and after its last.
    GraphAxis(const ValueRange& range, double length, bool pad);

    double length() const { return m_length; }
    double start() const { return m_start; }
    double step() const { return m_step; }
    double scale() const { return m_scale; }

    // Never 0. The count includes the padding.
    int nSteps() const { return m_nSteps; }
    int nSubSteps() const { return m_nSubSteps; }
    double stepLength() const { return m_length / m_nSteps; }
    double subStepLength() const { return stepLength() / m_nSubSteps; }

    // Ticks are counted from the first value, so the padding has none.
    int lastTick() const { return m_pad ? m_nSteps - 2 : m_nSteps; }
    double tickValue(int tick, int subStep = 0) const;
    double tickOffset(int tick, int subStep = 0) const;

    // Offsets are pixels from the axis' origin.
    double scaleValue(double value) const { return (value - m_start) * m_scale + padding(); }
    double scaleCoord(double offset) const { return (offset - padding()) / m_scale + m_start; }

    // 2 when the label of some step is as wide as a step, else 1.
    int labelLines(const std::function<int(double)>& labelWidth) const;

private:
    double padding() const { return m_pad ? stepLength() : 0; }

    double m_length;
    bool m_pad;
    double m_start;
    double m_step;
    double m_scale;
    int m_nSteps;
    int m_nSubSteps;
};

} // namespace zun
