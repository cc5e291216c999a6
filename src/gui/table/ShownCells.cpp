#include "gui/table/ShownCells.h"

#include "gui/tags/table/GuiTable.h"
#include "misc/ScopedValue.h"
#include "platform/window/WindowHost.h"

namespace zun {

const ZunTableCell* ShownCells::find(int row, int column) const
{
    const auto found = m_cells.find({row, column});
    return found == m_cells.end() ? nullptr : &found->second;
}

void ShownCells::invalidate()
{
    m_outOfDate = true;
    m_keepsRecords = false;
    m_tag.getTable().viewport()->update();
    m_tag.getTable().header().viewport()->update();
}

// A model method that changes its own table gets one more round. If it does so every time, it would never end.
void ShownCells::prepare(const QRect& area)
{
    if (m_preparing)
        return;
    if (rereads())
        forget(area);
    if (!m_outOfDate && covers(area))
        return;
    const ScopedValue preparing(m_preparing, true);
    fill(area);
    if (m_outOfDate)
        fill(m_tag.getTable().viewport()->visibleRegion().boundingRect() | area);
    m_outOfDate = false;
    m_keepsRecords |= WindowHost::instance().isBlocked(&m_tag.getTable());
}

// Not during an edit, which would end in the middle of a word if the rows turned out to be more or fewer.
bool ShownCells::rereads() const
{
    const ZunTable& table = m_tag.getTable();
    return !m_keepsRecords && !m_tag.getModel().isScripted() && !table.showsEditor()
           && !WindowHost::instance().isBlocked(&table);
}

void ShownCells::forget(const QRect& area)
{
    const ZunTable::Block block = m_tag.getTable().cellsIn(area);
    for (const int row : block.rows) {
        for (const int column : block.columns)
            m_cells.erase({row, column});
    }
}

bool ShownCells::covers(const QRect& area) const
{
    const ZunTable::Block block = m_tag.getTable().cellsIn(area);
    return std::ranges::all_of(block.rows, [&](int row) {
        return std::ranges::all_of(block.columns, [&](int column) { return find(row, column); });
    });
}

void ShownCells::fill(const QRect& area)
{
    m_tag.recount();
    const ZunTable& table = m_tag.getTable();
    const auto inView = table.cellsIn(table.viewport()->rect()).rows;
    const bool all = std::exchange(m_outOfDate, false);
    std::erase_if(m_cells,
                  [&](const auto& entry) { return all || !std::ranges::binary_search(inView, entry.first.first); });

    const ZunTable::Block block = table.cellsIn(area);
    for (const int row : block.rows) {
        for (const int column : block.columns) {
            if (find(row, column) || !table.model()->hasIndex(row, column))
                continue;
            ZunTableCell cell = ZunTableCell::content(m_tag, row, column);
            if (cell.icon && cell.icon->getImageIcon().isNull())
                await(*cell.icon);
            m_cells.emplace(std::pair(row, column), std::move(cell));
        }
    }
}

// Once for each icon: one that never gets a picture would collect a callback for every cell that scrolls by.
void ShownCells::await(GuiIcon& icon)
{
    std::erase_if(m_awaited, [](const TagPointer<GuiIcon>& awaited) {
        const Ref<GuiIcon> held = awaited.lock();
        return !held || !held->getImageIcon().isNull();
    });
    if (std::ranges::any_of(m_awaited, [&](const auto& awaited) { return awaited.lock().get() == &icon; }))
        return;
    m_awaited.emplace_back(&icon);
    icon.waitUntilAvailable([viewport = QPointer(m_tag.getTable().viewport())](const QImage&) {
        if (viewport)
            viewport->update();
    });
}

void ShownCells::trace(Tracer& tracer)
{
    for (auto& [position, cell] : m_cells)
        tracer(cell.icon);
}

} // namespace zun
