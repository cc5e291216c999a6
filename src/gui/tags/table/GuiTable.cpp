/*
 * Joins the model, which knows the rows and columns, to the widget that shows them, the shown
 * cells and the cell editor. New data, a model method or formats go through restructure, which
 * clears the selection and then has reshape give the widget its new size; recount does so when
 * only the counts may have moved. Model methods, editor expressions and event handlers are scripts
 * that can call back into the table at nearly every step. Hence the flags, the structure version
 * and the repeated checks after such calls. Selection changes made here pass through
 * selectionChanged, which drops the cached cells before the handler runs.
 */
#include "gui/tags/table/GuiTable.h"

#include "gui/GuiUtil.h"
#include "gui/tags/button/ButtonTags.h"
#include "misc/Format.h"
#include "misc/ScopedValue.h"
#include "parse/node/type/CollectionTypes.h"
#include "platform/window/WindowHost.h"

#include <numeric>

namespace zun {

namespace {

// A null value gives an empty cell, and a value that formats to a tick mark is written as a plain
// x.
QString reportText(const AbsNode& value, const std::optional<QString>& pattern)
{
    const QString text = value.isNull() ? QString() : formatValue(value, pattern);
    return text == u"✓" ? "x" : text;
}

} // namespace

const PropTable& GuiTable::props()
{
    using namespace Globals;
    using Self = GuiTable;
    const auto setData = [](Self& self, const PropWrite& write) { self.setValue(write.location, &write.value); };
    // The two sort properties share one getter and one setter with the direction bound in, as the
    // two row colours do with `odd`.
    const auto sortedBy = [](bool ascending) { return [=](Self& self) { return self.getSort(ascending); }; };
    const auto sortBy = [](bool ascending) {
        return [=](Self& self, const PropWrite& write) { return self.setSort(write, ascending); };
    };
    const auto colour = [](bool odd) { return [=](Self& self) { return self.getTable().getRowColour(odd); }; };
    const auto setColour = [](bool odd) {
        return [=](Self& self, const QColor& value) { self.getTable().setRowColour(odd, value); };
    };
    // clang-format off
    static const auto table = extend<Self>(GuiComp::props(), {
        {DATA, Kind::Vector, &Self::getValue, setData},
        {MODEL, Kind::Identifier, [](Self& self) { return self.m_model.getMethod().identifier(); }, &Self::setModelFun},
        {FORMAT, Kind::Vector, [](Self& self) { return self.m_model.getColFormats(); }, &Self::setFormat},
        {SELECT, Kind::Vague, &Self::getSelect, &Self::setSelect},
        {SELECT_ALL, Kind::Boolean, [](Self&) { return Value(NullNode::self); }, &Self::setSelectAll},
        {COLUMN, Kind::Int, [](Self& self) { return self.getTable().selectedColumn(); },
                            Refuse{"'column' property is not setable"}},
        {MULTI_SELECT, Kind::Boolean, [](Self& self) { return self.getTable().isMultiple(); }, &Self::setMultiSelect},
        {AUTO_SIZE, Kind::Boolean, [](Self& self) { return self.getTable().header().isAutoSize(); },
                                   [](Self& self, bool on) { self.getTable().header().setAutoSize(on); }},
        {EDITABLE, Kind::Boolean, &Self::m_editable, &Self::setEditable},
        {STYLED, Kind::Boolean, &Self::m_styled, &Self::setStyled},
        {HIT_CELL, Kind::List, &Self::getHitCell, &Self::setHitCell},
        {SORT_ASCEND, Kind::Vague, sortedBy(true), sortBy(true)},
        {SORT_DESCEND, Kind::Vague, sortedBy(false), sortBy(false)},
        {HEADING_HEIGHT, Kind::Int, [](Self& self) { return self.getTable().header().headingHeight(); },
                                    &Self::setHeadingHeight},
        {ROW_HEIGHT, Kind::Int, [](Self& self) { return self.getTable().getRowHeight(); }, &Self::setRowHeight},
        {PUT, Kind::Vague, [](Self& self) { return self.m_model.getLastPutVal(); },
                           [](Self& self, const Value& value) { self.m_model.setLastPutVal(value); }},
        {BG_COLOR_ODD, Kind::String, colour(true), setColour(true)},
        {BG_COLOR_EVEN, Kind::String, colour(false), setColour(false)},
    });
    // clang-format on
    return table;
}

void GuiTable::init(Env&)
{
    own(new ZunTable(*this));
    peer()->setForeground(GuiUtil::FIELD_FOREGROUND);
    setValueType(*VectorTypeNode::defaultType());
}

void GuiTable::trace(Tracer& tracer)
{
    // The parts below hold nodes of their own, which the base class knows nothing about.
    GuiComp::trace(tracer);
    m_model.trace(tracer);
    m_cells.trace(tracer);
    m_editor.trace(tracer);
    tracer(m_columnEditors);
}

// Rows and columns

Value GuiTable::getValue()
{
    return m_model.getData() ? Value(m_model.getData()) : NullNode::self;
}

void GuiTable::setValue(Location location, const Value& value)
{
    const Ref<VectorNode> data = value->as<VectorNode>();
    // The old rows stay when the value is not a vector.
    if (!data) {
        env().error(location, "invalid GuiTable data");
        return;
    }
    // With a model method the data is only handed to the model; the edit goes on, and the
    // selection and the widget's size stay as they are.
    if (m_model.isScripted())
        return m_model.setData(*data);
    m_editor.deactivate();
    m_model.setData(*data);
    restructure();
}

bool GuiTable::save(Location location, const Value& record)
{
    // Ends the edit first, so that the value being typed is in the data when the base class saves
    // it. A table without a key leaves the edit alone.
    if (getKey() && !getKey()->isNull())
        m_editor.deactivate();
    return GuiComp::save(location, record);
}

void GuiTable::setModelFun(const PropWrite& write)
{
    IdNode& name = write.env.checkId(write.location, write.value);
    m_editor.deactivate();
    m_model.setMethod(name);
    // Makes reshape rebuild the columns even if their number stays the same, since their widths
    // may differ.
    m_columnsPending = true;
    restructure();
    // The formats are the old ones, so an invalid editor that was reported before is not reported
    // again unless it evaluates to something else.
    attachEditors(write.location, false);
}

void GuiTable::setFormat(const PropWrite& write)
{
    VectorNode& formats = write.env.checkVector(write.location, write.value);
    m_editor.deactivate();
    m_model.setColFormats(formats);
    m_columnsPending = true;
    restructure();
    attachEditors(write.location, true);
}

void GuiTable::attachEditors(Location location, bool formatsAreNew)
{
    const Ref<VectorNode> formats = m_model.getColFormats();
    // Entries that exist already survive the resize, which lets the loop tell a new editor from an
    // unchanged one.
    m_columnEditors.resize(formats ? formats->size() : 0, NullNode::self);
    m_cells.invalidate();
    for (int column = 0; column < std::ssize(m_columnEditors); ++column) {
        if (!m_model.getColFormatMap(column))
            continue;
        const Value entry = m_model.getColEntry(column, Globals::EDITOR);
        const Value editor = &derefVal(*env().evalForHost(*entry));
        // Evaluating the entry may run a script that sets another format and shrinks the list, so
        // the index is checked again before it is used.
        if (column >= std::ssize(m_columnEditors))
            return;
        // The exchange stands first because it must happen in any case; behind the `||` it would
        // be skipped for new formats. A refused editor is stored as well, and getColEditor filters
        // it out.
        const bool isNew = std::exchange(m_columnEditors[column], editor) != editor || formatsAreNew;
        if (isNew && !editor->isNull() && !ZunCellEditor::accepts(*editor))
            env().error(location, "invalid table column editor: ", entry.get());
    }
}

GuiComp* GuiTable::getColEditor(int column) const
{
    // The cast turns a negative column into a huge number, so -1 fails the size check instead of
    // indexing the list.
    const bool has = static_cast<size_t>(column) < m_columnEditors.size() && m_columnEditors[column]
                     && ZunCellEditor::accepts(*m_columnEditors[column]);
    return has ? m_columnEditors[column]->as<GuiComp>() : nullptr;
}

// The owner of a hidden table may still be under construction, so its model method is spared the question for the rows.
void GuiTable::restructure()
{
    // Keeps the table alive while the model method and the select handler run.
    const Ref<GuiTable> held(this);
    ++m_structureVersion;
    const bool hadSelection = getTable().selectionModel()->hasSelection();
    // Done while the old rows are still there. The handler hears of it only at the end, when it
    // can see the new shape.
    getTable().selectRows({});
    m_cells.invalidate();
    // The widget gets its columns but no rows, and m_countPending leaves the row count to a later
    // recount. m_counting is set meanwhile, so that a script run by the column count cannot start
    // a recount of its own.
    if (m_model.isScripted() && !widget().isVisible() && !m_counting) {
        const ScopedValue counting(m_counting, true);
        reshape(0, m_model.getColumnCount());
        m_countPending = true;
    } else {
        recount();
    }
    if (hadSelection)
        selectionChanged();
}

void GuiTable::countIfPending()
{
    if (m_countPending)
        recount();
}

// A change that a script makes from in here has invalidated the cells, and so is counted before the next paint.
void GuiTable::recount()
{
    // The model method can lead back here while it is being asked for the counts; the count under
    // way goes on alone.
    if (m_counting)
        return;
    const ZunTable& table = getTable();
    size_t selectedBefore = 0;
    {
        const ScopedValue counting(m_counting, true);
        m_countPending = false;
        const auto counts = [this] { return std::pair{m_model.getRowCount(), m_model.getColumnCount()}; };
        std::pair now = counts();
        // With nothing changed the widget is not touched, and an edit under way goes on.
        if (now == std::pair(table.countRows(), table.countColumns()) && !m_columnsPending)
            return;
        // Ending the edit stores its value, which may add or remove rows, so both counts are taken
        // again.
        if (m_editor.isActive()) {
            m_editor.deactivate();
            now = counts();
        }
        selectedBefore = table.selectedRows().size();
        reshape(now.first, now.second);
    }
    // Fewer rows can cost part of the selection: with rows 1 and 4 selected and only three rows
    // left, the number selected falls from 2 to 1 and the handler is told. This waits until
    // m_counting is released, so that the handler can cause a recount itself.
    if (table.selectedRows().size() != selectedBefore)
        selectionChanged();
}

void GuiTable::reshape(int rows, int columns)
{
    ZunTable& table = getTable();
    ++m_structureVersion;
    m_cells.invalidate();
    // The exchange comes first so that the flag is cleared even when the number of columns differs
    // too.
    if (std::exchange(m_columnsPending, false) || columns != table.countColumns()) {
        std::vector<std::optional<int>> widths(columns);
        for (int column = 0; column < columns; ++column) {
            // Only an int counts as a width. Any other entry leaves the column's width empty for
            // rebuildColumns to deal with.
            if (const Value width = m_model.getColEntry(column, Globals::WIDTH); width->is<IntNode>())
                widths[column] = width->intValue(env(), this);
        }
        table.rebuildColumns(widths);
    }
    table.setRowCount(rows);
}

quintptr GuiTable::identityOf(int row) const
{
    // The rows of a model method have no nodes to tell them apart, so the row count stands in for
    // all of them: each row of seven gives 7, and only a changed count shows. With data, the
    // address of the row's node is the identity, which follows the row when it moves.
    if (m_model.isScripted() || !m_model.getData())
        return getTable().countRows();
    return reinterpret_cast<quintptr>(m_model.getData()->get(row).get());
}

// The selection goes and comes back, and the script hears of both; except that its own handler is not called again.
void GuiTable::refresh()
{
    const Ref<GuiTable> held(this);
    m_editor.deactivate();
    if (!m_model.exists())
        return;
    ZunTable& table = getTable();
    const int countShown = table.countRows();
    const std::vector<int> selected = table.selectedRows();
    // Cleared before the recount, which then finds no selection to lose and does not call the
    // handler for it.
    table.selectRows({});
    recount();
    m_cells.invalidate();
    // Noted after the recount, so that a difference further down can only come from the select
    // handler.
    const int structure = m_structureVersion;
    const bool keeps = table.countRows() == countShown;
    // Called from within the select handler, the selection is put back silently, and the select
    // call below then finds no change to report. Otherwise, with row 2 selected, the handler first
    // runs with nothing selected and then again with row 2.
    if (keeps && m_inSelectEvent)
        table.selectRows(selected);
    else if (!selected.empty())
        selectionChanged();
    // With another number of rows the old numbers may mean other rows, so the selection stays
    // empty.
    if (!keeps)
        return;
    // The handler may just have replaced or sorted the rows; the old numbers are then not used.
    if (!selected.empty() && structure == m_structureVersion)
        select(selected);
    maintainGui();
}

// Selection

Value GuiTable::getSelect() const
{
    NodeList rows;
    for (const int row : getTable().selectedRows())
        rows.push_back(IntNode::create(row));
    // Rows 1 and 3 give a vector of both. A table with multi-selection gives a vector even for a
    // single row, one without it gives the bare int, and no selection is null in either.
    if (rows.empty() || !getTable().isMultiple())
        return rows.empty() ? NullNode::self : rows.front();
    return make<VectorNode>(std::move(rows), VectorTypeNode::create({}, TypeNode::intType));
}

void GuiTable::setSelect(const PropWrite& write)
{
    if (write.isNull())
        return deselectAll();
    select({});
    // Rows added since the last count must be in the widget before they can be selected.
    recount();
    // An editable table also gets a selected column: the one at the header's visual position 0,
    // whichever column that is now.
    const auto selectFirstColumn = [this] {
        if (m_editable && getTable().countColumns() > 0)
            getTable().setSelectedColumn(getTable().header().logicalIndex(0));
    };
    selectFirstColumn();
    if (write.value.is<IntNode>()) {
        select({write.toInt()});
        maintainGui();
    } else if (const auto* indices = write.value.as<VectorNode>()) {
        selectListed(write, NodeList(indices->getVector()));
    } else if (SymNode::isSymNamed(write.value, Globals::ALL)) {
        selectEveryRow(write);
    } else {
        write.refuse("integer, vector, or $all expected: ");
    }
}

void GuiTable::selectListed(const PropWrite& write, const NodeList& indices)
{
    // setSelect has cleared the selection by now, so a refused list leaves nothing selected.
    if (indices.size() > 1 && !getTable().isMultiple())
        return write.refuse("multi-selection attempted on a table where multiSelect=false: ");
    std::vector<int> rows;
    for (const Value& index : indices)
        rows.push_back(index->intValue(write.env, write.location));
    // Must come before the sort, as the row named first is the one to show: for 9 and 2 the table
    // scrolls to 9 and then selects 2 and 9.
    if (!rows.empty())
        getTable().scrollToRow(rows.front());
    std::ranges::sort(rows);
    select(rows);
    maintainGui();
}

void GuiTable::setSelectAll(const PropWrite& write)
{
    if (write.isTrue())
        return selectEveryRow(write);
    select({});
    m_editor.deactivate();
}

void GuiTable::selectEveryRow(const PropWrite& write)
{
    if (!getTable().isMultiple())
        return write.error("selectAll=true requires multiSelect to be also true");
    // Takes in rows not yet counted, so that `all` means the rows as they are now. Three rows give
    // 0, 1 and 2.
    recount();
    std::vector<int> rows(getTable().countRows());
    std::iota(rows.begin(), rows.end(), 0);
    select(rows);
}

void GuiTable::setMultiSelect(bool multiple)
{
    getTable().setMultiple(multiple);
    // A table going back to single selection keeps the first of its selected rows: 2 and 5 become
    // 2.
    if (const std::vector<int> rows = getTable().selectedRows(); !multiple && !rows.empty())
        select({rows.front()});
}

void GuiTable::select(const std::vector<int>& rows)
{
    // The comparison uses what the table reports before and after, not the rows asked for, so
    // choosing the same rows again does not call the handler.
    const std::vector<int> before = getTable().selectedRows();
    getTable().selectRows(rows);
    if (getTable().selectedRows() != before)
        selectionChanged();
}

void GuiTable::deselectAll()
{
    select({});
    m_editor.deactivate();
    maintainGui();
}

// Styles often depend on the selection, or on what its handler does.
void GuiTable::selectionChanged()
{
    m_cells.invalidate();
    // Tells refresh, if the handler calls it, not to call the handler again.
    const ScopedValue telling(m_inSelectEvent, true);
    fireSelect();
}

// Sorting

std::optional<int> GuiTable::getSort(bool ascending) const
{
    // Null means that sorting is off, -1 that the table is not sorted in this direction. Sorted
    // upwards by column 2, the ascending property gives 2 and the descending one -1.
    if (m_sortColumn == NO_SORTING)
        return std::nullopt;
    return ascending == m_sortAscending ? m_sortColumn : NOT_SORTED;
}

Value GuiTable::setSort(const PropWrite& write, bool ascending)
{
    std::optional<int> column;
    if (write.value.is<IntNode>())
        column = write.toInt();
    else if (write.value.is<SymNode>())
        column = m_model.findColumn(write.value);
    if (!column && !write.isNull()) {
        write.refuse("invalid sort column: ");
        return NullNode::self;
    }
    // An empty optional compares less than any number, so null comes here as well and switches
    // sorting off. A negative number only marks the table as unsorted, and does not switch sorting
    // on again. Neither moves a row.
    if (column < 0) {
        m_sortColumn = column && m_sortColumn != NO_SORTING ? NOT_SORTED : NO_SORTING;
        m_cells.invalidate();
    } else if (column >= m_model.getColumnCount()) {
        write.error("column index out of range: " + QString::number(*column));
    } else {
        sortTable(*column, ascending);
        maintainGui();
    }
    return TrueNode::self;
}

void GuiTable::sortTable(int column, bool ascending)
{
    // Row numbers mean other rows after the sort, so the selection and the edit must be gone
    // before it.
    deselectAll();
    m_model.sort(column, ascending);
    ++m_structureVersion;
    // With sorting off the rows are still put in order, but the column is not recorded, so that
    // heading clicks stay without effect.
    if (m_sortColumn != NO_SORTING)
        m_sortColumn = column;
    m_sortAscending = ascending;
    m_cells.invalidate();
}

void GuiTable::headingClicked(int column, bool ascending)
{
    if (m_sortColumn == NO_SORTING)
        return;
    sortTable(column, ascending);
    refresh();
    maintainGui();
}

// The mouse

// The edit starts before `hitCell` fires, and so in the row that was clicked, whatever the handler does to the rows.
// Handlers have run since the press too. A field would show the value that it edits, but a tick is flipped unseen.
void GuiTable::editCell(int row, int column, quintptr identitySeen)
{
    // Storing the value of the previous edit may run scripts, so the column, the counts and the
    // editor are all looked up after this.
    m_editor.deactivate();
    if (!columnIsEditable(column))
        return;
    recount();
    GuiComp* control = m_editable && column < getTable().countColumns() ? getColEditor(column) : nullptr;
    if (!control || WindowHost::instance().isBlocked(getComp()))
        return;
    // A tick is flipped only if the row still has the identity seen at the press; other editors
    // start in whatever row has the number now.
    if (!control->is<GuiOption_tick>() || identityOf(row) == identitySeen)
        m_editor.start(*control, row, column);
}

void GuiTable::clicked(const QModelIndex& cell)
{
    // Without an event method a click changes neither the hit cell nor the selection.
    if (!hasEventMethod())
        return;
    if (cell.isValid()) {
        m_hitCell = {cell.row(), cell.column()};
        fireClick(Globals::HIT_CELL);
    } else {
        // A click beside the cells forgets the last hit cell and clears the selection.
        m_hitCell.reset();
        deselectAll();
    }
    maintainGui();
}

void GuiTable::doubleClicked(bool onCell)
{
    if (!hasEventMethod())
        return;
    // Off the cells, a double click switches the automatic column widths on or off and fires no
    // event.
    if (!onCell)
        return getTable().header().setAutoSize(!getTable().header().isAutoSize());
    fireClick(Globals::DRILL);
    maintainGui();
}

// A handler often changes the cell that was clicked, and leaves it at that.
void GuiTable::fireClick(const QString& event)
{
    guarded([&] { fireEvent(event); });
    m_cells.invalidate();
}

void GuiTable::handleClickOutside(const QPoint& globalPosition)
{
    // The cell lookup works in viewport coordinates, so the global point is converted first. A
    // point over a cell keeps the selection.
    if (!getTable().cellAt(getTable().viewport()->mapFromGlobal(globalPosition)).isValid())
        deselectAll();
}

// Other properties

void GuiTable::setEditable(bool editable)
{
    if (!editable) {
        // Ended while the column still counts as editable; the selected column goes too, as
        // setSelect gives one only to an editable table.
        m_editor.deactivate();
        getTable().setSelectedColumn({});
    }
    m_editable = editable;
    m_cells.invalidate();
}

void GuiTable::setStyled(bool styled)
{
    m_styled = styled;
    m_cells.invalidate();
}

Value GuiTable::getHitCell() const
{
    return m_hitCell ? Value(PairNode::createIntList2(m_hitCell->first, m_hitCell->second)) : NullNode::self;
}

void GuiTable::setHitCell(const PropWrite& write)
{
    const auto* list = write.value.as<PairNode>();
    const NodeList pair = list ? list->elements() : NodeList();
    // A refused value leaves the previous hit cell in place.
    if (pair.size() != 2 || !pair[0]->is<IntNode>() || !pair[1]->is<IntNode>())
        return write.refuse("list of two integers expected: ");
    m_hitCell = {pair[0]->intValue(write.env, write.location), pair[1]->intValue(write.env, write.location)};
}

void GuiTable::setHeadingHeight(const PropWrite& write)
{
    if (!write.value.is<IntNode>())
        return write.refuse("heading height expected to be int: ");
    getTable().header().setHeadingHeight(write.toInt());
    // Tells the surrounding layout that the table's size hint may have changed with the heading.
    getTable().updateGeometry();
}

void GuiTable::setRowHeight(const PropWrite& write)
{
    if (!write.value.is<IntNode>())
        return write.refuse("row height expected to be int: ");
    getTable().setAllRowHeights(write.toInt());
}

// The report

void GuiTable::toHtml(StrBuffer& buffer, int indent)
{
    const Ref<GuiTable> held(this);
    m_editor.deactivate();
    const int rows = m_model.getRowCount();
    // A table without rows writes nothing at all, not even its headings.
    if (rows == 0)
        return;
    const int columns = m_model.getColumnCount();
    const auto writeRow = [&](const auto& cellAt) {
        htmlIndent(buffer, indent + 1);
        buffer.append("<tr>");
        // The row's closing tag is written outside the guarded part, so an error in one cell costs
        // the rest of that row but leaves the markup balanced, and the next row follows.
        env().catchAll(this, [&] {
            for (int column = 0; column < columns; ++column)
                buffer.append(cellAt(column));
        });
        buffer.append("</tr>\n");
    };
    htmlIndent(buffer, indent);
    buffer.append("<table>\n");
    writeRow([&](int column) -> QString { return "<th>" + m_model.getColTitle(column) + "</th>"; });
    for (int row = 0; row < rows; ++row) {
        writeRow([&](int column) -> QString {
            const Value value = m_model.getValueAt(row, column);
            return "<td valign=top id=field>" + reportText(*value, m_model.getColPattern(column)) + "</td>";
        });
    }
    htmlIndent(buffer, indent);
    buffer.append("</table>\n");
}

} // namespace zun
