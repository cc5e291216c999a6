/*
 * Derives each rectangle from the child alone through boundsOf(), which both passes share, so the
 * measured extent matches the bounds that are set later. The size of the area plays no part.
 */
#include "gui/layout/ExplicitLayout.h"

namespace zun {

namespace {

QRect boundsOf(const LayoutItem& item)
{
    const auto* given = std::get_if<ExplicitConstraints>(&item.constraint);
    const auto [x, y, width, height] = given ? *given : ExplicitConstraints();
    // Measuring is costly, so it is skipped when both lengths are given.
    const QSize own = width > 0 && height > 0 ? QSize() : item.preferredSize();
    return limitedRect(x, y, width > 0 ? width : own.width(), height > 0 ? height : own.height());
}

} // namespace

QSize ExplicitLayout::preferredSize(const LayoutItems& items) const
{
    QSize extent(0, 0);
    for (const auto& item : visibleOf(items)) {
        const QRect bounds = boundsOf(*item);
        // Adds position and size because QRect::right() is one less: x 10 and width 100 reach to
        // 110, not 109.
        extent = extent.expandedTo({bounds.x() + bounds.width(), bounds.y() + bounds.height()});
    }
    return extent;
}

void ExplicitLayout::layOut(const LayoutItems& items, const QRect& area)
{
    for (const auto& item : visibleOf(items))
        item->setBounds(boundsOf(*item).translated(area.topLeft()));
}

} // namespace zun
