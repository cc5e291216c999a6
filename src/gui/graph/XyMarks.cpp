/*
 * Paints the series in their order and the bands last, so that bands lie on top. A SeriesArtist
 * lives for one series and picks the way to draw by its type, taking the geometry from the XyPlot,
 * and label texts and bubble colours from the XyDetails. Gaps are skipped throughout, and label
 * texts are asked for only in a series that is labelled.
 */
#include "gui/graph/XyMarks.h"

#include "gui/graph/GraphMetrics.h"
#include "gui/graph/Shading.h"

namespace zun {

namespace {

using GraphMetrics::MARKER_RADIUS;

// Shading is slow, and thinner bars come in great numbers and cannot show it.
constexpr int NARROWEST_SHADED_BAR = 3;

class SeriesArtist {
public:
    SeriesArtist(Drawing& drawing, const XyPlot& plot, XyDetails& details, int index)
        : m_drawing(drawing), m_plot(plot), m_details(details), m_index(index), m_series(plot.chart().series[index]),
          m_stroke(m_series.style.stroke), m_fontSize(drawing.font().size())
    {}

    void draw();

private:
    void drawLine();
    void drawBars();
    void drawBubbles();

    // The action gets the sample's own index, gaps counted, because XyDetails is asked by that
    // index. A line simply joins the points on both sides of a gap.
    template <class Action>
    void forEachSample(Action action) const
    {
        for (int idx = 0; idx < std::ssize(m_series.samples); ++idx) {
            if (!m_series.samples[idx].isGap())
                action(idx, m_series.samples[idx]);
        }
    }

    XyDetails::Labels labelsAt(int idx)
    {
        return m_series.labelled ? m_details.getLabelsAt(m_index, idx) : XyDetails::Labels();
    }
    void labelShape(int idx, const QRectF& shape, const QColor& colour);
    void placeLabel(const QString& text, double centre, double top, const QColor& colour = Qt::black);

    Drawing& m_drawing;
    const XyPlot& m_plot;
    XyDetails& m_details;
    int m_index;
    // Refers into the chart held by the plot, as m_stroke does through it. It must be declared
    // before m_stroke, which is initialised from it.
    const XySeries& m_series;
    const Stroke& m_stroke;
    int m_fontSize;
};

void SeriesArtist::draw()
{
    switch (m_series.type) {
    case XyKind::Line: return drawLine();
    case XyKind::Bubble: return drawBubbles();
    // Both kinds share one way of drawing, since XyPlot::barOf already settles where a stacked bar
    // starts.
    case XyKind::Bar:
    case XyKind::Stack: return drawBars();
    }
}

// Whole pixels keep a line on its markers and a level one sharp, but would give a dense curve steps.
void SeriesArtist::drawLine()
{
    const bool isCurve = double(m_series.samples.size()) * GraphMetrics::MIN_STEP_LEN > m_plot.layout().grid.width();
    QPolygonF points;
    points.reserve(std::ssize(m_series.samples));
    forEachSample([&](int idx, const XySample& sample) {
        const QPointF exact = m_plot.pointOf(m_series, sample);
        const QPointF point = isCurve ? exact : toPixel(exact);
        points += point;
        if (m_series.labelled) {
            const XyDetails::Labels labels = labelsAt(idx);
            // The top is one font size above the marker: for a point at y 100 and a font of 12,
            // the text starts at 84 less the marker's radius.
            placeLabel(labels.top, point.x(), point.y() - m_fontSize - MARKER_RADIUS - 4);
            placeLabel(labels.inner, point.x(), point.y() + MARKER_RADIUS - 2);
        }
    });
    m_drawing.polyline(points, m_stroke);
    // The markers come after the line so that they lie over it.
    m_series.style.marker.draw(m_drawing, points, m_stroke.colour);
}

void SeriesArtist::drawBars()
{
    // Going through rgb() drops the alpha, so thin bars are filled opaquely. Both brushes are made
    // once for the whole series.
    const QBrush flat(QColor(m_stroke.colour.rgb()));
    const QBrush shaded = Shading::createGradientBrush(m_stroke.colour);
    forEachSample([&](int idx, const XySample& sample) {
        const XyPlot::Bar bar = m_plot.barOf(m_index, sample);
        // With the base at 100 and the value at 130, the area starts at 100 and is filled from
        // 101. A standing bar has its value edge at the top and is not moved, nor is a bar without
        // height.
        const bool hangs = bar.valueEdge > bar.area.top(); // it then leaves the line that it hangs from uncovered
        m_drawing.fill(bar.area.translated(0, hangs), bar.area.width() < NARROWEST_SHADED_BAR ? flat : shaded);
        labelShape(idx, bar.area, m_stroke.colour);
    });
}

void SeriesArtist::drawBubbles()
{
    std::optional<QPointF> previous;
    forEachSample([&](int idx, const XySample& sample) {
        const QPointF centre = toPixel(m_plot.pointOf(m_series, sample));
        if (previous)
            m_drawing.line(*previous, centre, m_stroke);
        // Set before the radius is looked at, so the connecting line also runs through samples
        // that get no disc. The return below ends only this sample.
        previous = centre;
        const double radius = m_plot.getBubbleRadius(m_series, sample);
        if (radius <= 0)
            return;
        const QColor colour = m_details.getBubbleColorAt(m_index, idx).value_or(m_stroke.colour);
        m_drawing.disc(centre, radius, Shading::createRadialGradientBrush(colour));
        labelShape(idx, {centre - QPointF(radius, radius), centre + QPointF(radius, radius)}, colour);
    });
}

void SeriesArtist::labelShape(int idx, const QRectF& shape, const QColor& colour)
{
    const XyDetails::Labels labels = labelsAt(idx);
    const QPointF centre = shape.center();
    placeLabel(labels.top, centre.x(), shape.top() - m_fontSize - 4);
    // An inner text goes only into a shape taller than the font, while the top one is placed in
    // any case. Its colour is chosen to stand out from the fill.
    if (shape.height() > m_fontSize)
        placeLabel(labels.inner, centre.x(), centre.y() - m_fontSize / 2.0 - 3, Shading::getBlackOrWhiteOn(colour));
}

void SeriesArtist::placeLabel(const QString& text, double centre, double top, const QColor& colour)
{
    if (!text.isEmpty())
        m_drawing.text(text, {centre - m_drawing.font().width(text) / 2.0, top}, colour);
}

void drawBand(Drawing& drawing, const XyPlot& plot, const XyBand& band)
{
    if (!band.axis)
        return;
    const QLineF line = plot.lineOf(band);
    // A band shows only while its marked end lies in the grid. QRectF counts its edges as inside,
    // and rounding first keeps a band that misses an edge by a fraction of a pixel.
    if (!plot.layout().grid.contains(toPixel(line.p1())))
        return;
    drawing.line(line.p1(), line.p2(), band.style.stroke);
    band.style.marker.draw(drawing, {line.p1()}, band.style.stroke.colour);
}

} // namespace

void drawXyMarks(Drawing& drawing, const XyPlot& plot, XyDetails& details)
{
    for (int series = 0; series < std::ssize(plot.chart().series); ++series)
        SeriesArtist(drawing, plot, details, series).draw();
    for (const XyBand& band : plot.chart().bands)
        drawBand(drawing, plot, band);
}

} // namespace zun
