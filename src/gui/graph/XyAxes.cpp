/*
 * Draws the frame of an x-y graph from positions that the layout has already settled. drawXyAxes()
 * makes one AxesArtist and calls its steps in order, from the axes with their grid lines to the
 * zero lines, the outline and the titles, so that later parts cover earlier ones. The key axis is
 * left to drawBottomAxis(), while both value axes share drawYAxis(), which thins out ticks and
 * labels that would stand too close.
 */
#include "gui/graph/XyAxes.h"

#include "gui/graph/BottomAxis.h"
#include "gui/graph/GraphMetrics.h"
#include "gui/graph/Shading.h"

namespace zun {

namespace {

using namespace GraphMetrics;

// Distance from the grid's edge to a value label, which keeps the text clear of the longest ticks.
constexpr int LABEL_INSET = AXIS_MAJOR_MARKER_SIZE + MARGIN_ADJUST;

// Holds references into the drawing, layout and setting, so it must not outlive them. It is meant
// for a single pass: the grid colour is picked from the background once, on construction.
class AxesArtist {
public:
    AxesArtist(Drawing& drawing, const XyLayout& layout, const XySetting& setting)
        : m_drawing(drawing), m_layout(layout), m_setting(setting), m_options(setting.options), m_font(setting.font),
          m_grid(layout.grid), m_gridLine{Shading::getGridColor(drawing.background())}
    {}

    void drawXAxis();
    void drawYAxis(XyAxis which);
    void drawDividers();
    void drawTitles();

private:
    void drawUpright(double x, double from, double to, const Stroke& stroke)
    {
        m_drawing.line({x, from}, {x, to}, stroke);
    }
    void drawLevel(double y, double from, double to, const Stroke& stroke)
    {
        m_drawing.line({from, y}, {to, y}, stroke);
    }

    void placeValueLabel(XyAxis which, int tick);
    void drawValueTick(XyAxis which, double y, int from, int to, const Stroke& stroke);

