#include "gui/tags/grid/GuiRow.h"

#include "gui/tags/grid/GuiGrid.h"
#include "misc/ScopedValue.h"
#include "parse/node/decl/GuiDefNode.h"
#include "parse/node/type/CollectionTypes.h"

namespace zun {

const PropTable& GuiRow::props()
{
    using namespace Globals;
    using Self = GuiRow;
    // clang-format off
    static const auto table = extend<Self>(GridElement::props(), {
        {KEY, Kind::Symbol, [](Self& self) { return self.m_key.asWritten(); },
                            [](Self& self, const PropWrite& write) { self.m_key.set(write); }},
        {INDEXED, Kind::Boolean, &Self::m_indexed},
        {TYPE, Kind::Type, &Self::getValueType, &Self::setType},
        {ROW, Kind::Int, &Self::getRowIdx, Refuse{"'row' property not setable"}},
    });
    // clang-format on
    return table;
}

GuiCell* GuiRow::getCellAtColumn(Length position) const
{
    const auto found = std::ranges::find(m_cells, position, [](const Ref<GuiCell>& cell) { return cell->m_column; });
    return found == m_cells.end() ? nullptr : found->get();
}

TypeNode* GuiRow::getValueType() const
{
    return m_valueType ? m_valueType.get() : MapTypeNode::defaultType();
}

Ref<GuiRow> GuiRow::cloneAsRow(GuiGrid& grid)
{
    const Ref<GuiRow> held(this);
    const ComponentClass& plainRow = *GuiDefNode::getGuiClass(env().getDefaultParser(), this, "Row");
    const Ref<Component> made = getDef().createCopy(env(), plainRow, getDis(), &grid);
    const Ref<GuiRow> clone = made ? made->as<GuiRow>() : nullptr;
    if (clone)
        clone->m_cloneOf = this;
    return clone;
}

void GuiRow::checkParts()
{
    for (const Ref<GuiCell>& cell : m_cells) {
        if (!cell->m_look)
            cell->chooseLook();
    }
}

Value GuiRow::doPart(Env& env, Location location, bool add, AbsNode& part)
{
    const Ref<GuiRow> held(this);
    const Ref<GuiCell> cell = part.as<GuiCell>();
    if (!cell || cell->is<GuiCell_default>())
        env.error(location, "Cell expected: ", &part);
    else if (add)
        addCell(*cell);
    else if (cell->getRow() == this)
        removeCell(*cell);
    return this;
}

void GuiRow::toHtml(StrBuffer& buffer, int indent)
{
    htmlIndent(buffer, indent);
    buffer.append("<tr>\n");
    for (const Ref<GuiCell>& cell : m_cells) {
        htmlIndent(buffer, indent + 2);
        buffer.append("<td valign=top id=field");
        if (cell->getColSpan() > 1)
            buffer.append(" colspan=" + QString::number(cell->getColSpan()));
        buffer.append(">");
        cell->toHtml(buffer, 0);
        buffer.append("</td>\n");
    }
    htmlIndent(buffer, indent + 1);
    buffer.append("</tr>\n");
}

void GuiRow::trace(Tracer& tracer)
{
    GridElement::trace(tracer);
    tracer(m_cells, m_cloneOf);
}

void GuiRow::init(Env&)
{
    setOwnSize(GuiGrid::DEFAULT_CELL_HEIGHT);
}

void GuiRow::initializeComp(Env& env, Component* parent)
{
    const ScopedValue building(m_building, true);
    GridElement::initializeComp(env, parent);
}

void GuiRow::setLogicalParent(GuiAbsComp* parent)
{
    setGrid(parent ? parent->as<GuiGrid>() : nullptr);
}

void GuiRow::sizeChanged()
{
    if (m_index)
        getGrid()->getPanel().sheet().invalidate(*m_index);
}

// Only the cells of the row's own markup have their columns when their look is chosen.
void GuiRow::addCell(GuiCell& cell)
{
    if (const Ref<GuiRow> former = cell.getRow())
        former->removeCell(cell);
    if (cell.getRow()) // an event has put it somewhere meanwhile
        return;
    m_cells.emplace_back(&cell);
    cell.setParent(this);
    renumberFrom(int(m_cells.size()) - 1);
    if (const GuiGrid* grid = getGrid()) {
        if (m_building)
            cell.setTeacher(grid->getCol(cell.m_column));
        cell.chooseLook();
    }
}

void GuiRow::removeCell(GuiCell& cell)
{
    m_cells.erase(m_cells.begin() + cell.m_index);
    renumberFrom(cell.m_index);
    cell.setParent(nullptr);
    cell.m_look.reset();
    if (const Ref<GuiGrid> grid = m_index ? getGrid() : nullptr)
        grid->cellRemoved(cell, {*m_index, cell.m_index});
}

void GuiRow::renumberFrom(int index)
{
    for (; index < std::ssize(m_cells); ++index) {
        const GuiCell* before = index > 0 ? m_cells[index - 1].get() : nullptr;
        m_cells[index]->m_index = index;
        m_cells[index]->m_column = before ? before->m_column + before->m_colSpan : 0;
    }
    sizeChanged();
}

// A template stands for the first of its clones.
int GuiRow::getRowIdx() const
{
    if (getGrid() && is<GuiRow_default>()) {
        for (const Ref<GuiRow>& row : getGrid()->getRows()) {
            if (row == this || row->m_cloneOf == this)
                return *row->m_index;
        }
    }
    return m_index.value_or(-1);
}

void GuiRow::setType(const PropWrite& write)
{
    if (auto* type = write.value.as<TypeNode>())
        m_valueType = type;
    else
        write.refuse("type expected: ");
}

} // namespace zun
