/*
 * Checks the layout tags through the scripts and markup that use them: their properties, the
 * geometry that follows from them, and the HTML that gui.toHtml() makes of a panel. Most tests run
 * a form, change it with set() or a script function, and then read back properties, bounds or
 * errors. For reports the form must define a script function report(), which the fixture calls
 * before it collects the output.
 */
#include "gui/GuiTest.h"

namespace zun::test {
namespace {

using testing::ElementsAre;

class LayoutTagTest : public GuiTest {
protected:
    // The report of a shown panel in which each filler reports "_".
    QString reportOf(const QString& parts)
    {
        runForm("<Panel p>" + parts + "</Panel>", "void report() { gui.toHtml(p); }");
        return report();
    }

    // Hides the base class's report(), which takes a name, so a test that wants that one has to
    // write GuiTest::report.
    QString report()
    {
        call("report");
        return out().replace("&nbsp;", "_");
    }
};

TEST_F(LayoutTagTest, SettingsReadBackAndTakeEffect)
{
    runForm(R"(<Panel p width=100 height=50><Layout.grid grid cols=2 hGap=4/><Panel a/><Panel b/></Panel>
               <Panel width=100><Layout.flow flow/><Filler c width=10 height=10/></Panel>
               <Panel><Layout.vertical box gap=3/><Filler height=5/><Filler d height=5/></Panel>
               <Panel><Layout/><Panel e x=7 y=9 width=20 height=30/></Panel>)");
    EXPECT_EQ(widget("b")->geometry(), QRect(52, 0, 48, 50));
    set("grid", "cols", "1");
    EXPECT_EQ(widget("b")->geometry(), QRect(0, 25, 100, 25));
    // Rows and columns are both 1 here, yet the two panels got a row each: the number of rows
    // grows with the members.
    EXPECT_EQ(get("grid", "rows") + get("grid", "cols") + get("grid", "hGap") + get("grid", "vGap"), "1140");
    EXPECT_EQ(get("d", "y"), "8");
    EXPECT_EQ(widget("e")->geometry(), QRect(7, 9, 20, 30));

    EXPECT_EQ(get("flow", "align"), "$west");
    set("flow", "align", "$east");
    set("flow", "align", "$north");
    EXPECT_THAT(errors(), ElementsAre("invalid alignment: north"));
    EXPECT_EQ(get("flow", "align"), "$east");
    // The rejected $north left $east in force: 100 - 5 - 10 = 85, with the flow's gap of 5.
    EXPECT_EQ(get("c", "x"), "85");
}

TEST_F(LayoutTagTest, ReportsMirrorTheLayout)
{
    const QString cell = "<td valign=top id=field>_</td>";
    // In the flow case the middle "_" is the space between two fillers. A grid leaves out members
    // beyond rows times cols but writes its empty rows. A border's colspan counts just the middle
    // parts that are reported. In a gridBag, a free position gets an empty cell, one covered by a
    // span gets none, and the Lay without a col is left out.
    const std::pair<QString, QString> cases[] = {
        {"<Layout/><Filler/>", ""},
        {"<Layout.flow/><Filler/><Filler/>", "___"},
        {"<Layout.vertical/><Filler/><Panel/>",
         "\n<table>\n\t<tr>" + cell + "</tr>\n\t<tr><td valign=top></td></tr>\n</table>\n"},
        {"<Layout.horizontal/><Filler/><Filler/>", "\n<table><tr>\t" + cell + "\n\t" + cell + "\n</tr></table>\n"},
        {"<Layout.grid rows=1 cols=2/><Filler/><Filler/><Filler/>",
         "\n<table>\n\t<tr>" + cell + cell + "</tr>\n</table>\n"},
        {"<Layout.grid rows=2 cols=2/><Filler/>", "\n<table>\n\t<tr>" + cell + "</tr>\n\t<tr></tr>\n</table>\n"},
        {"<Layout.border/><Filler lay=$north/>", "_"},
        {"<Layout.border/><Filler lay=$south/><Panel lay=$north/><Panel lay=$west report=false/>",
         "\n<table>\n\t<tr><td colspan=1></td></tr>\n\t<tr><td id=field colspan=1>_</td></tr>\n</table>\n"},
        {"<Layout.border/><Filler lay=$east/><Panel/><Filler lay=$north/>",
         "\n<table>\n\t<tr><td id=field colspan=2>_</td></tr>\n\t<tr><td valign=top></td>" + cell
             + "</tr>\n</table>\n"},
        {"<Layout.gridBag/><Lay row=0 col=0 colSpan=2><Filler/></Lay><Lay row=0 col=2 rowSpan=2><Filler/></Lay>"
         "<Lay row=1 col=1><Filler/></Lay><Lay row=1><Filler/></Lay>",
         "\n<table>\n\t<tr>\n\t\t<td valign=top id=field colspan=2>_</td>\n\t\t<td valign=top id=field "
         "rowspan=2>_</td>\n"
         "\t</tr>\n\t<tr>\n\t\t<td></td>\n\t\t"
             + cell + "\n\t</tr>\n</table>\n"},
    };
    for (const auto& [parts, expected] : cases)
        EXPECT_EQ(reportOf(parts), expected) << qPrintable(parts);

    runObject("<Panel p><Layout.gridBag/><Lay row=0 col=0><Filler/></Lay></Panel>", "gui.toHtml(p);");
    EXPECT_EQ(out(), "\n<table>\n</table>\n");
}

// A report shows the top card alone. The failed attempt to set null leaves b on top, so the first
// drop removes b, and the card after it, c, comes up rather than the first. With the last card
// gone, top is null.
TEST_F(LayoutTagTest, TopTurnsTheCards)
{
    runForm(R"(<Panel p><Layout.card deck/><Panel a title="A"/><Panel b title="B"/><Panel c title="C"/></Panel>)",
            R"(void report() { gui.toHtml(p); }
               void turn() { deck.top = b; }
               void drop() { p -= deck.top; })");
    const auto shown = [&] { return get("a", "visible") + ' ' + get("b", "visible") + ' ' + get("c", "visible"); };
    EXPECT_EQ(report(), "<h2>A</h2>\n");
    call("turn");
    EXPECT_EQ(shown(), "false true false");
    EXPECT_EQ(report(), "<h2>B</h2>\n");

    set("deck", "top", "null");
    EXPECT_THAT(errors(), ElementsAre("card layout 'top' property expects a container: null"));

    call("drop");
    EXPECT_EQ(shown(), "false false true");
    EXPECT_EQ(report(), "<h2>C</h2>\n");
    call("drop");
    call("drop");
    EXPECT_EQ(get("deck", "top"), "null");
}

// The panel is made the top card of its own layout, so a report that simply followed top would go
// round forever. The wide panel would need some 81 million cells, and is refused with an error and
// an empty report.
TEST_F(LayoutTagTest, AReportEndsWhateverTheLayoutSays)
{
    runForm(R"(<Panel p title="P"><Layout.card deck/><Panel a/></Panel>
               <Panel wide><Layout.gridBag/><Lay row=9000 col=9000><Filler/></Lay></Panel>)",
            {}, "deck.top = p;");
    EXPECT_LT(GuiTest::report("p").size(), 100);
    EXPECT_EQ(GuiTest::report("wide"), "");
    EXPECT_THAT(errors(), ElementsAre("gridBag layout has too many cells for a report"));
}

} // namespace
} // namespace zun::test
