// <Cell> and <Cell.default>: one value of a grid, with its key, its `calc` and `link` expressions and its picture.
//
// The look is chosen once, by the kind that the cell has when it comes into a grid. A later kind changes the editor.
#pragma once

#include "gui/grid/CellFace.h"
#include "gui/grid/Sheet.h"
#include "gui/tags/grid/GridElement.h"
#include "gui/util/Images.h"

namespace zun {

class GuiRow;

class GuiCell : public GridElement {
public:
    static const PropTable& props();

    // Null outside a row.
    GuiRow* getRow() const;

    // Nothing unless the cell's row is among the rows of that grid.
    std::optional<Sheet::Place> placeIn(const GuiGrid& grid) const;

    // The sum of the spans before the cell.
    Length getColumn() const { return m_column; }
    int getColSpan() const { return m_colSpan; }

    Value getValue() override { return m_value ? m_value : NullNode::self; }
    void setValue(Location, const Value& value) override;

    // Equal, or an empty text in place of null.
    bool isEquivalentTo(const AbsNode& value);

    bool hasActiveLink() const;
    void followLink() { evalDelayedExpr(this, m_link); }
    bool isBeingEdited() const;

    // For a cell in a grid.
    CellFace getFace() const;

    // The cell's step of a calculation pass. What its expressions throw reaches the caller.
    void calculate(GuiGrid& grid);

    void bind(Location location, AbsNode& record);
    void save(Location location, AbsNode& record);

    // Leaves a heading as it is: a locked cell that neither a record nor a calculation could fill again.
    void clear();

    void toHtml(StrBuffer& buffer, int indent) override;
    void trace(Tracer& tracer) override;

private:
    friend class GuiRow;

    void init(Env& env) override;
    void sizeChanged() override;

    void chooseLook();
    QString getText() const;
    QColor getTextColour() const;

    void setColSpan(int span);
    void setImage(const PropWrite& write);

    Key m_key;
    Value m_value;
    Value m_calc;
    Value m_link;
    Value m_dimExpression;
    int m_colSpan = 1;
    ImageProperty m_image;
    QPixmap m_picture;
    std::optional<CellFace::Look> m_look;

    // The row keeps these.
    int m_index = 0;
    Length m_column = 0;
};

class GuiCell_default final : public GuiCell {
public:
    void becomeDefaultOf(GuiGrid& grid);

private:
    void setLogicalParent(GuiAbsComp* parent) override;
};

} // namespace zun
