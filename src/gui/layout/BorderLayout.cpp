/*
 * Places up to five items: one along each edge of an area and one in the middle. Measuring and
 * placing both pick the items through visibleOf() and Sides, so they agree on which ones count.
 * North and south take the full width, east and west share the height left between them, and the
 * centre gets the rest.
 */
#include "gui/layout/BorderLayout.h"

#include <algorithm>
#include <array>

namespace zun {

namespace {

using enum BorderSide;

BorderSide sideOf(const LayoutItem& item)
{
    const auto* side = std::get_if<BorderSide>(&item.constraint);
    // An item without a side as its constraint goes to the centre.
    return side ? *side : Center;
}

class Sides {
public:
    explicit Sides(const LayoutItems& shown)
    {
        for (const auto& item : shown)
            m_items[size_t(sideOf(*item))] = item.get();
    }

    LayoutItem* operator[](BorderSide side) const { return m_items[size_t(side)]; }

private:
    std::array<LayoutItem*, 5> m_items{};
};

// Lengths laid end to end with a gap between neighbours.
struct Run {
    Length gap;
    Length length = 0;
    bool started = false;

    // The gap comes before each length but the first: 30 and 50 with a gap of 5 make 85. The flag
    // is needed because a first length of 0 still calls for a gap after it.
    void add(Length more) { length += more + (std::exchange(started, true) ? gap : 0); }
};

} // namespace

QSize BorderLayout::preferredSize(const LayoutItems& items) const
{
    const Sides sides(visibleOf(items));
    Run middle{hGap};
    int middleHeight = 0;
    for (const BorderSide side : {West, Center, East}) {
        if (const LayoutItem* item = sides[side]) {
            const QSize size = item->preferredSize();
            middle.add(size.width());
            middleHeight = std::max(middleHeight, size.height());
        }
    }

    Length width = middle.length;
    // The middle row counts as a first entry only if it has an item. A north of 20 over a middle
    // of 100 with a gap of 5 needs 125, but alone just 20.
    Run height{vGap, middleHeight, middle.started};
    for (const BorderSide side : {North, South}) {
        if (const LayoutItem* item = sides[side]) {
            const QSize size = item->preferredSize();
            width = std::max<Length>(width, size.width());
            height.add(size.height());
        }
    }
    return limitedSize(width, height.length);
}

void BorderLayout::layOut(const LayoutItems& items, const QRect& area)
{
    const LayoutItems shown = visibleOf(items);
    const Sides sides(shown);
    // Items that lost their side to a later one get an empty rectangle, so that they don't stay at
    // their old place.
    for (const auto& item : shown)
        if (sides[sideOf(*item)] != item.get())
            item->setBounds({0, 0, 0, 0});

    Length left = area.x();
    Length top = area.y();
    Length right = left + area.width();
    Length bottom = top + area.height();
    if (LayoutItem* north = sides[North]) {
        const Length height = north->preferredSize().height();
        north->setBounds(limitedRect(left, top, right - left, height));
        // From here on the edges close in, so each item is placed in what the earlier ones left.
        // In a small area they can cross, and the lengths passed to limitedRect() are then
        // negative.
        top += height + vGap;
    }
    if (LayoutItem* south = sides[South]) {
        const Length height = south->preferredSize().height();
        south->setBounds(limitedRect(left, bottom - height, right - left, height));
        bottom -= height + vGap;
    }
    if (LayoutItem* east = sides[East]) {
        const Length width = east->preferredSize().width();
        east->setBounds(limitedRect(right - width, top, width, bottom - top));
        right -= width + hGap;
    }
    if (LayoutItem* west = sides[West]) {
        const Length width = west->preferredSize().width();
        west->setBounds(limitedRect(left, top, width, bottom - top));
        left += width + hGap;
    }
    if (LayoutItem* center = sides[Center])
        center->setBounds(limitedRect(left, top, right - left, bottom - top));
}

} // namespace zun
