// <Graph.line>, <Graph.bar>, <Graph.stack> and <Graph.bubble>: one tag, which each name starts with another `kind`.
//
// The mouse works on the plot of the last pass, so it hits what is shown, whatever the model would answer by now.
#pragma once

#include "gui/tags/graph/GraphModel.h"
#include "gui/tags/graph/GuiAbsGraph.h"
#include "gui/tags/graph/ValueFormat.h"

#include <memory>

namespace zun {

class GuiGraph_line : public GuiAbsGraph {
public:
    static const PropTable& props();

    explicit GuiGraph_line(XyKind kind = XyKind::Line) : m_kind(kind) {}

    // Null before the first pass, and while there is nothing to draw.
    const XyPlot* plot() const { return m_plot.get(); }

    Value getValue() override;
    void setValue(Location location, const Value& value) override;
    void trace(Tracer& tracer) override;

private:
    struct Drag {
        GraphHitPt hit;
        XyLayout layout; // the latest, which a pass without a plot leaves as it is
    };

    void setGraphKind(const PropWrite& write);
    void setBandFormat(const PropWrite& write);

    void render(Drawing& drawing) override;
    XyBounds explicitBounds() const;
    XySetting settingFor(const Drawing& drawing, const XyChart& chart);
    void keepPlot(std::shared_ptr<const XyPlot> plot);
    void drawPlot(Drawing& drawing, const XyPlot& plot, const XySetting& setting);
    QString formatValue(XyAxis axis, double value);

    Value getPtHitRes(const QPoint& point) override;
    void onMouseMoved(const QPoint& point) override;
    void onMouseDragged(const QPoint& point, DragPhase phase) override;
    std::optional<GraphHitPt> hitAt(const QPoint& point) const;
    bool allowsDrag() const;
    Qt::CursorShape cursorFor(const GraphHitPt& hit);
    void storeDraggedValue(Drag& drag, const QPoint& point, bool last);
    void showHintFor(const std::optional<GraphHitPt>& hit);
    Hint hintFor(const GraphHitPt& hit);

    std::optional<XyKind> m_kind; // none, from numbers that were too large, until `kind` is written
    GraphModel m_model{*this};
    XyOptions m_options;
    bool m_cumulative = false;
    bool m_editable = false;
    bool m_showHint = true;
    Value m_minKey;
    Value m_maxKey;
    Value m_minValue;
    Value m_maxValue;
    ValueFormat m_xFormat{"0.0"};
    ValueFormat m_yFormat{"0.00"};
    ValueFormat m_yEastFormat{"0.00"};
    ScriptMethod m_bandFormat;

    std::shared_ptr<const XyPlot> m_plot;
    XyRoom m_room;
    std::optional<Drag> m_drag;
};

template <XyKind First>
class GuiGraphPreset final : public GuiGraph_line {
public:
    GuiGraphPreset() : GuiGraph_line(First) {}
};

using GuiGraph_bar = GuiGraphPreset<XyKind::Bar>;
using GuiGraph_stack = GuiGraphPreset<XyKind::Stack>;
using GuiGraph_bubble = GuiGraphPreset<XyKind::Bubble>;

} // namespace zun
