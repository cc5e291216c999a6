// The one source of what an x-y graph shows: the script's vector of series or its model method, and the maps that style
// the series and make the bands.
//
// Nothing is copied, and any question may run script code that changes any of it, so every index is checked afresh.
#pragma once

#include "gui/graph/XyMarks.h"
#include "gui/tags/graph/ModelSource.h"

namespace zun {

class GraphModel final : public XyDetails {
public:
    explicit GraphModel(GuiDrawn& graph);

    ModelSource source;
    Ref<VectorNode> styles;
    Ref<VectorNode> bands;

    // Asks for every sample once. The levels are still to be worked out.
    XyChart read(XyKind kind);
    std::vector<LegendEntry> readLegend(const XyChart& chart);

    Labels getLabelsAt(int series, int idx) override;
    std::optional<QColor> getBubbleColorAt(int series, int idx) override;

    QString getSeriesName(int series) const;
    Value getBandId(int idx) const;
    QColor getBandColor(int idx) const;

    // Whether the model would have the hit changed. It is only advice: the change is sent either way.
    bool valueSetable(const GraphHitPt& hit);

    // The sum of the values before the hit in its series.
    double sumBefore(const GraphHitPt& hit);

    // Hands the hit's value to the script, into its vector or map or to its method.
    void updateGraph(const GraphHitPt& hit, bool last);

    void trace(Tracer& tracer);

private:
    Value ask(SymNode* command, const Value& series, const Value& idx, const Value& newVal);
    Value askAt(SymNode* command, int series, int idx);
    Ref<VectorNode> dataOf(int series) const;

    int getSeriesCount();
    int getSamplesCount(int series);
    double getKeyAt(int series, int idx);
    double getValueAt(int series, int idx);
    double getBubbleAt(int series, int idx);

    std::vector<int> readCounts();
    XySeries readSeries(XyKind kind, int series, int count);
    void readStackKeys(XyChart& chart);
    XyBand readBand(int idx) const;
    std::optional<std::vector<LegendEntry>> readBubbleEntries();

    GuiDrawn& m_graph;
};

// The names of the kinds, as `kind` and a style's `type` give them.
const Choices<XyKind>& xyKinds();

} // namespace zun
