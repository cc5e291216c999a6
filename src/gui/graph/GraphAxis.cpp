/*
 * Collects the range of values to cover, then lays even steps over it. The constructor scales a
 * small range up by a power of ten, picks a whole step there, scales back, and moves both ends
 * outwards to whole steps. Ticks and value conversion then share the same start, step and padding.
 */
#include "gui/graph/GraphAxis.h"

#include "misc/Numbers.h"

#include <algorithm>

namespace zun {

namespace {

constexpr int MOST_STEPS = 100;
constexpr double TINY = 0.0000001;

// The power of ten that makes a small range wide enough for whole steps.
double multiplierFor(const ValueRange& range)
{
    // The larger end limits the multiplier, since both ends must stay finite when multiplied. A
    // range from 0 to 0.5 gives 10.
    const double largest = std::max({std::abs(range.min), std::abs(range.max), 1.0});
    double multiplier = 1;
    for (double width = range.max == range.min ? 1 : std::abs(range.max - range.min);
         width < 5 && std::isfinite(largest * multiplier * 10); width *= 10)
        multiplier *= 10;
    return multiplier;
}

double wholeStepFor(double span)
{
    const double tenth = toWhole(span / 10);
    if (tenth <= 2)
        return std::max(tenth, 1.0);
    if (tenth <= 10)
        return tenth <= 5 ? 5 : 10;
    // For a span of 1000 the tenth is 100 and the power 10, so the step is (2 + 1) * 50 = 150. An
    // infinite span would never end the loop without the check.
    double power = 1;
    while (power * 100 <= tenth && std::isfinite(power))
        power *= 10;
    return (toWhole(tenth / (5 * power)) + 1) * 5 * power;
}

} // namespace

void ValueRange::openIfFlat()
{
    // 5 to 5 becomes 0 to 5, and -3 to -3 becomes -3 to 0. A range of only 0 stays flat.
    if (min == max)
        (max > 0 ? min : max) = 0;
}

bool ValueRange::isTooLarge() const
{
    // Half, so that the difference of two accepted ends is still finite.
    constexpr double limit = std::numeric_limits<double>::max() / 2;
    return min < -limit || max > limit;
}

void ValueRange::settle(double maxFallback)
{
    // After only -5 was included, the top is still unset, so the range becomes -5 to the fallback.
    if (min == NO_MIN)
        min = 0;
    if (max == NO_MAX)
        max = maxFallback;
}

GraphAxis::GraphAxis(const ValueRange& range, double length, bool pad) : m_length(length), m_pad(pad)
{
    const double multiplier = pad ? 1 : multiplierFor(range);
    const double low = toWhole(range.min * multiplier);
    const double high = toWhole(range.max * multiplier + 0.99);
    const double whole = wholeStepFor(std::abs(high - low));
    m_step = whole / multiplier;
    // Steps below 5 are 1 or 2 and larger ones are multiples of 5, so sub-steps are whole before
    // scaling back.
    m_nSubSteps = whole < 5 ? int(whole) : 5;

    m_start = toWhole(low / whole) * whole / multiplier;
    // For -30 to 1000 in steps of 150, the start must be -150, not 0.
    if (range.min < m_start)
        m_start -= m_step;
    double end = toWhole(high / whole) * whole / multiplier;
    if (range.max > end)
        end += m_step;

    // Divided first, since the difference of two finite ends need not be finite.
    const double steps = std::isfinite(end - m_start) ? (end - m_start) / m_step : end / m_step - m_start / m_step;
    // TINY lifts a quotient that rounding left just under a whole number. At least one step keeps
    // stepLength() from dividing by 0.
    m_nSteps = std::clamp(toInt32(steps + TINY), 1, MOST_STEPS);
    double width = end - m_start;
    if (pad) {
        // Must use the count without padding: 7 steps over 1050 become 9 over 1350.
        width = (m_nSteps + 2) * width / m_nSteps;
        m_nSteps += 2;
    }
    m_scale = std::isfinite(width) ? length / (width < TINY ? 0.1 : width) : stepLength() / m_step;
}

// Steps such as 0.1 do not add up to exactly 0.
double GraphAxis::tickValue(int tick, int subStep) const
{
    const double value = m_start + m_step * tick + subStep * m_step / m_nSubSteps;
    return std::abs(value) < m_step / 1e6 ? 0 : value;
}

double GraphAxis::tickOffset(int tick, int subStep) const
{
    // Tick 0 lies where scaleValue() puts start(), behind the padding.
    return padding() + stepLength() * tick + subStepLength() * subStep;
}

int GraphAxis::labelLines(const std::function<int(double)>& labelWidth) const
{
    for (int tick = 0; tick <= m_nSteps; ++tick) {
        if (labelWidth(tickValue(tick)) >= stepLength())
            return 2;
    }
    return 1;
}

} // namespace zun
