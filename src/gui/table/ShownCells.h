// The cells of a table that are on the screen.
//
// A cell is asked for when it comes into view and when the table is told of a change, and not when it is merely
// uncovered. Otherwise a failing model would bring the error dialog back each time that it is closed. The tag must
// trace it.
#pragma once

#include "gui/table/ZunTableCell.h"

#include <map>

namespace zun {

class ShownCells {
public:
    explicit ShownCells(GuiTable& tag) : m_tag(tag) {}

    // As last prepared, even if that is out of date; null for a cell that has not been.
    const ZunTableCell* find(int row, int column) const;

    // Has all cells asked for again before they are next painted.
    void invalidate();

    // Gets the cells in this area of the viewport ready to be painted, which runs script code.
    void prepare(const QRect& area);

    void trace(Tracer& tracer);

private:
    bool covers(const QRect& area) const;
    void fill(const QRect& area);
    void await(GuiIcon& icon);

    GuiTable& m_tag;
    std::map<std::pair<int, int>, ZunTableCell> m_cells;
    std::vector<TagPointer<GuiIcon>> m_awaited;
    bool m_outOfDate = true;
    bool m_preparing = false;
};

} // namespace zun
