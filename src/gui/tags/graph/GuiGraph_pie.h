// <Graph.pie>: one wedge for each value. The mouse works on the wedges of the last pass.
#pragma once

#include "gui/graph/PieChart.h"
#include "gui/tags/graph/GuiAbsGraph.h"
#include "gui/tags/graph/ModelSource.h"

namespace zun {

class GuiGraph_pie final : public GuiAbsGraph {
public:
    static const PropTable& props();

    GuiGraph_pie();

    Value getValue() override { return m_source.getDataOrNull(); }
    void setValue(Location location, const Value& value) override;
    void trace(Tracer& tracer) override;

private:
    // Wedge indexes start at 0, so -1 can stand for no highlight.
    static constexpr int NO_WEDGE = -1;

    void render(Drawing& drawing) override;
    bool drawEntries(Drawing& drawing, PieChart& chart, const std::vector<double>& values);

    Value getPtHitRes(const QPoint& point) override;
    void onMouseMoved(const QPoint& point) override;
    void highlightPart(int idx) override;

    ModelSource m_source;
    // When unset, numbers are written by numberText.
    std::optional<QString> m_format;
    bool m_drillable = false;
    // Set by highlightPart and read by the next complete pass for its outlines.
    int m_toggledPieIdx = NO_WEDGE;
    // Empty until the first screen pass, and again after one whose model has no values; the mouse
    // then hits nothing.
    std::optional<PieChart> m_chart;
};

} // namespace zun
