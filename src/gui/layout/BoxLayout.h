// One row or one column. Each child has its preferred length; room that is left over or missing is shared among the
// children that want room, such as scroll panes. Across the axis a child fills the container unless it refuses to grow.
#pragma once

#include "gui/layout/LayoutManager.h"

namespace zun {

class BoxLayout final : public LayoutManager {
public:
    explicit BoxLayout(Qt::Orientation axis) : axis(axis) {}

    QSize preferredSize(const LayoutItems& items) const override;
    void layOut(const LayoutItems& items, const QRect& area) override;

    Qt::Orientation axis;
    int gap = 0;
};

} // namespace zun
