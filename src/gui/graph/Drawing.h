// What one pass of a drawn tag produces: shapes and texts, kept as records, so that painting runs no script code.
//
// Texts lie above all shapes. A whole coordinate names a pixel, and a line along it is sharp. Any numbers will do:
// what is not finite or lies far out is pulled in or left out.
#pragma once

#include "gui/graph/GraphFont.h"

#include <QBrush>
#include <QPainterPath>
#include <QPen>

#include <optional>
#include <variant>
#include <vector>

namespace zun {

struct Stroke {
    QColor colour = Qt::black;
    int width = 1; // 0 or less draws nothing
    int dash = 0;  // the length of dashes and of gaps; 0 or less is solid
};

inline const Stroke NO_STROKE{.width = 0};

// One line of plain text, which is not cut to its box.
struct Label {
    QString text;
    QRect box;
    GraphFont font;
    QColor colour = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool turned = false; // clockwise about the box's top-left corner, so that it runs downwards

    void paint(QPainter& painter) const;
};

// What takes the place of the title while the mouse is over something.
struct Hint {
    QString text;
    QColor colour = Qt::black;

    bool operator==(const Hint&) const = default;
};

class Drawing {
public:
    // A picture has a size of its own, so its pass must leave alone what hit tests read, and the panel's size.
    enum class Purpose { Screen, Picture };

    Drawing(const QSize& size, const QColor& background, const GraphFont& font, Purpose purpose)
        : m_size(size), m_background(background), m_font(font), m_purpose(purpose)
    {}

    const QSize& size() const { return m_size; }
    const QColor& background() const { return m_background; }
    const GraphFont& font() const { return m_font; }
    bool isForScreen() const { return m_purpose == Purpose::Screen; }

    // Shapes

    void fill(const QRectF& area, const QBrush& brush);

    // Runs through the pixels at x and at x + width, and likewise down.
    void outline(const QRectF& area, const Stroke& stroke);

    // Both ends are truncated to pixels.
    void line(const QPointF& from, const QPointF& to, const Stroke& stroke);
    void polyline(QPolygonF points, const Stroke& stroke);

    // The figure is drawn once for each place, with its origin there.
    void figure(const QPainterPath& path, const QBrush& brush, const Stroke& stroke, QPolygonF places = {QPointF()});
    void disc(const QPointF& centre, double radius, const QBrush& brush, const Stroke& stroke = NO_STROKE);

    // Texts

    void add(Label label);

    // In the drawing's font, and in a box of its own size.
    void text(const QString& text, const QPointF& topLeft, const QColor& colour = Qt::black);

    // Black and bold at the top edge, centred over the area.
    void setTitle(const QString& text, const QRectF& area) { m_title = {text, area}; }

    const std::vector<Label>& labels() const { return m_labels; }

    // The title, or the hint in its place; nothing when the pass gave no title, not even an empty one.
    std::optional<Label> titleLine(const std::optional<Hint>& hint = {}) const;

    // Paints what reaches into the area, background included, but not the title line.
    void paint(QPainter& painter, const QRect& area) const;

private:
    struct Box {
        QRectF area;
        QBrush brush;

        void paint(QPainter& painter, const QRect& shown) const;
    };
    struct Lines {
        QPolygonF points;
        Stroke stroke;

        void paint(QPainter& painter, const QRect& shown) const;
    };
    struct Figure {
        QPainterPath path;
        QBrush brush;
        Stroke stroke;
        QPolygonF places;

        void paint(QPainter& painter, const QRect& shown) const;
    };
    struct Title {
        QString text;
        QRectF area;
    };

    QSize m_size;
    QColor m_background;
    GraphFont m_font;
    Purpose m_purpose;
    std::vector<std::variant<Box, Lines, Figure>> m_shapes;
    std::vector<Label> m_labels;
    std::optional<Title> m_title;
};

} // namespace zun
