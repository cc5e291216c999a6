#include "gui/menu/Separator.h"

#include "gui/layout/LayoutManager.h"
#include "platform/window/Theme.h"

#include <QPainter>

namespace zun {

Separator::Separator(Qt::Orientation orientation) : m_orientation(orientation) {}

void Separator::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    updateGeometry();
    update();
}

QSize Separator::sizeHint() const
{
    return asRow(QSize(16, 7), m_orientation);
}

void Separator::paintEvent(QPaintEvent*)
{
    const QRect row = asRow(contentsRect(), m_orientation);
    const QRect line(row.x(), row.center().y(), row.width(), 1);
    // The theme's text colour is too heavy for a line; any other is a script's choice.
    const QColor foreground = palette().color(QPalette::Active, QPalette::WindowText);
    QPainter(this).fillRect(asRow(line, m_orientation), foreground == Theme::TEXT ? Theme::OUTLINE : foreground);
}

} // namespace zun
