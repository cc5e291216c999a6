/*
 * Works in terms of a row only: asRow() turns a column into a row on the way in and back on the
 * way out. Both passes ask the visible children for their preferred sizes, and layOut() corrects
 * the widths through shareOut() before it sets bounds from left to right. Sums stay 64-bit until
 * limitedSize() or limitedRect() cuts them.
 */
#include "gui/layout/BoxLayout.h"

#include <algorithm>
#include <vector>

namespace zun {

namespace {

struct Slot {
    LayoutItem* item;
    Length width;
    Length height;
};

// Negative room means that space is missing. Only pointers are sorted, so the slots keep the order
// of the children. With room -100 and widths 20 and 200, the first gives up its 20 and the second
// the other 80.
void shareOut(Length room, std::vector<Slot>& slots, Qt::Orientation axis)
{
    std::vector<Slot*> takers;
    for (Slot& slot : slots)
        if (slot.item->stretch(axis) == LayoutItem::Stretch::Wants)
            takers.push_back(&slot);
    // Smallest first: what one of them cannot give up then falls to the larger ones.
    std::ranges::stable_sort(takers, {}, &Slot::width);
    Length left = std::ssize(takers);
    for (Slot* slot : takers) {
        const Length share = std::max(room / left--, -slot->width);
        slot->width += share;
        room -= share;
    }
}

} // namespace

QSize BoxLayout::preferredSize(const LayoutItems& items) const
{
    const LayoutItems shown = visibleOf(items);
    Length width = shown.isEmpty() ? 0 : gap * (shown.size() - 1);
    Length height = 0;
    for (const auto& item : shown) {
        const QSize size = asRow(item->preferredSize(), axis);
        width += size.width();
        height = std::max<Length>(height, size.height());
    }
    return asRow(limitedSize(width, height), axis);
}

void BoxLayout::layOut(const LayoutItems& items, const QRect& area)
{
    const QRect row = asRow(area, axis);
    std::vector<Slot> slots;
    // One gap extra, because each child below takes one off: widths 30 and 40 with gap 5 in a row
    // of 100 leave 105 - 35 - 45 = 25.
    Length room = Length(row.width()) + gap;
    for (const auto& item : visibleOf(items)) {
        const QSize size = asRow(item->preferredSize(), axis);
        slots.push_back({item.get(), size.width(), size.height()});
        room -= Length(size.width()) + gap;
    }
    if (room != 0)
        shareOut(room, slots, axis);

    const Qt::Orientation across = crosswise(axis);
    Length x = row.x();
    for (const Slot& slot : slots) {
        // A child taller than the row is cut to it, even one that refuses to grow.
        const bool fills = slot.height >= row.height() || slot.item->stretch(across) != LayoutItem::Stretch::Refuses;
        const Length height = fills ? row.height() : slot.height;
        slot.item->setBounds(asRow(limitedRect(x, row.y() + (row.height() - height) / 2, slot.width, height), axis));
        x += slot.width + gap;
    }
}

} // namespace zun
