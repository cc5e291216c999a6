/*
 * Holds a marker's options and state, and works out its shape relative to a point that the caller
 * passes in. Changes made through the setters end in changed(), which lets a view repaint. The
 * size of the pin comes from its label, and both the painting and the bounds are built on that one
 * rectangle, so that what is drawn and what can be hit agree. A circle is painted apart from the
 * pin and is cut down to the visible area when it is large.
 */
#include "platform/map/Marker.h"

#include "platform/map/InfoWindow.h"
#include "platform/window/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace zun::map {
namespace {

constexpr double STD_DISTANCE = 111194.92664455873; // metres in one degree of arc
constexpr double HEAD_SIZE = 22;
constexpr double TIP_LENGTH = 9;

MarkerOptions& defaultOptions()
{
    static auto* options = new MarkerOptions; // its font must not outlive the application in a destructor
    return *options;
}

// Centring wins over the end. For an extent of 32 the results are -16 centred, -32 at the end and
// 0 otherwise.
double alignedOffset(double extent, bool centred, bool atEnd)
{
    return centred ? -extent / 2 : atEnd ? -extent : 0;
}

// A circle can be millions of pixels wide. The part of a large one that shows is as good as a polygon of its arc.
QPainterPath circleWithin(QPointF centre, double radius, const QRectF& area)
{
    // The diagonal of the area. No point of the area is further than half of this from its middle,
    // so the tests below leave room to spare.
    const double reach = std::hypot(area.width(), area.height());
    QPainterPath path;
    if (radius < 4 * reach) {
        path.addEllipse(centre, radius, radius);
        return path;
    }
    const QLineF toArea(centre, area.center());
    // Here the area lies wholly inside the circle. The rectangle is a little larger than the area,
    // so its outline falls out of sight.
    if (toArea.length() < radius - reach) {
        path.addRect(area.adjusted(-4, -4, 4, 4));
    } else if (toArea.length() < radius + reach) {
        // Points along the arc nearest to the area, one sixteenth of reach apart and up to one
        // reach to each side. Two more points, 2 * reach nearer to the centre, close the shape out
        // of sight. A circle that misses the area leaves the path empty.
        const auto at = [&](double step, double distance) {
            const double angle = std::atan2(toArea.dy(), toArea.dx()) + step / 16 * reach / radius;
            return centre + distance * QPointF(std::cos(angle), std::sin(angle));
        };
        path.moveTo(at(-16, radius - 2 * reach));
        for (int step = -16; step <= 16; ++step)
            path.lineTo(at(step, radius));
        path.lineTo(at(16, radius - 2 * reach));
        path.closeSubpath();
    }
    return path;
}

} // namespace

Marker::Marker() : m_options(defaultOptions()) {}

// Defined here because the unique_ptr needs the complete InfoWindow to delete it, and the header
// only declares that class.
Marker::~Marker() = default;

bool Marker::setDefaultOptions(const MarkerOptions& options)
{
    if (!options.icon.isNull())
        return false;
    defaultOptions() = options;
    return true;
}

void Marker::setPosition(LatLng position)
{
    m_position = position;
    Q_EMIT changed();
}

void Marker::setIcon(QImage icon)
{
    // Cleared directly and not by setOption(), so that changed() goes out once, with both fields
    // already in step. A null icon leaves the label alone.
    if (!icon.isNull())
        m_options.label.clear();
    setOption(&MarkerOptions::icon, std::move(icon));
}

void Marker::setLabel(QString label)
{
    m_options.icon = {};
    setOption(&MarkerOptions::label, std::move(label));
}

void Marker::setRadius(int metres)
{
    m_hasCircle = true;
    setOption(&MarkerOptions::radius, metres);
}

