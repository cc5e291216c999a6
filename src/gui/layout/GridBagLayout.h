// Columns and rows whose sizes follow from the children in them; room that is left over or missing is shared by weight.
//
// Two rules differ from what one might expect, and forms are drawn around them: a child that does not fill is still
// stretched to the height of its row, and preferred sizes are used even when the container is too small for them.
#pragma once

#include "gui/layout/LayoutManager.h"

#include <vector>

namespace zun {

class GridBagLayout final : public LayoutManager {
public:
    struct Dimensions {
        std::vector<Length> columnWidths;
        std::vector<Length> rowHeights;
    };

    QSize preferredSize(const LayoutItems& items) const override;
    void layOut(const LayoutItems& items, const QRect& area) override;
    bool passesOnRoom(Qt::Orientation direction) const override { return direction == Qt::Horizontal; }

    // As the last layout pass left them; empty before the first.
    const Dimensions& getLayoutDimensions() const { return m_dimensions; }

private:
    Dimensions m_dimensions;
};

} // namespace zun
