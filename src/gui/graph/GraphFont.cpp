/*
 * Bold and resized fonts are built as new objects, so that metrics and size always match the font.
 */
#include "gui/graph/GraphFont.h"

#include "gui/graph/GraphMetrics.h"

#include <QFontInfo>

namespace zun {

// QFontInfo gives a size in pixels even for a font set in points, where QFont::pixelSize() is -1.
GraphFont::GraphFont(const QFont& font) : m_font(font), m_metrics(font), m_size(QFontInfo(font).pixelSize()) {}

GraphFont GraphFont::bold() const
{
    QFont font = m_font;
    font.setBold(true);
    return GraphFont(font);
}

GraphFont GraphFont::resized(int size) const
{
    QFont font = m_font;
    font.setPixelSize(size);
    return GraphFont(font);
}

int GraphFont::width(const QString& text) const
{
    return text.isEmpty() ? 0 : toPixel(m_metrics.horizontalAdvance(text)) + 2 * SIDE_AIR;
}

} // namespace zun
