/*
 * Turns a list of values into wedges, finds the wedge under a point and draws wedges with their
 * texts. The constructor does all of the layout: gridFor() takes the margins, title and legend off
 * the size, the circle is fitted into what is left, and the arcs are cut from it. Each arc keeps
 * the index of its value, so hit testing, drawing and highlighting all speak of the same number.
 */
#include "gui/graph/PieChart.h"

#include "gui/graph/GraphMetrics.h"
#include "gui/graph/Shading.h"

#include <QtMath>

#include <numeric>

namespace zun {

namespace {

constexpr int PIE_MARGIN = 5;
constexpr int HIGHLIGHT_WIDTH = 4;

QRectF gridFor(const PieSetting& setting, size_t count)
{
    // At 300 by 200 with a title of size 12 and an East legend, the top is 5 + 12 = 17, the height
    // 200 - 17 - 5 = 178 and the width 290 - 100 = 190.
    const GraphFont& font = setting.font;
    const int top = PIE_MARGIN + (setting.hasTitle ? font.size() : 0);
    double width = setting.size.width() - 2 * PIE_MARGIN;
    double height = setting.size.height() - top - PIE_MARGIN;
    if (setting.legendLay != LegendLay::East)
        height -= GraphMetrics::MARGIN_ADJUST
                  + (setting.showLegend ? Legend::southHeight(setting.legendLay, count, font) : 0);
    else if (setting.showLegend)
        width = toPixel(width - setting.size.width() / 3.0);
    return {PIE_MARGIN, double(top), width, height};
}

bool holdsText(const ArcData& wedge, const QRectF& box)
{
    // The air around the glyphs may cross the wedge's edge, so it is taken off before the corners
    // are tested.
    const QRectF ink =
        box - QMarginsF(GraphFont::SIDE_AIR, GraphFont::TOP_AIR, GraphFont::SIDE_AIR, GraphFont::TOP_AIR);
    return std::ranges::all_of(std::array{ink.topLeft(), ink.topRight(), ink.bottomLeft(), ink.bottomRight()},
                               [&](const QPointF& corner) { return wedge.contains(corner); });
}

// A text hangs below its point. Its colour suits only its own wedge, so where it would leave that, it moves up
// onto the point, and in from the rim.
QPointF textPosition(const ArcData& wedge, const GraphFont& font, int width)
{
    // On the wedge's middle angle, two thirds of the way out: 60 from the centre for a radius of
    // 90.
    const QPointF point = wedge.pointAt(wedge.startAngle + wedge.extentAngle / 2, wedge.radius / 1.5);
    const QRectF below(point + QPointF(-width / 2.0, font.size() / 2.0), QSizeF(width, font.height()));
    if (holdsText(wedge, below))
        return below.topLeft();
    // The half chord is how far the circle reaches sideways at the text's outer edge. With a
    // radius of 100, a rise of 60 and a width of 50 it is 80, so the text's middle may lie up to
    // 55 from the centre. Both max() calls stop at 0, which keeps the root real and the bounds of
    // clamp() in order.
    const double rise = std::abs(point.y() - wedge.centre.y()) + font.half();
    const double halfChord = std::sqrt(std::max(wedge.radius * wedge.radius - rise * rise, 0.0));
    const double leeway = std::max(halfChord - width / 2.0, 0.0);
    const double x = std::clamp(point.x(), wedge.centre.x() - leeway, wedge.centre.x() + leeway);
    return {x - width / 2.0, point.y() - font.height() / 2.0};
}

} // namespace

// The legend origin and the circle are worked out from m_grid, so m_grid must stay declared before
// them. The max() keeps a legend below the pie from rising above the grid's top when the height
// comes out negative.
PieChart::PieChart(const std::vector<double>& values, const PieSetting& setting)
    : m_grid(gridFor(setting, values.size())),
      m_legendOrigin(setting.legendLay == LegendLay::East
                         ? m_grid.topRight()
                         : QPointF(m_grid.left(), std::max(m_grid.top(), m_grid.bottom() + setting.font.half() / 2))),
      m_circle{m_grid.center(), std::min(m_grid.width(), m_grid.height()) / 2}
{
    const double total = std::accumulate(values.begin(), values.end(), 0.0);
    // Written as a negation so that a NaN total is turned away too.
    if (!(total > 0))
        return;
    double angle = 90;
    for (const double value : values) {
        // A negative extent runs clockwise. Values 1, 1 and 2 give -90, -90 and -180 degrees. A
        // value of 0 still gets an arc, or the later indices would shift.
        m_arcs.push_back({m_circle.centre, m_circle.radius, angle, -(value / total) * 360});
        angle = m_arcs.back().endAngle();
    }
}

std::optional<int> PieChart::ptHitsPie(const QPointF& point) const
{
    const auto hit = std::ranges::find_if(
        m_arcs, [&](const ArcData& wedge) { return wedge.extentAngle < 0 && wedge.contains(point); });
    return hit == m_arcs.end() ? std::nullopt : std::optional(int(hit - m_arcs.begin()));
}

void PieChart::drawWedge(Drawing& drawing, int idx, const QColor& colour, const QString& text) const
{
    const ArcData& wedge = m_arcs.at(idx);
    drawing.figure(wedge.outline(), colour, NO_STROKE);
    // The text must be narrower than the arc as well as the radius: at radius 60 and 45 degrees
    // the arc is about 47 long, so a text of 50 is left out.
    const double arcLength = qDegreesToRadians(-wedge.extentAngle) * wedge.radius;
    if (const int width = drawing.font().width(text); width < wedge.radius && width < arcLength)
        drawing.text(text, textPosition(wedge, drawing.font(), width), Shading::getBlackOrWhiteOn(colour));
}

void PieChart::drawOutlines(Drawing& drawing, int highlighted) const
{
    if (highlighted >= 0 && highlighted < std::ssize(m_arcs))
        drawing.figure(m_arcs[highlighted].outline(), Qt::NoBrush, {Qt::black, HIGHLIGHT_WIDTH});
    // A thin line is moved to the middles of its pixels, and the wedges are not.
    drawing.disc(m_circle.centre - QPointF(0.5, 0.5), m_circle.radius, Qt::NoBrush, {});
}

} // namespace zun
