#include "platform/map/InfoWindow.h"

#include "platform/window/Glyphs.h"
#include "platform/window/Theme.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>

namespace zun::map {
namespace {

constexpr double MAX_TEXT_WIDTH = 280;
constexpr double TAIL = 9;
constexpr double CLOSE_SIZE = 22;
constexpr QMarginsF PADDING(12, 9, CLOSE_SIZE + 6, 9);

} // namespace

InfoWindow::InfoWindow(const QString& text)
{
    setDefaultFont(Theme::font());
    setDocumentMargin(0);
    if (text.startsWith(u"<html>") || text.startsWith(u"<HTML>"))
        setHtml(text);
    else
        setPlainText(text);
    setTextWidth(MAX_TEXT_WIDTH);
    setTextWidth(std::ceil(idealWidth()));
}

QRectF InfoWindow::frame(QPointF tip) const
{
    const QSizeF outer = size().grownBy(PADDING);
    return {(tip - QPointF(outer.width() / 2, outer.height() + TAIL)).toPoint(), outer};
}

QRectF InfoWindow::closeMark(QPointF tip) const
{
    return {frame(tip).topRight() + QPointF(-CLOSE_SIZE - 3, 4), QSizeF(CLOSE_SIZE, CLOSE_SIZE)};
}

void InfoWindow::paint(QPainter& painter, QPointF tip) const
{
    QPainterPath bubble;
    bubble.addRoundedRect(frame(tip).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    QPainterPath tail;
    tail.addPolygon(QPolygonF({tip, tip + QPointF(-TAIL - 2, -TAIL - 2), tip + QPointF(TAIL + 2, -TAIL - 2), tip}));
    bubble = bubble.united(tail);

    const SmoothPainting smooth(painter);
    painter.fillPath(bubble.translated(0, 2), QColor(0, 0, 0, 35));
    painter.setPen(Theme::OUTLINE);
    painter.setBrush(Theme::SURFACE);
    painter.drawPath(bubble);
    drawGlyph(painter, Glyph::Cross, closeMark(tip), 8, Theme::MUTED_TEXT);

    painter.translate(frame(tip).marginsRemoved(PADDING).topLeft());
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
