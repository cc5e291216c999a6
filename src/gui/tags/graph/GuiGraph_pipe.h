// <Graph.pipe>: a level bar of coloured segments for each row. Its height follows from its rows, and each pass sets it.
#pragma once

#include "gui/graph/PipePlot.h"
#include "gui/tags/graph/GuiAbsGraph.h"
#include "gui/tags/graph/ModelSource.h"
#include "gui/tags/graph/ValueFormat.h"

namespace zun {

class GuiGraph_pipe final : public GuiAbsGraph {
public:
    static const PropTable& props();

    GuiGraph_pipe();

    // Nothing before the first pass, and while there is nothing to draw.
    const std::optional<PipePlot>& plot() const { return m_plot; }

    Value getValue() override { return m_source.getDataOrNull(); }
    void setValue(Location location, const Value& value) override;
    void trace(Tracer& tracer) override;

private:
    void setTitlePos(const PropWrite& write);

    void render(Drawing& drawing) override;
    std::optional<PipePlot> plotFor(const Drawing& drawing);
    Legend readLegend() const;
    PipePlot::Face faceOf(int row, int segment);
    void keepPlot(std::optional<PipePlot> plot);

    Value getPtHitRes(const QPoint& point) override;
    void onMouseMoved(const QPoint& point) override;
    Hint hintFor(const PipeHitPt& hit);

    ModelSource m_source;
    PipeOptions m_options;
    ValueFormat m_xFormat{"0.0"};
    Ref<VectorNode> m_legend;
    Value m_minValue;
    Value m_maxValue;
    bool m_showHint = true;
    bool m_switchedOff = false; // for good, by numbers that were too large
    std::optional<PipePlot> m_plot;
};

} // namespace zun
