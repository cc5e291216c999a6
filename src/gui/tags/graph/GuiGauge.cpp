/*
 * Draws the dial from what the model answers during the pass. Each pass builds a new GaugeDial
 * from the current size, font and range, then asks an ArcModel over m_source for values and
 * colours, and later for titles.
 */
#include "gui/tags/graph/GuiGauge.h"

#include "gui/tags/graph/ArcModel.h"

namespace zun {

namespace {

constexpr Signature MODEL_METHOD{
    .subject = "Gauge model", .result = "vague", .parameters = "native gauge, symbol cmd, int idx", .analysed = true};

} // namespace

const PropTable& GuiGauge::props()
{
    const auto asNumber = [](double GuiGauge::*member) {
        return [member](GuiGauge& gauge, const Value& value) { gauge.*member = value->asNum(); };
    };
    // clang-format off
    static const auto table = extend<GuiGauge>(withModelProps(GuiComp::props(), &GuiGauge::m_source), {
        {Globals::TITLE, Kind::String, &GuiGauge::m_title},
        {Globals::MIN, Kind::Real, &GuiGauge::m_min, asNumber(&GuiGauge::m_min)},
        {Globals::MAX, Kind::Real, &GuiGauge::m_max, asNumber(&GuiGauge::m_max)},
        {Globals::TARGET, Kind::Real, &GuiGauge::getTarget, asNumber(&GuiGauge::m_target)},
    });
    // clang-format on
    return table;
}

GuiGauge::GuiGauge() : m_source(*this, "Gauge", MODEL_METHOD) {}

void GuiGauge::trace(Tracer& tracer)
{
    GuiDrawn::trace(tracer);
    m_source.trace(tracer);
}

void GuiGauge::render(Drawing& drawing)
{
    // An unset title and an empty one are alike: the dial is told that there is none.
    const QString title = m_title.value_or(QString());
    const GaugeDial dial(drawing.size(), drawing.font(), !title.isEmpty(), m_min, m_max);
    drawDial(drawing, dial);
    // Drawn out here, the title appears even when drawDial has stopped early.
    dial.drawTitle(drawing, title, textColour());
}

// It ends where the model fails.
void GuiGauge::drawDial(Drawing& drawing, const GaugeDial& dial)
{
    ArcModel model(m_source);
    // Each end angle is used twice more: as the start of the next division and as the place of its
    // own mark.
    std::vector<double> endAngles(model.getCount());
    for (int idx = 0; idx < std::ssize(endAngles); ++idx) {
        const std::optional<double> value = model.getValueAt(idx);
        // The colour is asked for only once there is a value. If either is missing, the divisions
        // drawn so far stay, without frame or needle.
        const std::optional<QColor> colour = value ? model.getColorAt(idx) : std::nullopt;
        if (!colour)
            return;
        endAngles[idx] = dial.clampedAngleOf(*value);
        // Values are ends, not widths: with 30 and 70, the second division runs from the angle of
        // 30 to that of 70.
        dial.drawDivision(drawing, idx == 0 ? 180 : endAngles[idx - 1], endAngles[idx], *colour);
    }
    dial.drawFrame(drawing);
    dial.drawNeedle(drawing, m_needle);
    // Without a label font no title is asked for.
    for (int idx = 0; dial.labelFont() && idx < std::ssize(endAngles); ++idx) {
        const Value title = model.getTitleAt(idx);
        if (!title)
            return;
        dial.drawMark(drawing, endAngles[idx], title->toString(), textColour());
    }
    // The largest double stands for no target, so m_target is used only after this check.
    if (getTarget())
        dial.drawTarget(drawing, m_target);
}

} // namespace zun
