// The small marks of the program's look, drawn as lines so that they are crisp at every screen density.
#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace zun {

enum class Glyph {
    ArrowUp,
    ArrowDown,
    ArrowLeft,
    ArrowRight,
    Tick,
    Cross,
    Dash,
    Plus,
    Square,
    TwoSquares,
    Pencil,
    Calculator,
    Calendar,
    Clock
};

// Draws a mark `size` pixels across, centred in the area.
void drawGlyph(QPainter& painter, Glyph glyph, const QRectF& area, qreal size, const QColor& colour);

// Draws a rounded box whose outline lies wholly inside the area. Either colour may be transparent.
void drawBox(QPainter& painter, const QRectF& area, qreal radius, const QColor& fill, const QColor& outline,
             qreal outlineWidth = 1);

// Switches antialiasing on and restores the painter at the end of the scope.
class SmoothPainting {
public:
    explicit SmoothPainting(QPainter& painter);
    ~SmoothPainting();
    Q_DISABLE_COPY_MOVE(SmoothPainting)

private:
    QPainter& m_painter;
};

} // namespace zun
