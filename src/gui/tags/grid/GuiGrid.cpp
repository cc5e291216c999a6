// A grid's properties, its rows and columns, and their layout.

#include "gui/tags/grid/GuiGrid.h"

#include "platform/window/Theme.h"

namespace zun {

namespace {

// insertRow takes any negative position as the end, so a script that lists a row with position -3
// appends it too.
constexpr int AT_THE_END = -1;

} // namespace

const PropTable& GuiGrid::props()
{
    using namespace Globals;
    using Self = GuiGrid;
    // Makes a getter that works out the cell's position at each read, so it follows rows that come
    // and go. Once the cell has left the grid it gives null.
    const auto position = [](Ref<GuiCell> Self::*cell) {
        return [cell](Self& self) { return self.positionOf(self.*cell); };
    };
    const auto setRecalc = [](Self& self, bool recalc) {
        if (recalc)
            self.calculate();
    };
    // Acts as a click would, so a link is followed or a tick toggled. Where getCellByPosition
    // gives null, the active cell stays as it is.
    const auto setHitCell = [](Self& self, const PropWrite& write) {
        if (GuiCell* cell = self.getCellByPosition(write))
            self.activateCell(cell, Cause::Mouse);
    };
    const auto refuseModCell = [](Self& self, const Value&) { env().error(&self, "can't set modCell"); };
    // clang-format off
    static const auto table = extend<Self>(GuiContainer::props(), {
        {FIXED_WIDTH, Kind::Boolean, &Self::m_fixedCellWidth},
        {FIXED_HEIGHT, Kind::Boolean, &Self::m_fixedCellHeight},
        {UNDERLINE_LINK, Kind::Boolean, &Self::m_underlineLink,
                                        [](Self& self, bool on) { self.m_underlineLink = on; self.refresh(); }},
        {HIT_CELL_ALL, Kind::Boolean, &Self::m_hitCellAll},
        {RECALC, Kind::Vague, position(&Self::m_calcCell), setRecalc},
        {EDIT, Kind::Identifier, &Self::m_edit, &Self::setEditFun},
        {ROWS, Kind::Int, &Self::countRows, Refuse{"can't set rows"}},
        {COLS, Kind::Int, [](Self& self) { return self.m_cols.size(); }, Refuse{"can't set cols"}},
        {HIT_CELL, Kind::List, position(&Self::m_lastHit), setHitCell},
        {MOD_CELL, Kind::List, position(&Self::m_editedCell), refuseModCell},
    });
    // clang-format on
    return table;
}

void GuiGrid::init(Env&)
{
    own(new GridPanel(*this));
    peer()->setBackground(Theme::SURFACE); // for the cells; beside them the container shows through
    widget().setAutoFillBackground(false);
}

void GuiGrid::initializeComp(Env& env, Component* parent)
{
    // Both must exist before the parts come in and before any layout: placeCells dereferences
    // m_defElem, and openCell uses m_editors, without a check.
    createEditors();
    createDefaultCell();
    GuiContainer::initializeComp(env, parent);
    m_created = true;
    if (m_layoutOK) // an expression in the markup has asked for it too early
        layoutSheet(true);
}

void GuiGrid::toHtml(StrBuffer& buffer, int indent)
{
    if (!getReport())
        return;
    buffer.append("\n");
    htmlIndent(buffer, indent);
    buffer.append("<table>\n");
    for (const Ref<GuiRow>& row : m_rows)
        row->toHtml(buffer, indent + 1);
    htmlIndent(buffer, indent);
    buffer.append("</table>\n");
}

void GuiGrid::trace(Tracer& tracer)
{
    GuiContainer::trace(tracer);
    tracer(m_rows, m_cols, m_defRow, m_defElem, m_activeCell, m_lastHit, m_editedCell, m_calcCell);
    m_edit.trace(tracer);
    // Empty until initializeComp has called createEditors.
    if (m_editors) {
        for (const auto& editor : m_editors->all())
            editor->trace(tracer);
    }
}

// Structure

Value GuiGrid::doPart(Env& env, Location location, bool add, AbsNode& part)
{
    // Removing a row or hiding an editor can run script code that drops the last other reference
    // to the grid or to the part.
    const Ref<GuiGrid> held(this);
    const Value heldPart(&part);
    if (auto* defRow = part.as<GuiRow_default>()) {
        m_defRow = add ? defRow : nullptr;
        // A default row with an index stands among the rows of a grid and keeps that grid.
        if (add && !defRow->getIndex())
            defRow->setGrid(this);
    } else if (auto* defElem = part.as<GuiCell_default>()) {
        // Taking the default cell away puts a fresh one in its place, since layout relies on there
        // being one.
        add ? void(m_defElem = defElem) : createDefaultCell();
        m_defElem->setGrid(this);
        refresh();
    } else if (auto* row = part.as<GuiRow>()) {
        doRowPart(location, add, *row);
    } else if (auto* column = part.as<GuiColumn>()) {
        doColumnPart(add, *column);
    } else if (part.is<IntNode>()) {
        // With an integer, `+= 2` inserts a clone of the default row at index 2, and `-= 2`
        // removes the row at index 2.
        add ? addClone(location, part.intValue(env, location)) : removeRow(location, part.intValue(env, location));
    } else if (!part.is<VectorNode>() && !part.is<PairNode>()) {
        env.error(location, "Row, Column, or Cell.default expected: ", &part);
    } else if (!add) {
        env.error(location, "single grid row expected as right operand of '-='");
    } else {
        const auto* vector = part.as<VectorNode>();
        // A vector holds several entries, while a pair is itself one entry and is wrapped so that
        // the same loop serves both.
        for (const Value& entry : vector ? NodeList(vector->getVector()) : NodeList{heldPart})
            addListedRow(location, *entry);
    }
    return held;
}

// The index, and not the grid, tells whether a row stands in a grid: removeRow clears only the
// index, so a removed row may still name its former grid.
void GuiGrid::doRowPart(Location location, bool add, GuiRow& row)
{
    // A row from the markup already knows its grid but has no index. It goes in without a layout
    // or a resize for each row.
    if (add && !m_created && row.getGrid() == this && !row.getIndex())
        insertRow(row, AT_THE_END);
    else if (add)
        addRow(row, AT_THE_END);
    else if (!row.getGrid())
        env().error(location, "dynamically inserted grid row can not be removed using '-='");
    else if (row.getGrid() != this || !row.getIndex())
        env().error(location, "right operand of '-=' is not a row of grid");
    else
        removeRow(location, *row.getIndex());
}

void GuiGrid::doColumnPart(bool add, GuiColumn& column)
{
    if (add) {
        m_cols.emplace_back(&column);
        column.setGrid(this);
    } else if (const auto found = std::ranges::find(m_cols, Ref(&column)); found != m_cols.end()) {
        m_cols.erase(found);
    }
    // placeCells notices a change only when the list of own sizes differs, which replacing a
    // column by one of equal size would not show.
    getPanel().sheet().invalidateAll();
}

// (row) or (row position)
void GuiGrid::addListedRow(Location location, AbsNode& entry)
{
    const auto* list = entry.as<PairNode>();
    const Ref<GuiRow> row = list ? list->getHead()->as<GuiRow>() : nullptr;
    const Value position = list && list->getTail() ? list->getTail()->getHead() : NullNode::self;
    if (row && (position->isNull() || position->is<IntNode>()))
        addRow(*row, position->isNull() ? AT_THE_END : position->intValue(env(), location));
    else
        env().error(location, "list of a grid row and its position expected: ", &entry);
}

void GuiGrid::addClone(Location location, int position)
{
    if (!m_defRow)
        env().error(location, "no default row definition");
    else if (const Ref<GuiRow> clone = m_defRow->cloneAsRow(*this))
        addRow(*clone, position);
}

// A row that already stands in a grid, even this one, is taken out first, so the position counts
// without it. With rows A, B, C, adding A at 2 leaves B, C and then gives B, C, A.
void GuiGrid::addRow(GuiRow& row, int position)
{
    if (const Ref<GuiGrid> former = row.getIndex() ? row.getGrid() : nullptr)
        former->removeRow(this, *row.getIndex());
    if (row.getIndex()) // an event has put it somewhere meanwhile
        return;
    insertRow(row, position);
    layoutSheet(true);
    getPanel().propagateResize({0, row.getSize()});
}

// Keeps m_rows, the sheet and the row indexes in step, but leaves the layout to the caller. With
// three rows, positions -1 and 7 both give index 3, while 1 moves the old rows 1 and 2 to 2 and 3.
void GuiGrid::insertRow(GuiRow& row, int position)
{
    const int index = position < 0 ? countRows() : std::min(position, countRows());
    row.setGrid(this);
    row.checkParts();
    m_rows.emplace(m_rows.begin() + index, &row);
    getPanel().sheet().insertRow(index);
    renumberFrom(index);
}

void GuiGrid::removeRow(Location location, int index)
{
    if (index < 0 || index >= countRows()) {
        env().error(location, "row index out of range: " + QString::number(index));
        return;
    }
    // Keeps the row alive past the erase, since its size is still needed at the end.
    const Ref<GuiRow> row = m_rows[index];
    // The active cell must be among the cells, so it is given up before its row goes. Text typed
    // into it is dropped, not committed.
    CellEditor* editor = m_activeCell && m_activeCell->getRow() == row.get() ? clearActiveCell() : nullptr;
    row->setIndex(std::nullopt);
    m_rows.erase(m_rows.begin() + index);
    getPanel().sheet().removeRow(index);
    renumberFrom(index);
    layoutSheet(true);
    // Hiding can move the focus and so run script code, which must find rows, indexes and layout
    // already consistent.
    hideEditor(editor);
    getPanel().propagateResize({0, -row->getSize()});
}

void GuiGrid::renumberFrom(int index)
{
    for (; index < countRows(); ++index)
        m_rows[index]->setIndex(index);
}

void GuiGrid::cellRemoved(const GuiCell& cell, Sheet::Place place)
{
    getPanel().endDrag();
    getPanel().sheet().removeCell(place);
    refresh();
    // Comes last for the same reason as in removeRow, and drops typed text likewise.
    if (m_activeCell == &cell)
        hideEditor(clearActiveCell());
}

void GuiGrid::createDefaultCell()
{
    const auto fresh = create<GuiCell_default>("Cell.default", this, getDis());
    if (!fresh)
        throw Error("can't create the default cell of a grid");
    fresh->becomeDefaultOf(*this);
    // Assigned only after the new cell is set up, so a failure leaves the former default cell in
    // place.
    m_defElem = fresh;
}

// Positions

GuiColumn* GuiGrid::getCol(Length position) const
{
    return position >= 0 && position < std::ssize(m_cols) ? m_cols[position].get() : nullptr;
}

Value GuiGrid::getCell(Location, int row, int column)
{
    return row >= 0 && row < countRows() ? m_rows[row]->getCellAtColumn(column) : nullptr;
}

Value GuiGrid::positionOf(const Ref<GuiCell>& cell) const
{
    const std::optional<Sheet::Place> place = cell ? cell->placeIn(*this) : std::nullopt;
    // The column counts spans, not cells: in row 1, a cell that follows one of span 2 gives (1 2),
    // though it is second in its row.
    return place ? Value(PairNode::createIntList2(place->row, double(cell->getColumn()))) : NullNode::self;
}

// Null after a report, and for (row null), which names a whole row.
GuiCell* GuiGrid::getCellByPosition(const PropWrite& write) const
{
    const auto* list = write.value.as<PairNode>();
    if (!list || list->size() != 2)
        return write.refuse("list of two integers expected: "), nullptr;
    const int row = list->getHead()->intValue(write.env, write.location);
    // Checked before the second entry, so (9 null) is refused in a grid of three rows.
    if (row < 0 || row >= countRows())
        return write.error("row out of range: " + QString::number(row)), nullptr;
    const AbsNode& second = *list->getTail()->getHead();
    if (second.isNull())
        return nullptr;
    const int column = second.intValue(write.env, write.location);
    GuiCell* cell = m_rows[row]->getCellAtColumn(column);
    if (!cell)
        write.error("column out of range: " + QString::number(column));
    return cell;
}

// Layout

Qt::Orientations GuiGrid::draggableBorders() const
{
    return Qt::Orientations().setFlag(Qt::Horizontal, !m_fixedCellWidth).setFlag(Qt::Vertical, !m_fixedCellHeight);
}

void GuiGrid::previewLayout()
{
    // m_layoutOK stays false, so the next layoutSheet(false) still does its full work.
    if (!m_layoutOK)
        placeCells();
}

void GuiGrid::layoutSheet(bool force)
{
    // The flag is set even when forced. Without force, only the first call gets past this line
    // while the flag stays set.
    if (std::exchange(m_layoutOK, true) && !force)
        return;
    placeCells();
    getPanel().endDrag();
    getPanel().fitToSheet();
    // Needs the bounds that placeCells has just worked out.
    placeEditor();
}

// Rows and cells tell when their sizes change. A column or a default cell may serve several grids, and is asked.
void GuiGrid::placeCells()
{
    Sheet& sheet = getPanel().sheet();
    std::vector lentSizes{m_defElem->getOwnSize()};
    for (const Ref<GuiColumn>& column : m_cols)
        lentSizes.push_back(column->getOwnSize());
    // The exchange stores a copy and gives back the former sizes, so the new list is compared with
    // the one of the last layout. Adding a column changes its length and counts as well.
    if (std::exchange(m_lentSizes, lentSizes) != lentSizes)
        sheet.invalidateAll();
    sheet.layOut([this](int row) { return measure(*m_rows[row]); });
}

// Also gives the cells their teachers.
Sheet::RowSizes GuiGrid::measure(const GuiRow& row) const
{
    Sheet::RowSizes sizes{row.getSize()};
    Length position = 0;
    for (const Ref<GuiCell>& cell : row.getCells()) {
        // The teacher is the column at the cell's first position, also when the cell spans
        // several; beyond the last column it is null.
        cell->setTeacher(getCol(position));
        // A negative span counts as 0 and gives the cell no width.
        const Length end = position + std::max(cell->getColSpan(), 0);
        Length width = 0;
        for (; position < end && getCol(position); ++position)
            width += getCol(position)->getSize();
        // Positions without a column take the cell's own size. With columns of 50 and 70, a cell
        // of size 100 and span 3 at position 1 gets 70 + 2 * 100 = 270.
        sizes.widths.push_back(width + (position < end ? (end - position) * cell->getSize() : 0));
        // The loop stops at the last column, so the rest of the span has to be skipped here.
        position = end;
    }
    return sizes;
}

} // namespace zun
