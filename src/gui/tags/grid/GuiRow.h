// <Row> and <Row.default>: a line of cells, and the record that they are bound to.
//
// A cell stands in one row and a row in one grid, once; adding either somewhere else moves it. So both can know their
// own positions, and no position is ever searched for.
#pragma once

#include "gui/tags/grid/GuiCell.h"

namespace zun {

class GuiRow : public GridElement {
public:
    static const PropTable& props();

    // Script code may change them, so a loop that runs any walks a copy.
    const std::vector<Ref<GuiCell>>& getCells() const { return m_cells; }

    // The cell that starts at that column position; null when none does.
    GuiCell* getCellAtColumn(Length position) const;

    // Nothing while the row is not among its grid's rows.
    const std::optional<int>& getIndex() const { return m_index; }
    void setIndex(std::optional<int> index) { m_index = index; }

    const Key& getKey() const { return m_key; }
    TypeNode* getValueType() const;

    // A new <Row> from this one's markup, which no field of the owner names; null after a report.
    Ref<GuiRow> cloneAsRow(GuiGrid& grid);

    // Gives a look to the cells that were made outside a grid.
    void checkParts();

    Value doPart(Env& env, Location location, bool add, AbsNode& part) override;
    void toHtml(StrBuffer& buffer, int indent) override;
    void trace(Tracer& tracer) override;

private:
    friend class GuiCell;

    void init(Env& env) override;
    void initializeComp(Env& env, Component* parent) override;
    void setLogicalParent(GuiAbsComp* parent) override;
    void sizeChanged() override;

    void addCell(GuiCell& cell);
    void removeCell(GuiCell& cell);
    void renumberFrom(int index);

    int getRowIdx() const;
    void setType(const PropWrite& write);

    std::vector<Ref<GuiCell>> m_cells;
    std::optional<int> m_index;
    Key m_key;
    Ref<TypeNode> m_valueType;
    Ref<GuiRow> m_cloneOf;
    bool m_indexed = true; // only read back: the grid's own flag is the one that counts
    bool m_building = false;
};

// The template of the rows that a script adds by number.
class GuiRow_default final : public GuiRow {};

} // namespace zun
