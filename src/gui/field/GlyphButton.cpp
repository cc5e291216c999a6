/*
 * Paints a glyph over a normal push button, or over nothing but a faint shade when the button is
 * flat.
 */
#include "gui/field/GlyphButton.h"

#include "platform/window/Theme.h"

#include <QPainter>

namespace zun {

GlyphButton::GlyphButton(Glyph glyph, const QString& name, QWidget* parent) : QPushButton(parent), m_glyph(glyph)
{
    setObjectName(name);
    setAccessibleName(name);
    setFocusPolicy(Qt::NoFocus);
    // Without a cursor of its own, a button inside a text field would inherit the field's text
    // cursor.
    setCursor(Qt::ArrowCursor);
}

void GlyphButton::setGlyph(Glyph glyph)
{
    if (std::exchange(m_glyph, glyph) != glyph)
        update();
}

// A flat button lies inside another widget, whose background may have any colour.
void GlyphButton::paintEvent(QPaintEvent* event)
{
    if (!isFlat())
        QPushButton::paintEvent(event);
    // Opened only now, as the base class paints the same widget with a painter of its own.
    QPainter painter(this);
    if (isFlat() && isEnabled() && (isDown() || underMouse())) {
        QColor shade = Theme::TEXT;
        shade.setAlphaF(isDown() ? 0.16f : 0.08f);
        drawBox(painter, rect(), Theme::CORNER_RADIUS - 1, shade, Qt::transparent);
    }
    const QColor colour = !isEnabled() ? Theme::OUTLINE : m_glyph == Glyph::Tick ? Theme::ACCENT : Theme::MUTED_TEXT;
    drawGlyph(painter, m_glyph, rect(), isFlat() ? 12 : 10, colour);
}

} // namespace zun
