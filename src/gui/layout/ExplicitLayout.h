// Places each child at the coordinates of its ExplicitConstraints, counted from the corner inside the insets. The
// container prefers the extent of its visible children.
#pragma once

#include "gui/layout/LayoutManager.h"

namespace zun {

class ExplicitLayout final : public LayoutManager {
public:
    QSize preferredSize(const LayoutItems& items) const override;
    void layOut(const LayoutItems& items, const QRect& area) override;
    bool passesOnRoom(Qt::Orientation) const override { return false; }
};

} // namespace zun
