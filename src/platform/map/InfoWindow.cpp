/*
 * Lays out a marker's text as a Qt document and paints it in a bubble with a tail and a close
 * mark. The place is worked out anew from the marker and the view on each call, and nothing of it
 * is stored, so painting and finding the close mark agree as long as both get the same setting.
 */
#include "platform/map/InfoWindow.h"

#include "platform/window/Glyphs.h"
#include "platform/window/Theme.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>

namespace zun::map {
namespace {

constexpr double MAX_TEXT_WIDTH = 280;
constexpr double GAP = 2;
constexpr double CORNER = 6;
constexpr double TAIL = 9;
constexpr double TAIL_INSET = TAIL + CORNER; // the nearest that its tip comes to a side
constexpr double CLOSE_SIZE = 22;
constexpr QMarginsF PADDING(12, 9, CLOSE_SIZE + 6, 9);

} // namespace

InfoWindow::InfoWindow(const QString& text)
{
    setDefaultFont(Theme::font());
    setDocumentMargin(0);
    // Only these two spellings at the very start count as HTML; other text is shown literally.
    if (text.startsWith(u"<html>") || text.startsWith(u"<HTML>"))
        setHtml(text);
    else
        setPlainText(text);
    setTextWidth(MAX_TEXT_WIDTH);
    // The first width makes long text wrap; this one then shrinks the bubble to what the lines
    // really need.
    setTextWidth(std::ceil(idealWidth()));
}

QRectF InfoWindow::frame(const Setting& setting) const
{
    const auto& [marker, view] = setting;
    const QSizeF outer = size().grownBy(PADDING);
    const double tip = marker.center().x();
    const double inView =
        std::max(std::min(tip - outer.width() / 2, view.right() - GAP - outer.width()), view.left() + GAP);
    // The tail outranks the view. For a bubble 200 wide in a view from 0 to 500, a tip at 480
    // gives 298, inside the view; a tip at 495 gives 310, past its edge. The padding alone is 40
    // wide, more than two insets, so the bounds cannot cross.
    const double left = std::clamp(inView, tip + TAIL_INSET - outer.width(), tip - TAIL_INSET);

    const double above = marker.top() - GAP - TAIL - outer.height();
    // Below is chosen only when the top lacks room and the marker is in the upper half.
    const bool goesBelow = above < view.top() && marker.center().y() < view.center().y();
    return {QPointF(std::round(left), std::round(goesBelow ? marker.bottom() + GAP + TAIL : above)), outer};
}

QRectF InfoWindow::closeMark(const Setting& setting) const
{
    // It ends 3 from the right edge and starts 25 from it, within the padding of 28 that text
    // leaves free.
    return {frame(setting).topRight() + QPointF(-CLOSE_SIZE - 3, 4), QSizeF(CLOSE_SIZE, CLOSE_SIZE)};
}

void InfoWindow::paint(QPainter& painter, const Setting& setting) const
{
    const QRectF box = frame(setting);
    const bool isBelow = box.top() > setting.marker.top();
    const QPointF tip(setting.marker.center().x(), isBelow ? box.top() - TAIL : box.bottom() + TAIL);
    const double reach = TAIL + 2; // a little into the box, so that the two join
    const double rise = isBelow ? reach : -reach;
    QPainterPath bubble;
    bubble.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), CORNER, CORNER);
    QPainterPath tail;
    tail.addPolygon(QPolygonF({tip, tip + QPointF(-reach, rise), tip + QPointF(reach, rise), tip}));
    bubble = bubble.united(tail);

    const SmoothPainting smooth(painter);
    painter.fillPath(bubble.translated(0, 2), QColor(0, 0, 0, 35));
    painter.setPen(Theme::OUTLINE);
    painter.setBrush(Theme::SURFACE);
    painter.drawPath(bubble);
    drawGlyph(painter, Glyph::Cross, closeMark(setting), 8, Theme::MUTED_TEXT);

    // This comes last because the document draws from its own origin, while the shapes above use
    // the view's coordinates.
    painter.translate(box.marginsRemoved(PADDING).topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Theme::TEXT);
    documentLayout()->draw(&painter, context);
}

// With no answer at all, Qt would go on to look for a picture on the disk.
QVariant InfoWindow::loadResource(int type, const QUrl&)
{
    if (type != ImageResource)
        return QString();
    QImage blank(1, 1, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return blank;
}

} // namespace zun::map
