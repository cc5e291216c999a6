/*
 * Records a picture as shapes and labels in pixels and replays it on demand. Coordinates are
 * checked, and shifted to sharp positions where needed, when a shape is added rather than when it
 * is painted. paint() changes nothing in the drawing, so it can be repeated for any area: the
 * background first, then the shapes in the order in which they were added, then the labels on top.
 */
#include "gui/graph/Drawing.h"

#include "gui/graph/GraphMetrics.h"
#include "platform/window/Glyphs.h"

#include <QPainter>

namespace zun {

namespace {

using GraphMetrics::FARTHEST;

constexpr int WIDEST_STROKE = 64;

// Stroking a long line at once costs the square of its pieces, so it is drawn in runs.
constexpr qsizetype PIECES_IN_RUN = 64;

bool isNear(const QPointF& point)
{
    // A NaN coordinate fails its comparison and so counts as far.
    return std::abs(point.x()) <= FARTHEST && std::abs(point.y()) <= FARTHEST;
}

bool isNear(const QRectF& area)
{
    return isNear(area.topLeft()) && isNear(area.bottomRight());
}

double lengthOf(const QPolygonF& points, qsizetype first, qsizetype last)
{
    double length = 0;
    for (qsizetype i = first; i < last; ++i)
        length += QLineF(points[i], points[i + 1]).length();
    return length;
}

// Wide lines are slow to stroke. Of the points in a row that share half a pixel's column, only the first, the last and
// the two extremes make a difference to one.
QPolygonF thinnedOut(const QPolygonF& points)
{
    const auto columnOf = [](const QPointF& point) { return std::floor(2 * point.x()); };
    QPolygonF kept;
    for (auto first = points.begin(); first != points.end();) {
        const auto end = std::find_if(first, points.end(),
                                      [&](const QPointF& point) { return columnOf(point) != columnOf(*first); });
        const auto [top, bottom] = std::ranges::minmax_element(first, end, {}, &QPointF::y);
        // The iterators are compared, not the heights, so the two extremes stay in the order of
        // the line: heights 5, 6, 9, 7, 1, 4 in one column leave 5, 9, 1, 4.
        for (const auto point : {first, std::min(top, bottom), std::max(top, bottom), end - 1}) {
            if (kept.isEmpty() || kept.last() != *point)
                kept += *point;
        }
        first = end;
    }
    return kept;
}

int widthOf(const Stroke& stroke)
{
    return std::clamp(stroke.width, 0, WIDEST_STROKE);
}

QPen penOf(const Stroke& stroke)
{
    const int width = widthOf(stroke);
    if (width == 0)
        return Qt::NoPen;
    QPen pen(stroke.colour, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    // Qt counts dashes in pen widths: a dash of 6 at a width of 2 is given as 3.
    if (stroke.dash > 0)
        pen.setDashPattern(QList<qreal>(2, qreal(toPixel(stroke.dash)) / width));
    return pen;
}

// A line of odd width covers whole pixels only when it runs through their middles.
QPointF sharpening(const Stroke& stroke)
{
    // At width 1 a line along x = 10 would cover 9.5 to 10.5; the shift makes that 10 to 11.
    return widthOf(stroke) % 2 == 1 ? QPointF(0.5, 0.5) : QPointF();
}

} // namespace

void Label::paint(QPainter& painter) const
{
    const QTransform upright = painter.transform();
    painter.translate(box.topLeft());
    if (turned)
        painter.rotate(90);
    painter.setFont(font.font());
    painter.setPen(colour);
    painter.drawText(QRect(GraphFont::SIDE_AIR, 0, box.width() - 2 * GraphFont::SIDE_AIR, box.height()),
                     int(alignment) | Qt::TextSingleLine | Qt::TextDontClip, text);
    painter.setTransform(upright);
}

void Drawing::fill(const QRectF& area, const QBrush& brush)
{
    if (isNear(area) && !area.isEmpty())
        m_shapes.emplace_back(Box{area, brush});
}

void Drawing::outline(const QRectF& area, const Stroke& stroke)
{
    const QRectF outer = area.translated(sharpening(stroke)) + QMarginsF(1, 1, 1, 1) * (stroke.width / 2.0);
    const double width = stroke.width;
    fill({outer.left(), outer.top(), outer.width(), width}, stroke.colour);
    fill({outer.left(), outer.bottom() - width, outer.width(), width}, stroke.colour);
    fill({outer.left(), outer.top(), width, outer.height()}, stroke.colour);
    fill({outer.right() - width, outer.top(), width, outer.height()}, stroke.colour);
}

// An upright or level line is a box, whose ends are as sharp as its sides.
void Drawing::line(const QPointF& from, const QPointF& to, const Stroke& stroke)
{
    const QPointF first = toPixel(from);
    const QPointF last = toPixel(to);
    const QRectF span = QRectF(first, last).normalized();
    // Both end pixels belong to the line, hence the + 1 below: from y = 5 to 9 the box is 5 high.
    // Halving the width as an integer keeps the box on whole pixels: width 3 at x = 10 covers 9 to
    // 12.
    const int width = widthOf(stroke);
    if (stroke.dash <= 0 && span.width() == 0)
        fill({span.x() - width / 2, span.y(), double(width), span.height() + 1}, stroke.colour);
    else if (stroke.dash <= 0 && span.height() == 0)
        fill({span.x(), span.y() - width / 2, span.width() + 1, double(width)}, stroke.colour);
    else
        polyline({first, last}, stroke);
}

void Drawing::polyline(QPolygonF points, const Stroke& stroke)
{
    if (stroke.width <= 0 || points.size() < 2)
        return;
    const QPointF shift = sharpening(stroke);
    for (QPointF& point : points)
        point = (isNear(point) ? point : QPointF(toPixel(point))) + shift;
    m_shapes.emplace_back(Lines{stroke.width > 1 ? thinnedOut(points) : std::move(points), stroke});
}

void Drawing::figure(const QPainterPath& path, const QBrush& brush, const Stroke& stroke, QPolygonF places)
{
    // The path is drawn once at each place, with its origin there, so one path can serve many
    // points. Far places are left out one by one, but a far path drops the whole figure.
    places.removeIf([](const QPointF& place) { return !isNear(place); });
    places.translate(sharpening(stroke));
    if (!path.isEmpty() && isNear(path.controlPointRect()))
        m_shapes.emplace_back(Figure{path, brush, stroke, std::move(places)});
}

void Drawing::disc(const QPointF& centre, double radius, const QBrush& brush, const Stroke& stroke)
{
    // Written as a negation so that a NaN radius is refused too.
    if (!(radius > 0 && radius <= FARTHEST))
        return;
    QPainterPath circle;
    circle.addEllipse(QPointF(), radius, radius);
    figure(circle, brush, stroke, {centre});
}

void Drawing::add(Label label)
{
    if (!label.text.isEmpty())
        m_labels.push_back(std::move(label));
}

void Drawing::text(const QString& text, const QPointF& topLeft, const QColor& colour)
{
    add({text, {toPixel(topLeft), m_font.measure(text)}, m_font, colour});
}

std::optional<Label> Drawing::titleLine(const std::optional<Hint>& hint) const
{
    if (!m_title)
        return std::nullopt;
    const Hint shown = hint.value_or(Hint{m_title->text});
    const GraphFont font = hint ? m_font : m_font.bold();
    const QSize size = font.measure(shown.text);
    const int centred = toPixel(m_title->area.center().x() - size.width() / 2.0);
    // The left edge has the last word, so a title wider than the drawing starts at 0 and loses its
    // end. One that is 80 wide and would start at 140 in a drawing of 200 moves to 120.
    const int left = std::max(0, std::min(centred, m_size.width() - size.width()));
    return Label{shown.text, {QPoint(left, 0), size}, font, shown.colour};
}

void Drawing::paint(QPainter& painter, const QRect& area) const
{
    const SmoothPainting smooth(painter);
    painter.fillRect(area, m_background);
    for (const auto& shape : m_shapes)
        std::visit([&](const auto& kind) { kind.paint(painter, area); }, shape);
    for (const Label& label : m_labels) {
        // The box of a turned label is kept unturned and does not tell where the text ends up, so
        // such a label is painted whatever the area. The others get a margin because their text is
        // not clipped to the box.
        if (label.turned || area.intersects(label.box + QMargins(1, 1, 1, 1) * label.font.size()))
            label.paint(painter);
    }
}

// Not smoothed, so that it is sharp at any density of the screen.
void Drawing::Box::paint(QPainter& painter, const QRect& shown) const
{
    // Lines and figures turn this on, so each box has to turn it off again.
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (area.intersects(shown))
        painter.fillRect(area, brush);
}

void Drawing::Lines::paint(QPainter& painter, const QRect&) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen = penOf(stroke);
    // Neighbouring runs share a point, so the line has no gaps: 100 points are drawn as 0 to 64
    // and 64 to 99.
    for (qsizetype first = 0; first + 1 < points.size(); first += PIECES_IN_RUN) {
        const qsizetype last = std::min(first + PIECES_IN_RUN, points.size() - 1);
        painter.setPen(pen);
        painter.drawPolyline(&points[first], int(last - first + 1));
        // Each call would start the dashes anew, so the offset carries their phase on, again in
        // pen widths: a run 100 long with dashes of 4 at width 2 ends 4 into the period of 8, an
        // offset of 2.
        if (stroke.dash > 0)
            pen.setDashOffset(
                std::fmod(pen.dashOffset() * pen.width() + lengthOf(points, first, last), 2.0 * stroke.dash)
                / pen.width());
    }
}

void Drawing::Figure::paint(QPainter& painter, const QRect& shown) const
{
    // The control points enclose the path but not its stroke, hence the margin.
    const QRectF bounds = path.controlPointRect() + QMarginsF(1, 1, 1, 1) * (widthOf(stroke) + 1);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(penOf(stroke));
    painter.setBrush(brush);
    for (const QPointF& place : places) {
        if (bounds.translated(place).intersects(shown))
            painter.drawPath(path.translated(place));
    }
}

} // namespace zun
