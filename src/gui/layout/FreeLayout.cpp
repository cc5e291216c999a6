/*
 * Reads each visible child's current position and gives it back unchanged with the preferred size,
 * within the limits of limitedRect().
 */
#include "gui/layout/FreeLayout.h"

namespace zun {

QSize FreeLayout::preferredSize(const LayoutItems& items) const
{
    // Starting from zero keeps children at negative positions from making the extent negative.
    QSize extent(0, 0);
    for (const auto& item : visibleOf(items)) {
        const QPoint at = item->position();
        const QSize size = item->preferredSize();
        extent = extent.expandedTo(limitedSize(Length(at.x()) + size.width(), Length(at.y()) + size.height()));
    }
    return extent;
}

void FreeLayout::layOut(const LayoutItems& items, const QRect&)
{
    for (const auto& item : visibleOf(items)) {
        const QPoint at = item->position();
        const QSize size = item->preferredSize();
        item->setBounds(limitedRect(at.x(), at.y(), size.width(), size.height()));
    }
}

} // namespace zun
