// A layout manager is plain geometry over the children of a container. It knows no widget; ManagedLayout puts it to
// work on one.
//
// Gaps, margins and sizes come from scripts and can be anything, so managers add them up as 64-bit lengths and cut only
// the results down to what a widget can take.
#pragma once

#include "gui/layout/Constraints.h"

#include <QList>
#include <QRect>

namespace zun {

using Length = qint64;

QSize limitedSize(Length width, Length height);
QRect limitedRect(Length x, Length y, Length width, Length height);

inline Qt::Orientation crosswise(Qt::Orientation axis)
{
    return axis == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
}

// Lets code that speaks of a row serve a column too: for a vertical axis these swap x and y, there and back.
inline QSize asRow(const QSize& size, Qt::Orientation axis)
{
    return axis == Qt::Horizontal ? size : size.transposed();
}

inline QRect asRow(const QRect& rect, Qt::Orientation axis)
{
    return axis == Qt::Horizontal ? rect : QRect(rect.topLeft().transposed(), rect.size().transposed());
}

class LayoutItem {
public:
    // What an item makes of more room than it prefers.
    enum class Stretch { Refuses, Accepts, Wants };

    virtual ~LayoutItem() = default;

    // The item's own flag, whatever its container does.
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;

    // This measures all that the item holds: ask once in a pass, or nested containers cost exponential time.
    virtual QSize preferredSize() const = 0;
    virtual Stretch stretch(Qt::Orientation direction) const = 0;

    virtual QPoint position() const = 0;
    virtual void setBounds(const QRect& bounds) = 0;

    Constraint constraint;
};

// Showing, measuring or resizing an item can run a script that changes the container, so a manager works on a copy.
using LayoutItems = QList<std::shared_ptr<LayoutItem>>;

LayoutItems visibleOf(LayoutItems items);

class LayoutManager {
public:
    virtual ~LayoutManager() = default;

    // Without the container's insets.
    virtual QSize preferredSize(const LayoutItems& items) const = 0;

    // The area is what the container's insets leave free, in the container's coordinates.
    virtual void layOut(const LayoutItems& items, const QRect& area) = 0;

    // In both calls the item is among the items.
    virtual void added(LayoutItem& /*item*/, const LayoutItems& /*items*/) {}
    virtual void removing(LayoutItem& /*item*/, const LayoutItems& /*items*/) {}

    // Whether room beyond the preferred size reaches the items that want it.
    virtual bool passesOnRoom(Qt::Orientation /*direction*/) const { return true; }
};

// A manager that keeps a gap in each direction.
class GappedLayout : public LayoutManager {
public:
    int hGap = 0;
    int vGap = 0;
};

} // namespace zun
