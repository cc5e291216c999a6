// <Gauge>: a needle on a half-round dial of coloured divisions. Its value is the needle, and it takes no input.
#pragma once

#include "gui/graph/GaugeDial.h"
#include "gui/tags/graph/ModelSource.h"

namespace zun {

class GuiGauge final : public GuiDrawn {
public:
    static const PropTable& props();

    GuiGauge();

    Value getValue() override { return make<RealNode>(m_needle); }
    void setValue(Location, const Value& value) override { m_needle = value->asNum(); }
    void trace(Tracer& tracer) override;

private:
    static constexpr double NO_TARGET = std::numeric_limits<double>::max();

    std::optional<double> getTarget() const { return m_target == NO_TARGET ? std::nullopt : std::optional(m_target); }
    void afterBind() override { refresh(); }

    void render(Drawing& drawing) override;
    void drawDial(Drawing& drawing, const GaugeDial& dial);

    ModelSource m_source;
    double m_needle = 0;
    double m_min = 0;
    double m_max = 100;
    double m_target = NO_TARGET;
    std::optional<QString> m_title;
};

} // namespace zun