// This is neither to scale nor corrected for the latitude, but scripts have chosen their radii to suit it.
double Marker::circleRadiusAt(int zoom) const
{
    // The radius in degrees times two to the power of the zoom, cut to a whole number. The default
    // 9 metres give 42 at zoom 19, but 0 at zoom 13, where paintCircle() then draws nothing.
    return m_hasCircle ? std::trunc(std::ldexp(m_options.radius / STD_DISTANCE, zoom)) : 0;
}

void Marker::setVisible(bool visible)
{
    m_visible = visible;
    Q_EMIT changed();
}

void Marker::openInfo(const QString& text)
{
    // Replaces any window that is open, so a pointer taken from info() earlier is no longer valid.
    m_info = std::make_unique<InfoWindow>(text);
    Q_EMIT changed();
}

void Marker::closeInfo()
{
    m_info.reset();
    Q_EMIT changed();
}

QFont Marker::labelFont() const
{
    return m_options.labelFont.value_or(Theme::font());
}

// Round, and as much wider as the label needs.
QRectF Marker::head() const
{
    const QSizeF text =
        m_options.label.isEmpty() ? QSizeF() : QFontMetricsF(labelFont()).size(Qt::TextSingleLine, m_options.label);
    // The width is never less than the height, so a short label still gets a round head. A text of
    // 40 by 14 gives a height of 22 and a width of 54, with the top left corner at (-27, -31).
    const double height = std::max(HEAD_SIZE, text.height() + 6);
    const double width = std::max(height, text.width() + 14);
    return {-width / 2, -TIP_LENGTH - height, width, height};
}

QRectF Marker::bounds() const
{
    if (m_options.icon.isNull())
        return head().adjusted(0, 0, 0, TIP_LENGTH);
    const QSizeF size = m_options.icon.size();
    const Qt::Alignment align = m_options.iconAlignment;
    return {QPointF(alignedOffset(size.width(), align & Qt::AlignHCenter, align & Qt::AlignRight),
                    alignedOffset(size.height(), align & Qt::AlignVCenter, align & Qt::AlignBottom)),
            size};
}

void Marker::paintCircle(QPainter& painter, QPointF at, int zoom, const QRectF& visibleArea) const
{
    if (circleRadiusAt(zoom) <= 0)
        return;
    painter.setPen(QPen(m_options.stroke, 2));
    painter.setBrush(m_options.fill);
    painter.drawPath(circleWithin(at, circleRadiusAt(zoom), visibleArea));
}

void Marker::paint(QPainter& painter, QPointF at) const
{
    const QRectF area = bounds().translated(at);
    if (m_options.shadow) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 60));
        painter.drawEllipse(QPointF(area.center().x(), area.bottom()), 7, 2.5);
    }
    if (!m_options.icon.isNull())
        return painter.drawImage(area.topLeft().toPoint(), m_options.icon);

    const QRectF top = head().translated(at);
    QPainterPath pin;
    pin.addRoundedRect(top, top.height() / 2, top.height() / 2);
    QPainterPath tip;
    // The base of the tip reaches 4 pixels up into the head, so that uniting the two leaves a
    // single outline with no line between them.
    tip.addPolygon(QPolygonF({at, at + QPointF(-8, -TIP_LENGTH - 4), at + QPointF(8, -TIP_LENGTH - 4), at}));
    painter.setPen(QPen(m_options.stroke, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(m_options.fill);
    painter.drawPath(pin.united(tip));

    // A mostly transparent fill counts as light, whatever its colour. The default fill has a grey
    // value of 124 and is opaque, so it gets Theme::SURFACE.
    const bool onLightFill = qGray(m_options.fill.rgb()) > 150 || m_options.fill.alpha() < 128;
    const QColor ink = onLightFill ? Theme::TEXT : Theme::SURFACE;
    if (m_options.label.isEmpty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(top.center(), 3.5, 3.5);
    } else {
        painter.setPen(ink);
        painter.setFont(labelFont());
        painter.drawText(top, Qt::AlignCenter | Qt::TextSingleLine, m_options.label);
    }
}

} // namespace zun::map
