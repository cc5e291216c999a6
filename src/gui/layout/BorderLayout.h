// Four edges at their preferred thickness around a centre that takes the rest. A child without a side is in the centre.
// Of several visible children on one side the last has it, and the others get no room.
#pragma once

#include "gui/layout/LayoutManager.h"

namespace zun {

class BorderLayout final : public GappedLayout {
public:
    QSize preferredSize(const LayoutItems& items) const override;
    void layOut(const LayoutItems& items, const QRect& area) override;
};

} // namespace zun
