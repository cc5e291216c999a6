// Where each sample and band of an x-y graph lies. The drawing and the hit tests both ask here, so they cannot differ.
#pragma once

#include "gui/graph/XyLayout.h"

namespace zun {

struct GraphHitPt {
    static constexpr int BAND = -1;

    int series;
    int idx;
    XyAxis axis; // the one along which it would be dragged
    double key = 0;
    double value = 0;    // the sample's own, not its level
    bool onKnob = false; // on a point, at the value end of a bar, or at the marked end of a band
    bool isBubble = false;

    bool isBand() const { return series == BAND; }
};

class XyPlot {
public:
    struct Bar {
        QRectF area;
        double valueEdge; // the y of its top, or of its bottom when it hangs
    };

    // The chart must have samples.
    XyPlot(XyChart chart, const XyRanges& ranges, const XySetting& setting);

    const XyChart& chart() const { return m_chart; }
    const XyLayout& layout() const { return m_layout; }

    // These take a sample that is no gap.
    QPointF pointOf(const XySeries& series, const XySample& sample) const;
    Bar barOf(int series, const XySample& sample) const;
    int getBubbleRadius(const XySeries& series, const XySample& sample) const;

    // From the knob to the other end. The band must have an axis.
    QLineF lineOf(const XyBand& band) const;

    // Bands come first, and among equals the earlier.
    std::optional<GraphHitPt> ptHitsGraphValueOrBand(const QPointF& point) const;

private:
    double barWidthFor(double smallestStep) const;
    std::optional<GraphHitPt> ptHitsBand(const QPointF& point) const;
    std::optional<GraphHitPt> ptHitsSeries(int index, const QPointF& point) const;

    XyChart m_chart;
    XyLayout m_layout;
    ValueRange m_bubbles;
    double m_barWidth;
    double m_westFloor; // the y from which bars rise or hang
    double m_eastFloor;
};

} // namespace zun
