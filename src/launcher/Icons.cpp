/*
 * Paints the launcher's icons in code instead of loading images. The public functions hand their
 * strokes, in units of a 16 by 16 grid, to drawn, which repeats them at four pixel sizes and
 * gathers the results in one QIcon. The caller chooses the line colour, except for the logo.
 */
#include "launcher/Icons.h"

#include "platform/window/Theme.h"

#include <QPainter>

namespace zun::LauncherIcons {
namespace {

// Draws on a grid of 16 by 16, at the sizes that buttons and window managers ask for. A button's icon is wider
// than its drawing, which keeps the caption at a distance.
QIcon drawn(const QColor& ink, void (*draw)(QPainter&), int gridWidth = ON_BUTTON.width())
{
    QIcon icon;
    for (const int size : {16, 32, 48, 96}) {
        // At size 32 a button's icon is 32 * 21 / 16 = 42 pixels wide, and the drawing takes the
        // left 32 of them.
        QPixmap picture(size * gridWidth / 16, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 16.0, size / 16.0);
        painter.setPen(QPen(ink, 1.25, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        draw(painter);
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

QIcon online(const QColor& ink)
{
    return drawn(ink, [](QPainter& painter) {
        painter.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        painter.drawEllipse(QPointF(8, 8), 2.8, 6.5);
        painter.drawLine(QLineF(1.5, 8, 14.5, 8));
    });
}

QIcon offline(const QColor& ink)
{
    return drawn(ink, [](QPainter& painter) {
        painter.drawRoundedRect(QRectF(1.5, 2.5, 13, 9), 1.5, 1.5);
        painter.drawLines({QLineF(8, 11.5, 8, 14.5), QLineF(5, 14.5, 11, 14.5)});
    });
}

QIcon exit(const QColor& ink)
{
    return drawn(ink, [](QPainter& painter) {
        // Qt counts in sixteenths of a degree, counter-clockwise from three o'clock. The arc runs
        // from 125 to 415 degrees, which is 55, and leaves a gap of 70 degrees at the top for the
        // line.
        painter.drawArc(QRectF(2.25, 3, 11.5, 11.5), 125 * 16, 290 * 16);
        painter.drawLine(QLineF(8, 1.5, 8, 8));
    });
}

QIcon logo()
{
    return drawn(
        Qt::white,
        [](QPainter& painter) {
            // Kept because the square is filled without an outline, after which the letter needs
            // the line pen again.
            const QPen letter = painter.pen();
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::ACCENT);
            painter.drawRoundedRect(QRectF(0, 0, 16, 16), 3.5, 3.5);
            painter.setPen(letter);
            painter.drawPolyline(QPolygonF({{5, 4.75}, {11, 4.75}, {5, 11.25}, {11, 11.25}}));
        },
        16);
}

} // namespace zun::LauncherIcons
