// Where the wedges of a pie lie, and how they are drawn. They run clockwise from 12 o'clock.
#pragma once

#include "gui/graph/ArcData.h"
#include "gui/graph/Legend.h"

namespace zun {

struct PieSetting {
    QSize size;
    GraphFont font;
    bool hasTitle = false;
    LegendLay legendLay = LegendLay::East;
    bool showLegend = true;
};

class PieChart {
public:
    // There are wedges only when the values add up to more than 0.
    PieChart(const std::vector<double>& values, const PieSetting& setting);

    const QRectF& grid() const { return m_grid; }
    const std::vector<ArcData>& arcs() const { return m_arcs; }
    QPointF legendOrigin() const { return m_legendOrigin; }

    // Drops those after the first so many, which could not be drawn and so must not be hit.
    void keepWedges(size_t count) { m_arcs.resize(std::min(count, m_arcs.size())); }

    // The first wedge that holds the point.
    std::optional<int> ptHitsPie(const QPointF& point) const;

    // The text is shown only where it fits.
    void drawWedge(Drawing& drawing, int idx, const QColor& colour, const QString& text) const;

    // The circle, and a thick line around the highlighted wedge if there is such a one.
    void drawOutlines(Drawing& drawing, int highlighted) const;

private:
    QRectF m_grid;
    QPointF m_legendOrigin;
    ArcData m_circle;
    std::vector<ArcData> m_arcs;
};

} // namespace zun
