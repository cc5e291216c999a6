// The spans of a page's cells, bounded by the cells that Qt would make of them.
#pragma once

#include "gui/text/StyleCosts.h"
#include "gui/text/markup/Edits.h"
#include "gui/text/markup/Tag.h"

#include <QString>

#include <algorithm>
#include <tuple>

namespace zun::markupdetail {

// Qt makes every cell that a span covers, and more beside it: spans are left as written while the cells that they
// may make on the page cost no more than this (a second or two), and beyond it make no more than are left.
constexpr qint64 MOST_SPANNED_CELLS = 500'000;
constexpr qint64 WIDEST_SPAN = 20'480; // Qt reads a wider span over columns as this

// The spans of cells, within what they may cost Qt: a span over columns makes every row of its table as wide, and one
// over rows covers as many as its table has. A row that Qt makes up for a cell lies in a table of its own, made as wide
// as the cells that it covers.
class Spans {
public:
    explicit Spans(const PageElements& elements) : m_rows(std::max(elements.count(u"tr"), qint64(1))) {}

    // Writes the cell's spans as they are while they cost no more cells than are left, else no more than that, the
    // columns first. A cell that a list's break writes again lies in a table of its own, which its span widens apart
    // from the page's rows.
    void bound(const Tag& cell, Edits& edits, bool again = false)
    {
        const qint64 columns = cell.columns ? std::min(qint64(cell.columns->cells), WIDEST_SPAN) : 1;
        const qint64 rows = cell.rows ? cell.rows->cells : 1;
        qint64 boundColumns = 1;
        if (again) {
            boundColumns = std::clamp(m_cellsLeft, qint64(1), columns);
            m_cellsLeft -= boundColumns - 1;
        } else {
            boundColumns = std::clamp(m_widest + m_cellsLeft / m_rows, qint64(1), columns);
            m_cellsLeft -= std::max(boundColumns - m_widest, qint64(0)) * m_rows;
            m_widest = std::max(m_widest, boundColumns);
        }
        const bool rowsFit = std::min(rows, m_rows) * boundColumns <= m_cellsLeft;
        const qint64 boundRows = rowsFit ? rows : std::clamp(m_cellsLeft / boundColumns, qint64(1), rows);
        m_cellsLeft = std::max(m_cellsLeft - std::min(boundRows, m_rows) * boundColumns, qint64(0));
        for (const auto& [span, cells, asRead] :
             {std::tuple{cell.columns, boundColumns, columns}, {cell.rows, boundRows, rows}}) {
            if (span && cells != asRead)
                edits.replace(span->start, span->end, QString::number(cells));
        }
    }

private:
    qint64 m_rows;
    qint64 m_widest = 1; // span over columns so far
    qint64 m_cellsLeft = MOST_SPANNED_CELLS;
};

} // namespace zun::markupdetail
