// The cells of a table that are on the screen.
//
// Records are read afresh at every paint. A model method is asked for a cell when it comes into view and when the table
// is told of a change, and not when it is merely uncovered: a failing one would bring the error dialog back each time
// that it is closed. For the same reason records that were read under a dialog are kept. The tag must trace it.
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
    bool rereads() const;
    void forget(const QRect& area);
    bool covers(const QRect& area) const;
    void fill(const QRect& area);
    void await(GuiIcon& icon);

    GuiTable& m_tag;
    std::map<std::pair<int, int>, ZunTableCell> m_cells;
    std::vector<TagPointer<GuiIcon>> m_awaited;
    bool m_outOfDate = true;
    bool m_keepsRecords = false;
    bool m_preparing = false;
};

} // namespace zun
