// The fixture of the grid's tests.
#pragma once

#include "gui/GuiTest.h"
#include "gui/tags/grid/GuiGrid.h"

#include <QApplication>
#include <QLineEdit>

namespace zun::test {

class GridTest : public GuiTest {
protected:
    // A <Grid grid> with these properties and parts, between the text fields `before` and `after`. Its event method
    // prints each event with the cell that it is about, and then calls `react` if the members have one.
    void runGrid(const QString& properties, const QString& parts, const QString& members = {},
                 const QString& statements = {})
    {
        const QString react = members.contains("void react(") ? "react(event);" : "";
        runForm(
            QString("<Layout.flow/> <Field.text before cols=4/> <Grid grid event=onGrid %1>%2</Grid>"
                    "<Field.text after cols=4 event=onAfter/>")
                .arg(properties, parts),
            QString(
                R"(int afterEntered = 0; void onAfter(native source, symbol event) { if (event == $active) ++afterEntered; }
                    int timesAfterWasEntered() { return afterEntered; }
                    %1 void onGrid(native source, symbol event) {
                    sys.print(sys.format(event));
                    list at = event == $hitCell ? grid.hitCell : event == $modified ? grid.modCell : null;
                    if (at != null) sys.print(at[0], ",", at[1]);
                    sys.print(" ");
                    %2 })")
                .arg(members, react),
            statements);
    }

    GuiGrid& grid() const { return *tag("grid").as<GuiGrid>(); }
    GridPanel* panel() const { return &grid().getPanel(); }
    GuiCell& cell(int row, int column) const { return *grid().getCell({}, row, column)->as<GuiCell>(); }
    QRect bounds(int row, int column) const { return panel()->sheet().bounds(*cell(row, column).placeIn(grid())); }

    // As a literal, so that its class shows.
    QString value(int row, int column) const { return env().exprToStr(*cell(row, column).getValue()); }

    void clickCell(int row, int column) { click(panel(), bounds(row, column).center()); }

    void enter(int row, int column, const QString& text)
    {
        clickCell(row, column);
        type(text);
        press(Qt::Key_Tab);
    }

    // The editor that shows; null when none does.
    QWidget* editor() const
    {
        for (const Ref<GuiComp>& member : grid().members()) {
            if (member->peer()->isVisible())
                return member->getComp();
        }
        return nullptr;
    }

    QString editorText() const
    {
        const auto* field = qobject_cast<QLineEdit*>(editor());
        return field ? field->text() : "no field";
    }

    // "row,column" of the cell whose editor has the keyboard; empty when there is none.
    QString activeCell() const
    {
        for (const Ref<GuiRow>& row : grid().getRows()) {
            for (const Ref<GuiCell>& each : row->getCells()) {
                if (each->isBeingEdited() && editor() && editor()->hasFocus())
                    return QString("%1,%2").arg(*row->getIndex()).arg(each->getColumn());
            }
        }
        return {};
    }
};

} // namespace zun::test
