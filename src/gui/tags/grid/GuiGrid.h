// <Grid>: a small spreadsheet. Its structure and layout stand in GuiGrid.cpp, calculation and records in
// GuiGridValues.cpp, and the active cell in GuiGridEditing.cpp.
//
// Every event, expression and handler may remove rows or open another cell. So nothing is known to be in the grid after
// script code has run, and when a script has opened a cell in the middle of an activation, its choice stands.
#pragma once

#include "gui/grid/GridPanel.h"
#include "gui/tags/GuiContainer.h"
#include "gui/tags/TagRoles.h"
#include "gui/tags/grid/CellEditor.h"
#include "gui/tags/grid/GuiRow.h"
#include "misc/ScopedValue.h"

namespace zun {

class GuiGrid final : public GuiContainer, public GridRole {
public:
    static constexpr int DEFAULT_CELL_WIDTH = 100;
    static constexpr int DEFAULT_CELL_HEIGHT = 20;

    static const PropTable& props();

    // For the framework

    Value doPart(Env& env, Location location, bool add, AbsNode& part) override;
    Value getCell(Location location, int row, int column) override;
    bool onCellKeyPress(int key) override;
    void doSpecialLayout() override { layoutSheet(false); }
    void refresh() override { getPanel().repaintSoon(); }
    bool save(Location location, const Value& record) override;
    void toHtml(StrBuffer& buffer, int indent) override;
    void trace(Tracer& tracer) override;

    // The editors stay out of it: a combo would take the pass for a reason to choose its first entry.
    void maintainDown(bool force) override { GuiComp::maintainDown(force); }

    // For the rows and cells

    GridPanel& getPanel() const { return widget<GridPanel>(); }
    const std::vector<Ref<GuiRow>>& getRows() const { return m_rows; }
    GuiColumn* getCol(Length position) const; // null where there is none
    const GuiCell_default* getDefElem() const { return m_defElem.get(); }
    bool isEnabled() const { return widget().isEnabled(); }
    bool getUnderlineLink() const { return m_underlineLink; }

    void cellRemoved(const GuiCell& cell, Sheet::Place place);
    ScopedValue<Ref<GuiCell>> setCalcCell(GuiCell* cell) { return {m_calcCell, cell}; }

    bool isEditing(const GuiCell& cell) const { return m_editor && m_activeCell == &cell; }

    // The editor follows its cell's value, unless the user has typed. But typing never outlasts the record it was for.
    void activeValueChanged();
    void reloadEditor();

    // For the panel

    GuiCell& cellAt(Sheet::Place place) const { return *m_rows[place.row]->getCells()[place.index]; }
    Qt::Orientations draggableBorders() const;

    // Places the cells for a look at them, while changes of size still count for the first layout.
    void previewLayout();
    void prepareCells();
    void shown();
    void hidden();

    void onMouseClicked(GuiCell* cell);
    void leaveActiveCell();

    // Closes the active cell if text has been typed into it, even in a disabled grid.
    void commitTyping();

private:
    enum class Cause { Keys, Mouse };

    void init(Env& env) override;
    void initializeComp(Env& env, Component* parent) override;

    // Structure

    int countRows() const { return int(m_rows.size()); }
    void doRowPart(Location location, bool add, GuiRow& row);
    void doColumnPart(bool add, GuiColumn& column);
    void addListedRow(Location location, AbsNode& entry);
    void addClone(Location location, int position);
    void addRow(GuiRow& row, int position);
    void insertRow(GuiRow& row, int position);
    void removeRow(Location location, int index);
    void renumberFrom(int index);
    void createDefaultCell();

    // Positions, as scripts see them

    Value positionOf(const Ref<GuiCell>& cell) const;
    GuiCell* getCellByPosition(const PropWrite& write) const;

    // Layout

    void layoutSheet(bool force);
    void placeCells();
    Sheet::RowSizes measure(const GuiRow& row) const;

    // Values

    void calculate();
    void calculateIfDue();
    void setEditFun(const PropWrite& write);
    Value callEditHandler(GuiCell& cell, const Value& entered);
    Value passToEditHandler(GuiCell& cell, const Value& entered);
    void acceptEdit(GuiCell& cell, const Value& value);
    void fireGuarded(const QString& event);

    void bindMembers(Location location, const Value& record) override;
    void saveMembers(Location location, const Value& record) override;

    // Editing

    void createEditors();
    bool filterEditorEvent(CellEditor& editor, QEvent& event);
    void editorLostFocus(CellEditor& editor);

    void activateCell(Ref<GuiCell> cell, Cause cause);
    void openCell(GuiCell& cell, Cause cause);
    void lendEditor(GuiCell& cell, CellEditor& editor, Cause cause);
    void placeEditor();
    void revealEditor();
    void toggleTick(GuiCell& cell);
    void closeActiveCell();
    CellEditor* clearActiveCell();
    void hideEditor(CellEditor* editor);
    void commitChoice();

    void tabToNextCell(bool forward);
    GuiCell* findHorizCell(int step) const;
    GuiCell* findVertCell(int step) const;

    std::vector<Ref<GuiRow>> m_rows;
    std::vector<Ref<GuiColumn>> m_cols;
    Ref<GuiRow_default> m_defRow;
    Ref<GuiCell_default> m_defElem;
    std::vector<std::optional<int>> m_lentSizes; // those of the default cell and the columns, at the last layout

    ScriptMethod m_edit;
    bool m_fixedCellWidth = false;
    bool m_fixedCellHeight = false;
    bool m_underlineLink = true;
    bool m_hitCellAll = false;
    bool m_created = false;
    bool m_layoutOK = false;
    bool m_needsRecalc = true;

    std::optional<CellEditors> m_editors;
    Ref<GuiCell> m_activeCell;      // always among the cells
    CellEditor* m_editor = nullptr; // the one that the active cell has; none yet during its `hitCell` event
    unsigned m_activation = 0; // changes with the active cell, so that a caller can tell that a script came between
    Ref<GuiCell> m_lastHit;
    Ref<GuiCell> m_editedCell;
    Ref<GuiCell> m_calcCell;
};

} // namespace zun
