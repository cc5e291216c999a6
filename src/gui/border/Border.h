// The border that a script gives a component: the room that it takes and how it is drawn.
#pragma once

#include <QColor>
#include <QMargins>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

namespace zun {

struct Border {
    enum class Kind { Empty, Line, Bevel, Etched, Titled };

    Kind kind = Kind::Empty;
    QString title;                 // of a titled border; without one it is just a rounded line
    QColor lineColour = Qt::black; // of a line border
    QRect opening;                 // where a titled border leaves its line out for a link

    // Both take the title's font and colour from the widget.
    QMargins insets(const QWidget& widget) const;
    void paint(QPainter& painter, const QWidget& widget) const;
};

// Draws a border over any widget and keeps the widget's contents inside it, in place of the frame that the style would
// draw. A later call replaces the border.
void showBorder(QWidget& widget, const Border& border);

} // namespace zun
