// The half-round dial of a gauge: its measures, which all follow from the panel's size, and the drawing of its parts.
#pragma once

#include "gui/graph/ArcData.h"
#include "gui/graph/Drawing.h"

namespace zun {

class GaugeDial {
public:
    GaugeDial(const QSize& size, const GraphFont& font, bool hasTitle, double min, double max);

    const QRect& limits() const { return m_limits; }
    const QPointF& centre() const { return m_band.centre; }

    // From 180 at `min` to 0 at `max`. A scale without a length has everything at its start.
    double angleOf(double value) const;
    double clampedAngleOf(double value) const { return std::clamp(angleOf(value), 0.0, 180.0); }

    // Nothing on a dial that is too small for titles and ticks.
    const std::optional<GraphFont>& labelFont() const { return m_labelFont; }

    void drawDivision(Drawing& drawing, double fromAngle, double toAngle, const QColor& colour) const;
    void drawFrame(Drawing& drawing) const;
    void drawNeedle(Drawing& drawing, double value) const;
    void drawMark(Drawing& drawing, double angle, const QString& title, const QColor& ink) const;
    void drawTarget(Drawing& drawing, double value) const;
    void drawTitle(Drawing& drawing, const QString& title, const QColor& ink) const;

private:
    void drawTick(Drawing& drawing, double angle, double depth, const QColor& colour) const;

    double m_min;
    double m_max;
    QRect m_limits;
    int m_thickness; // of the band
    int m_margin;    // around the frame, and the unit of the needle and the ticks
    ArcData m_band;
    std::optional<GraphFont> m_labelFont;
};

} // namespace zun
