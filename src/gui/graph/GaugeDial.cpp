/*
 * Fits a half-round dial into the panel once, in the constructor, then turns values into angles
 * and records the dial's parts in a Drawing. All lengths follow from the fitted rectangle: the
 * band's thickness and the margin are fractions of it, and needle, ticks and frame are sized in
 * margins. The angle that angleOf() gives for a value is what the division and mark methods
 * expect, while the needle and the target take the value itself.
 */
#include "gui/graph/GaugeDial.h"

#include "gui/graph/GraphMetrics.h"
#include "gui/graph/Shading.h"

namespace zun {

namespace {

constexpr QColor NEEDLE_COLOR{0xff, 0x64, 0x00};
constexpr double MARGIN_RATIO = 0.1;
constexpr int SMALLEST_LABELLED_MARGIN = 6;
constexpr int SMALLEST_LABEL_SIZE = 9;
constexpr int PIVOT_LIFT = 2; // the needle turns a little above the centre

// Twice as wide as high, in the middle of the room.
QRect calcLimits(const QSize& room)
{
    QRect limits({0, 0}, room);
    // A room of 300 by 100 gives 200 by 100 at x = 50, and one of 200 by 200 gives 200 by 100 at y
    // = 50.
    if (const int spareWidth = room.width() - 2 * room.height(); spareWidth > 0) {
        limits = {spareWidth / 2, 0, room.width() - spareWidth, room.height()};
    } else {
        const int spareHeight = toPixel(room.height() - room.width() / 2.0);
        limits = {0, spareHeight / 2, room.width(), room.height() - spareHeight};
    }
    // A room of 4 pixels or less ends up empty here, which drawNeedle() and drawTarget() check
    // for.
    return limits.adjusted(2, 2, -2, -2);
}

// With a font of 12 pixels, a margin of 14 keeps it, 12 shrinks it to 10, 6 gives the smallest
// size of 9, and 5 gives no labels.
std::optional<GraphFont> labelFontFor(const GraphFont& font, int margin)
{
    if (margin >= font.size() + 2)
        return font;
    if (margin >= SMALLEST_LABELLED_MARGIN)
        return font.resized(std::max(margin - 2, SMALLEST_LABEL_SIZE));
    return std::nullopt;
}

} // namespace

// The members depend on each other in their order of declaration: limits, thickness and margin,
// band, label font. A panel of 300 by 100 without a title has limits of 196 by 96 at (52, 2), a
// thickness and a margin of 9, and a band of radius 80 about (150, 90).
GaugeDial::GaugeDial(const QSize& size, const GraphFont& font, bool hasTitle, double min, double max)
    : m_min(min), m_max(max),
      m_limits(calcLimits((size - QSize(0, hasTitle ? 2 * font.size() : 0)).expandedTo({0, 0}))),
      m_thickness(toPixel(m_limits.height() * MARGIN_RATIO)),
      m_margin(toPixel(m_limits.width() * MARGIN_RATIO / 2)), m_band{QPoint(m_limits.x() + m_limits.width() / 2,
                                                                            m_limits.y() + m_limits.height()
                                                                                - m_thickness + 1),
                                                                     m_limits.width() / 2.0 - 2 * m_thickness},
      m_labelFont(labelFontFor(font, m_margin))
{}

double GaugeDial::angleOf(double value) const
{
    // On a scale from 0 to 200, the value 50 turns by 45 degrees and lies at 135. A value off the
    // scale gives an angle outside 0 to 180, possibly an infinite one.
    const double turn = (value - m_min) / (m_max - m_min) * 180;
    return m_min == m_max || std::isnan(turn) ? 180 : 180 - turn;
}

void GaugeDial::drawDivision(Drawing& drawing, double fromAngle, double toAngle, const QColor& colour) const
{
    const ArcData division{centre(), m_band.radius, fromAngle, toAngle - fromAngle};
    if (m_thickness > 0)
        drawing.figure(division.outline(m_band.radius - m_thickness), colour, NO_STROKE);
}

// One closed line: over the top, round the right corner, along the base with the cup for the hub, round the left.
void GaugeDial::drawFrame(Drawing& drawing) const
{
    if (m_margin <= 0)
        return;
    const double radius = m_limits.width() / 2.0 - m_margin;
    const int base = toPixel(m_limits.y() + m_limits.width() / 2.0 - m_margin / 2.0);
    // The corner may not reach above the dial's centre, where the top arc ends.
    const double corner = std::clamp(base - centre().y(), 0.0, m_margin / 2.0);
    const double cupRadius = 1.5 * m_margin;
    // The cup's centre is raised by its radius times the sine of 45 degrees, so that its ends, at
    // 315 and 225 degrees, lie on the base line.
    const ArcData pieces[] = {{centre(), radius, 180, -180},
                              {{centre().x() + radius - corner, base - corner}, corner, 0, -90},
                              {{centre().x(), base - cupRadius * M_SQRT1_2}, cupRadius, 315, -90},
                              {{centre().x() - radius + corner, base - corner}, corner, 270, -90}};
    QPainterPath frame;
    for (const ArcData& piece : pieces)
        piece.continuePath(frame);
    frame.closeSubpath();
    drawing.figure(frame, Qt::NoBrush, {Qt::black, 2});
}

void GaugeDial::drawNeedle(Drawing& drawing, double value) const
{
    if (m_limits.isEmpty())
        return;
    const double angle = clampedAngleOf(value);
    const QPointF lift(0, PIVOT_LIFT);
    const QPointF tip = m_band.pointAt(angle, m_band.radius - m_margin) + lift;
    const QPointF pivot = centre() - lift;
    // Half the needle's width at the pivot, at a right angle to it. If that is under a pixel both
    // ways, a triangle would be too thin, so a line is drawn.
    if (const QPointF across = m_band.pointAt(angle + 90, m_margin / 3.0) - centre(); toPixel(across).isNull()) {
        drawing.line(tip, pivot, {NEEDLE_COLOR});
    } else {
        QPainterPath needle;
        needle.addPolygon({{tip, pivot + across, pivot - across}});
        drawing.figure(needle, NEEDLE_COLOR, NO_STROKE);
    }
    // The hub is wider than the needle's foot, a half against a third of the margin to each side,
    // and so hides it.
    drawing.disc(pivot, m_margin / 2.0, Qt::black);
}

void GaugeDial::drawMark(Drawing& drawing, double angle, const QString& title, const QColor& ink) const
{
    const QSize size = drawing.font().measure(title);
    const QPointF point = m_band.pointAt(angle, m_band.radius - 9 * m_margin / 4.0);
    const QRect box(toPixel(point - QPointF(size.width() / 2.0, drawing.font().size())), size);
    // value() throws when there is no label font, so check labelFont() before calling. The box is
    // measured in the drawing's font, and a smaller label is centred in it.
    drawing.add({title, box, m_labelFont.value(), ink, Qt::AlignCenter});
    drawTick(drawing, angle, 11 * m_margin / 8.0, Shading::GRAY);
}

void GaugeDial::drawTarget(Drawing& drawing, double value) const
{
    // The angle is not clamped as the needle's is, so an infinite one must be dropped here.
    if (const double angle = angleOf(value); std::isfinite(angle) && !m_limits.isEmpty())
        drawTick(drawing, angle, m_margin - 2, Qt::white);
}

// Inwards from the band's rim. On whole pixels so short a line would not point at the centre.
void GaugeDial::drawTick(Drawing& drawing, double angle, double depth, const QColor& colour) const
{
    drawing.polyline({m_band.pointAt(angle, m_band.radius - 1), m_band.pointAt(angle, m_band.radius - depth)},
                     {colour});
}

void GaugeDial::drawTitle(Drawing& drawing, const QString& title, const QColor& ink) const
{
    const GraphFont font = drawing.font().resized(qRound(1.2 * drawing.font().size())).bold();
    const QSize size = font.measure(title);
    // With a font of 12 pixels the title has 14 and a box 20 high. If the dial fills the height,
    // the box starts 3 pixels into the 24 that the constructor kept free, and ends 1 before the
    // edge.
    const QPoint topLeft(m_limits.x() + (m_limits.width() - size.width()) / 2,
                         m_limits.y() + m_limits.height() + font.half() - 2);
    drawing.add({title, {topLeft, size}, font, ink});
}

} // namespace zun
