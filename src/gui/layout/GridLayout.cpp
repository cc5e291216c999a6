/*
 * Derives the number of columns and rows from the child count in shapeFor(), which both passes
 * use, and cuts the area into bands with bandAt(). The count includes hidden children, though only
 * visible ones affect the preferred cell size.
 */
#include "gui/layout/GridLayout.h"

#include <algorithm>

namespace zun {

namespace {

// Rounds up for a positive divisor: 7 children in 3 columns need (7 + 3 - 1) / 3 = 3 rows.
Length dividedUp(Length dividend, Length divisor)
{
    return (dividend + divisor - 1) / divisor;
}

struct Band {
    Length start;
    Length length;
};

// One of `count` equal bands. The odd pixels are spread, so that the last band ends where the whole does.
Band bandAt(Length index, Length count, Band whole, Length gap)
{
    // One gap is added to the whole because each band ends with one. A length of 100 in 3 bands
    // without gaps has edges 0, 33, 66 and 100, so the widths are 33, 33 and 34.
    const auto edge = [&](Length i) { return whole.start + (whole.length + gap) * i / count; };
    return {edge(index), edge(index + 1) - edge(index) - gap};
}

} // namespace

GridLayout::Shape GridLayout::shapeFor(Length count) const
{
    const Length leastRows = std::max(rows, 1);
    if (cols > 0)
        return {cols, std::max(leastRows, dividedUp(count, cols))};
    // At least one column even without children, as layOut() and bandAt() divide by these counts.
    return {std::max<Length>(dividedUp(count, leastRows), 1), leastRows};
}

QSize GridLayout::preferredSize(const LayoutItems& items) const
{
    QSize cell(0, 0);
    for (const auto& item : visibleOf(items))
        cell = cell.expandedTo(item->preferredSize());
    const Shape shape = shapeFor(items.size());
    return limitedSize(shape.columns * cell.width() + (shape.columns - 1) * hGap,
                       shape.rows * cell.height() + (shape.rows - 1) * vGap);
}

void GridLayout::layOut(const LayoutItems& items, const QRect& area)
{
    const Shape shape = shapeFor(items.size());
    for (Length i = 0; i < items.size(); ++i) {
        const Band column = bandAt(i % shape.columns, shape.columns, {area.x(), area.width()}, hGap);
        const Band row = bandAt(i / shape.columns, shape.rows, {area.y(), area.height()}, vGap);
        items[i]->setBounds(limitedRect(column.start, row.start, column.length, row.length));
    }
}

} // namespace zun
