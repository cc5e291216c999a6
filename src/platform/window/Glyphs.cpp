/*
 * Draws small marks and rounded boxes. A mark is a list of strokes in a square from -1 to 1, which
 * drawGlyph scales, moves to the middle of an area and draws as open lines. Both drawing functions
 * hold a SmoothPainting, which restores the painter when it goes out of scope, so pen and brush do
 * not leak to the caller.
 */
#include "platform/window/Glyphs.h"

#include <QPainter>

namespace zun {

namespace {

// For marks that are drawn twelve pixels across.
QList<QPolygonF> inSixths(QList<QPolygonF> strokes)
{
    // Turns -6 to 6 into -1 to 1. At size 12 drawGlyph multiplies by 6 again, so one unit is one
    // pixel.
    for (QPolygonF& stroke : strokes)
        stroke = QTransform::fromScale(1 / 6.0, 1 / 6.0).map(stroke);
    return strokes;
}

QPolygonF circle(qreal radius)
{
    QPolygonF points;
    // 360 is included so that the last point meets the first and closes the line.
    for (int degrees = 0; degrees <= 360; degrees += 15)
        points += QLineF::fromPolar(radius, degrees).p2();
    return points;
}

// The strokes of a mark, in a square from -1 to 1.
QList<QPolygonF> strokesOf(Glyph glyph)
{
    using Stroke = QList<QPointF>;
    switch (glyph) {
    // The y axis points down, so the tip lies at -0.5.
    case Glyph::ArrowUp: return {Stroke{{-1, 0.5}, {0, -0.5}, {1, 0.5}}};
    case Glyph::ArrowDown: return {Stroke{{-1, -0.5}, {0, 0.5}, {1, -0.5}}};
    case Glyph::ArrowLeft: return {Stroke{{0.5, -1}, {-0.5, 0}, {0.5, 1}}};
    case Glyph::ArrowRight: return {Stroke{{-0.5, -1}, {0.5, 0}, {-0.5, 1}}};
    case Glyph::Tick: return {Stroke{{-1, 0.05}, {-0.3, 0.7}, {1, -0.7}}};
    case Glyph::Cross: return {Stroke{{-1, -1}, {1, 1}}, Stroke{{-1, 1}, {1, -1}}};
    case Glyph::Dash: return {Stroke{{-1, 0}, {1, 0}}};
    case Glyph::Plus: return {Stroke{{-1, 0}, {1, 0}}, Stroke{{0, -1}, {0, 1}}};
    case Glyph::Square: return {QRectF(-1, -1, 2, 2)};
    case Glyph::TwoSquares: return {QRectF(-1, -0.5, 1.5, 1.5), Stroke{{-0.5, -1}, {1, -1}, {1, 0.5}}};
    case Glyph::Pencil: return {Stroke{{-1, 1}, {-0.85, 0.3}, {0.45, -1}, {1, -0.45}, {-0.3, 0.85}, {-1, 1}}};
    case Glyph::Calculator:
        return inSixths({QRectF(-5, -6, 10, 12), Stroke{{-5, -2}, {5, -2}}, Stroke{{-2, 1}, {-1, 1}},
                         Stroke{{1, 1}, {2, 1}}, Stroke{{-2, 3}, {-1, 3}}, Stroke{{1, 3}, {2, 3}}});
    case Glyph::Calendar:
        return inSixths({QRectF(-6, -4, 12, 10), Stroke{{-6, -1}, {6, -1}}, Stroke{{-3, -6}, {-3, -3}},
                         Stroke{{3, -6}, {3, -3}}, QRectF(2, 2, 1, 1)});
    case Glyph::Clock: return inSixths({circle(6), Stroke{{0, -3}, {0, 0}, {3, 0}}});
    }
    return {};
}

// Level strokes must fill whole pixels to look sharp; slanted ones need more weight to look as dark.
qreal weightOf(Glyph glyph)
{
    switch (glyph) {
    case Glyph::Calculator:
    case Glyph::Calendar:
    case Glyph::Clock:
    case Glyph::Dash:
    case Glyph::Plus:
    case Glyph::Square:
    case Glyph::TwoSquares: return 1;
    case Glyph::Tick: return 1.8;
    default: return 1.3;
    }
}

} // namespace

void drawGlyph(QPainter& painter, Glyph glyph, const QRectF& area, qreal size, const QColor& colour)
{
    const SmoothPainting smooth(painter);
    const qreal weight = weightOf(glyph);
    const QPointF centre = weight == 1 ? area.center().toPoint() - QPointF(0.5, 0.5) : area.center();
    // The points are scaled and not the painter, so the pen keeps its weight.
    const QTransform place = QTransform::fromTranslate(centre.x(), centre.y()).scale(size / 2, size / 2);
    painter.setPen(QPen(colour, weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPolygonF& stroke : strokesOf(glyph))
        painter.drawPolyline(place.map(stroke));
}

void drawBox(QPainter& painter, const QRectF& area, qreal radius, const QColor& fill, const QColor& outline,
             qreal outlineWidth)
{
    const SmoothPainting smooth(painter);
    const bool outlined = outline.alpha() > 0;
    // Half the pen lies outside its path, so the inset keeps the outline within the area. A radius
    // of 0 turns negative, which Qt draws with square corners.
    const qreal inset = outlined ? outlineWidth / 2 : 0;
    painter.setPen(outlined ? QPen(outline, outlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin) : Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(area.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
}

SmoothPainting::SmoothPainting(QPainter& painter) : m_painter(painter)
{
    // Paired with the restore in the destructor, so the object must be a named local; a temporary
    // would restore at once.
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
}

SmoothPainting::~SmoothPainting()
{
    m_painter.restore();
}

} // namespace zun
