// What a container without a manager does: every child stays where it was put and has its preferred size.
#pragma once

#include "gui/layout/LayoutManager.h"

namespace zun {

class FreeLayout final : public LayoutManager {
public:
    QSize preferredSize(const LayoutItems& items) const override;
    void layOut(const LayoutItems& items, const QRect& area) override;
    bool passesOnRoom(Qt::Orientation) const override { return false; }
};

} // namespace zun
