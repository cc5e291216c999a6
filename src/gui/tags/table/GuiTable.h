// <Table>: rows of records or of a model method, in columns that `format` describes.
//
// Whatever replaces or reorders the rows or the columns first ends the edit under way, so that its value still goes
// where the user typed it.
#pragma once

#include "gui/table/ShownCells.h"
#include "gui/table/ZunCellEditor.h"
#include "gui/table/ZunTable.h"
#include "gui/table/ZunTableModel.h"
#include "gui/tags/TagRoles.h"

namespace zun {

class GuiTable final : public GuiComp, public TableRole {
public:
    static const PropTable& props();

    Value getValue() override;
    void setValue(Location location, const Value& value) override;
    bool save(Location location, const Value& record) override;
    void refresh() override;
    void toHtml(StrBuffer& buffer, int indent) override;
    void handleClickOutside(const QPoint& globalPosition) override;
    void trace(Tracer& tracer) override;

    // What the widget, the cells and the editor ask

    ZunTable& getTable() const { return widget<ZunTable>(); }
    ZunTableModel& getModel() { return m_model; }
    const ZunTableModel& getModel() const { return m_model; }
    ShownCells& getShownCells() { return m_cells; }
    const ShownCells& getShownCells() const { return m_cells; }

    bool getEditable() const { return m_editable; }
    bool getStyled() const { return m_styled; }
    int getSortCol() const { return m_sortColumn; }
    bool getSortAscend() const { return m_sortAscending; }

    // Null for a column without one.
    GuiComp* getColEditor(int column) const;
    bool columnIsEditable(int column) const { return m_editable && getColEditor(column); }

    // Changes whenever the rows or the columns are replaced or sorted.
    int getStructureVersion() const { return m_structureVersion; }

    // Changes when the number comes to mean another row, as far as that can be known.
    quintptr identityOf(int row) const;

    // Gives the widget the numbers of rows and columns as they are now.
    void recount();
    void countIfPending();

    // What the user did

    void selectionChanged();
    void editCell(int row, int column, quintptr identitySeen);
    void clicked(const QModelIndex& cell);
    void doubleClicked(bool onCell);
    void headingClicked(int column, bool ascending);

private:
    static constexpr int NOT_SORTED = -1;
    static constexpr int NO_SORTING = -2;

    void init(Env& env) override;
    void afterBind() override { maintainGui(); }

    void setModelFun(const PropWrite& write);
    void setFormat(const PropWrite& write);
    void attachEditors(Location location, bool formatsAreNew);
    void restructure();
    void reshape(int rows, int columns);

    Value getSelect() const;
    void setSelect(const PropWrite& write);
    void selectListed(const PropWrite& write, const NodeList& indices);
    void setSelectAll(const PropWrite& write);
    void selectEveryRow(const PropWrite& write);
    void setMultiSelect(bool multiple);
    void select(const std::vector<int>& rows);
    void deselectAll();

    std::optional<int> getSort(bool ascending) const;
    Value setSort(const PropWrite& write, bool ascending);
    void sortTable(int column, bool ascending);

    void fireClick(const QString& event);
    void setEditable(bool editable);
    void setStyled(bool styled);
    Value getHitCell() const;
    void setHitCell(const PropWrite& write);
    void setHeadingHeight(const PropWrite& write);
    void setRowHeight(const PropWrite& write);

    ZunTableModel m_model{*this};
    ShownCells m_cells{*this};
    ZunCellEditor m_editor{*this};
    NodeList m_columnEditors; // the `editor` entries as they were evaluated, the refused ones too

    std::optional<std::pair<int, int>> m_hitCell;
    int m_sortColumn = NOT_SORTED;
    bool m_sortAscending = true;
    bool m_editable = false;
    bool m_styled = false;

    int m_structureVersion = 0;
    bool m_inSelectEvent = false;
    bool m_columnsPending = false;
    bool m_countPending = false;
    bool m_counting = false;
};

} // namespace zun