    Drawing& m_drawing;
    const XyLayout& m_layout;
    const XySetting& m_setting;
    const XyOptions& m_options;
    const GraphFont& m_font;
    const QRectF& m_grid;
    Stroke m_gridLine;
};

void AxesArtist::drawXAxis()
{
    // The formatter takes an axis and a value but the bottom axis passes just a value, so the axis
    // is bound to Key here. std::ref() avoids a copy of the formatter. Upright labels also bring
    // in the minor steps.
    drawBottomAxis(m_drawing, {.grid = m_grid,
                               .axis = m_layout.xAxis,
                               .formatValue = std::bind_front(std::ref(m_setting.formatValue), XyAxis::Key),
                               .labelLines = m_layout.xLabelLines,
                               .turnsLabels = m_options.xLabelsVertical,
                               .showGrid = m_options.showGrid,
                               .showMinorSteps = m_options.xLabelsVertical});
}

void AxesArtist::drawYAxis(XyAxis which)
{
    const GraphAxis& axis = m_layout.axis(which);
    const bool crowded = axis.stepLength() < MIN_STEP_LEN && axis.nSteps() >= 2;
    const bool hasMinorTicks = m_options.showMinorSteps && !crowded && axis.subStepLength() >= MIN_MINOR_STEP_SIZE;
    const int minorStart = which == XyAxis::East ? 1 : 0;
    int lastDrawn = 0;
    int lastLabelled = 0;
    for (int tick = 0; tick <= axis.lastTick(); ++tick) {
        // Measured from the last tick drawn, not the last one visited. If the minimum were 15 and
        // a step 6 pixels long, ticks 0, 3 and 6 would be drawn, 18 pixels apart. Tick 0 is never
        // skipped.
        if (tick > 0 && (tick - lastDrawn) * axis.stepLength() < MIN_STEP_LEN)
            continue;
        lastDrawn = tick;
        const double y = m_layout.tickPosition(which, tick);
        // The west axis alone draws grid lines, so an east axis with other steps doesn't lay a
        // second set across the plot.
        if (m_options.showGrid && which == XyAxis::West)
            drawLevel(y, m_grid.left(), m_grid.right(), m_gridLine);
        // Labels need more room than ticks, so they keep a count of their own. At font size 12 and
        // steps of 15 pixels, tick 1 goes without, as 15 is not more than 12 + 3, and tick 2 at 30
        // is labelled.
        if (tick == 0 || (tick - lastLabelled) * axis.stepLength() > m_font.size() + 3) {
            lastLabelled = tick;
            placeValueLabel(which, tick);
        }
        drawValueTick(which, y, 1, AXIS_MAJOR_MARKER_SIZE, majorTick(lastLabelled == tick));
        // Starts at 1 because sub-step 0 is the major tick itself, and stops before the last tick,
        // which has no step after it.
        for (int subStep = 1; hasMinorTicks && tick < axis.lastTick() && subStep < axis.nSubSteps(); ++subStep)
            drawValueTick(which, m_layout.tickPosition(which, tick, subStep), minorStart,
                          minorStart + AXIS_MINOR_MARKER_SIZE, MINOR_TICK);
    }
}

// The ends are distances outwards from the axis.
void AxesArtist::drawValueTick(XyAxis which, double y, int from, int to, const Stroke& stroke)
{
    // With a grid from 40 to 300, distances 1 and 5 give 301 to 305 on the east and 39 to 35 on
    // the west.
    if (which == XyAxis::East)
        drawLevel(y, m_grid.right() + from, m_grid.right() + to, stroke);
    else
        drawLevel(y, m_grid.left() - from, m_grid.left() - to, stroke);
}

// Centred on its tick, except that the topmost gives way to the axis' title.
void AxesArtist::placeValueLabel(XyAxis which, int tick)
{
    const bool east = which == XyAxis::East;
    // An empty title counts as none, so it doesn't push the label down.
    const bool titled = !(east ? m_options.yEastTitle : m_options.yTitle).value_or(QString()).isEmpty();
    const int centred = toPixel(m_layout.tickPosition(which, tick)) - m_font.height() / 2;
    // For a font of size 12 and height 16, a tick at 10 centres its label at 2. Under a title it
    // starts at 10 instead.
    const QRect box(east ? toPixel(m_grid.right()) + LABEL_INSET : 2,
                    titled ? std::max(centred, m_font.size() - 2) : centred,
                    (east ? m_layout.room.eastAxisMargin : m_layout.room.leftMargin) - LABEL_INSET, m_font.height());
    m_drawing.add({m_setting.formatValue(which, m_layout.axis(which).tickValue(tick)), box, m_font, Qt::black,
                   (east ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter});
}

void AxesArtist::drawDividers()
{
    if (const std::optional<double> x = m_layout.zeroLine(XyAxis::Key))
        drawUpright(*x, m_grid.top(), m_grid.bottom(), {});
    for (const XyAxis which : {XyAxis::West, XyAxis::East}) {
        if (const std::optional<double> y = m_layout.zeroLine(which))
            drawLevel(*y, m_grid.left(), m_grid.right(), {});
    }
}

void AxesArtist::drawTitles()
{
    const auto atTop = [this](const QString& title, int left) {
        // The box is exactly as large as the text, so the left edge alone places it.
        m_drawing.add(
            {title, {QPoint(left, 0), m_font.measure(title)}, m_font, Qt::black, Qt::AlignLeft | Qt::AlignTop});
    };
    if (const auto& title = m_options.xTitle)
        m_drawing.text(*title, QPointF(m_grid.right() - m_font.width(*title), m_layout.yTitleBase - m_font.size()));
    if (const auto& title = m_options.yTitle)
        atTop(*title, 2);
    if (const auto& title = m_options.yEastTitle)
        atTop(*title, toPixel(m_grid.right()) + m_layout.room.eastAxisMargin - m_font.width(*title));
}

} // namespace

void drawXyAxes(Drawing& drawing, const XyLayout& layout, const XySetting& setting)
{
    AxesArtist artist(drawing, layout, setting);
    artist.drawXAxis();
    artist.drawYAxis(XyAxis::West);
    // drawYAxis() reads the axis from the layout, so the east one is drawn only if the layout has
    // it.
    if (layout.yEastAxis)
        artist.drawYAxis(XyAxis::East);
    artist.drawDividers();
    drawing.outline(layout.grid, {});
    artist.drawTitles();
}

} // namespace zun
