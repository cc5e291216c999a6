/*
 * Keeps one card in view by switching the visible flags of the children. added() hides a card that
 * joins others, show() and removing() change cards through turnTo(), and layOut() shows the first
 * child when none is visible. All children get the same bounds, hidden ones too.
 */
#include "gui/layout/CardLayout.h"

#include <algorithm>

namespace zun {

namespace {

const CardName* cardOf(const LayoutItem& item)
{
    return std::get_if<CardName>(&item.constraint);
}

LayoutItems::const_iterator firstVisible(const LayoutItems& items)
{
    return std::ranges::find_if(items, &LayoutItem::isVisible);
}

// Hides before it shows, since the card can itself be the first visible one: a sole card that is
// being removed must end up visible again.
void turnTo(LayoutItem& card, const LayoutItems& items)
{
    if (const auto top = firstVisible(items); top != items.end())
        (*top)->setVisible(false);
    card.setVisible(true);
}

} // namespace

QSize CardLayout::preferredSize(const LayoutItems& items) const
{
    // Hidden children count too, so turning to another card does not change the size.
    QSize largest(0, 0);
    for (const auto& item : items)
        largest = largest.expandedTo(item->preferredSize());
    return limitedSize(largest.width() + Length(2) * hGap, largest.height() + Length(2) * vGap);
}

void CardLayout::layOut(const LayoutItems& items, const QRect& area)
{
    const QRect bounds = limitedRect(Length(area.x()) + hGap, Length(area.y()) + vGap, area.width() - Length(2) * hGap,
                                     area.height() - Length(2) * vGap);
    for (const auto& item : items)
        item->setBounds(bounds);
    if (!items.isEmpty() && firstVisible(items) == items.end())
        items.first()->setVisible(true);
}

void CardLayout::added(LayoutItem& item, const LayoutItems& items)
{
    const CardName* card = cardOf(item);
    if (!card)
        return;
    bool isFirst = true;
    for (const auto& other : items) {
        const CardName* earlier = other.get() == &item ? nullptr : cardOf(*other);
        // Comes before the constraint is cleared, as that destroys what earlier points to. A card
        // that loses its name still counts, so its successor starts hidden.
        isFirst = isFirst && !earlier;
        if (earlier && earlier->name == card->name)
            other->constraint = {}; // it stays a child, but the name is the newcomer's
    }
    if (!isFirst)
        item.setVisible(false);
}

void CardLayout::removing(LayoutItem& item, const LayoutItems& items)
{
    if (!cardOf(item) || !item.isVisible())
        return;
    // Wraps round at the end: with three children and the last one visible, (2 + 1) % 3 gives the
    // first.
    const qsizetype top = firstVisible(items) - items.begin();
    turnTo(*items[(top + 1) % items.size()], items);
}

void CardLayout::show(const LayoutItems& items, const QString& name)
{
    // A child with another kind of constraint, or none, never compares equal to a CardName.
    const auto card = std::ranges::find(items, Constraint(CardName{name}), &LayoutItem::constraint);
    if (card != items.end() && !(*card)->isVisible())
        turnTo(**card, items);
}

} // namespace zun
