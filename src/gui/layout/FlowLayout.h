// Sets the children like words in lines, each at its preferred size. The gaps also lie around the whole, and the
// container prefers a single line.
#pragma once

#include "gui/layout/LayoutManager.h"

namespace zun {

class FlowLayout final : public GappedLayout {
public:
    enum class Alignment { Left, Center, Right };

    FlowLayout() { hGap = vGap = 5; }

    QSize preferredSize(const LayoutItems& items) const override;
    void layOut(const LayoutItems& items, const QRect& area) override;
    bool passesOnRoom(Qt::Orientation) const override { return false; }

    Alignment alignment = Alignment::Left;
};

} // namespace zun
