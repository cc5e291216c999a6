// The fixture of the table's tests. The table is always `t`.
#pragma once

#include "gui/GuiTest.h"
#include "gui/tags/table/GuiTable.h"
#include "parse/node/expr/IdNode.h"

#include <QScrollBar>

namespace zun::test {

// Runs a form around the table and lets tests reach its cells and headings. Clicks go through at
// and headingAt, which turn a row or column into a point of the viewport, while cell and
// shownColumn read what the table shows, not the script's data. Both settle first, so that pending
// work is done before they look. The button ok is enabled while something is selected, and the
// field other is a place to move the focus to.
class TableTest : public GuiTest {
protected:
    // Three records in `rows`, and `plain` to show them.
    static constexpr char PEOPLE[] = R"(
        vector rows = vector(map($name => "Cy", $age => 41), map($name => "Ann", $age => 7),
                             map($name => "Bob", $age => 1200));
        vector plain = [[$key => $name, $title => "Name", $width => 120], [$key => $age, $title => "Age"]];)";

    // The table fills a scroll pane, above the button `ok` and the field `other`.
    void runTable(const QString& properties, const QString& members = PEOPLE, const QString& statements = {})
    {
        runForm("<Layout.border/><Pane.scroll pane><Table t " + properties + R"(/></Pane.scroll>
                <Panel lay=$south><Button ok title="OK" enable={t.select != null}/><Field.text other cols=8/></Panel>)",
                members, statements);
    }

    void nameMethod(const QString& id, const QString& property, const QString& method)
    {
        // Passes the name as a bare identifier, as an attribute like model=served does; the model
        // property refuses a value such as 5.
        tag(id).doProp(env(), {}, property, make<IdNode>(Location(), method).get());
        settle();
    }

    ZunTable& table() const { return *widget<ZunTable>("t"); }
    QWidget* cells() const { return table().viewport(); }
    QWidget* headings() const { return table().header().viewport(); }

    QPoint at(int row, int column) const { return table().visualRect(table().model()->index(row, column)).center(); }
    // Misses the cells as long as the rows or the columns leave the bottom right corner free.
    QPoint besideCells() const { return cells()->rect().bottomRight() - QPoint(5, 5); }
    // 10 is the middle of a heading of the default height, 20.
    QPoint headingAt(int column) const { return {table().columnViewportPosition(column) + 25, 10}; }

    void clickCell(int row, int column, Qt::KeyboardModifiers modifiers = {})
    {
        click(cells(), at(row, column), Qt::LeftButton, modifiers);
    }
    void clickHeading(int column, Qt::KeyboardModifiers modifiers = {})
    {
        click(headings(), headingAt(column), Qt::LeftButton, modifiers);
    }

    // Throws for a cell that is not on the screen.
    const ZunTableCell& cell(int row, int column) const
    {
        settle();
        if (const ZunTableCell* shown = tag("t").as<GuiTable>()->getShownCells().find(row, column))
            return *shown;
        throw Error(QString("cell %1, %2 does not show").arg(row).arg(column));
    }
    ZunTableCell heading(int column) const { return ZunTableCell::heading(*tag("t").as<GuiTable>(), column); }

    // As "Cy|Ann|Bob".
    QString shownColumn(int column) const
    {
        settle();
        QStringList texts;
        for (int row = 0; row < table().countRows(); ++row)
            texts += cell(row, column).text;
        return texts.join('|');
    }
};

} // namespace zun::test
