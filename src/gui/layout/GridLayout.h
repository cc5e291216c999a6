// Cells of equal size, filled row by row. The number of columns holds when it is given, and rows are added as needed;
// otherwise the children are spread over the rows. A hidden child keeps its cell, so that the columns stay aligned.
#pragma once

#include "gui/layout/LayoutManager.h"

namespace zun {

class GridLayout final : public GappedLayout {
public:
    QSize preferredSize(const LayoutItems& items) const override;
    void layOut(const LayoutItems& items, const QRect& area) override;

    int rows = 1;
    int cols = 0;

private:
    struct Shape {
        Length columns;
        Length rows;
    };

    Shape shapeFor(Length count) const;
};

} // namespace zun
