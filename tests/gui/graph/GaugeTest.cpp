/*
 * Checks a gauge's layout, properties, coloured divisions and needle, and what stays drawn when
 * its model fails. Tests put a tag g into a script form, change it through set() or call(), and
 * read back pixels, label texts, printed output and reported errors. Places on the dial are
 * angles: the minimum lies at 180 degrees and the maximum at 0, so a value halfway between points
 * straight up. Reading out() or errors() also empties them, so each check sees just what came
 * since the last one.
 */
#include "gui/graph/GraphTest.h"

#include "gui/graph/GaugeDial.h"
#include "platform/window/Theme.h"

namespace zun::test {
namespace {

using testing::ElementsAre;

constexpr QColor NEEDLE{0xff, 0x64, 0x00};

class Gauge : public GraphTest {
protected:
    void open(const QString& properties, const QString& members = {})
    {
        runForm(QString("<Gauge g width=300 height=150 %1/>").arg(properties), members);
    }

    // The band lies from 106 to 120 around this centre.
    QColor colourTowards(double degrees, double distance = 113) const
    {
        // 113 is the middle of the band, as far as can be from both edges; the needle tests pass a
        // shorter distance to look inside the band.
        return colourAt(panel(), ArcData{{150, 135}}.pointAt(degrees, distance).toPoint());
    }
};

TEST_F(Gauge, FitsItsDialAndShrinksItsTitles)
{
    open("");
    // The dial is about twice as wide as high (146 * 2 + 4 = 296) and is centred in spare room: 62
    // high in 300 starts at (300 - 62) / 2 = 119. Label size 0 stands for no label font.
    const struct {
        QSize size;
        bool title;
        QRect limits;
        QPointF centre;
        int labelSize;
    } rows[] = {{{300, 150}, false, {2, 2, 296, 146}, {150, 135}, 12},
                {{300, 150}, true, {26, 2, 248, 122}, {150, 113}, 10},
                {{131, 300}, false, {2, 119, 127, 62}, {65, 176}, 9},
                {{120, 60}, false, {2, 2, 116, 56}, {60, 54}, 0}};
    for (const auto& row : rows) {
        const GaugeDial dial(row.size, panel()->graphFont(), row.title, 0, 100);
        EXPECT_EQ(dial.limits(), row.limits);
        EXPECT_EQ(dial.centre(), row.centre);
        EXPECT_EQ(dial.labelFont() ? dial.labelFont()->size() : 0, row.labelSize);
    }
}

TEST_F(Gauge, PropertiesReadBack)
{
    open("");
    // A target never set reads null, but writing null turns it into 0.0.
    expectProperties({{"title", "null", "$Load", "Load"},
                      {"min", "0.0", "-5", "-5.0"},
                      {"max", "100.0", "\"text\"", "0.0"},
                      {"target", "null", "null", "0.0"},
                      {"value", "0.0", "'A'", "65.0"},
                      {"data", "null", "[]", "[]"}});
    set("g", "data", "5");
    EXPECT_THAT(errors(), ElementsAre("Gauge data must be a vector: 5"));
}

TEST_F(Gauge, PaintsDivisionsInOrderAndClampsThem)
{
    // A division runs from the end of the one before to its own value, and later ones cover
    // earlier ones. With 180 units on 180 degrees, red fills 180 to 120, green goes back from 120
    // to 150, and blue covers 150 to 135. So 142 degrees ends up blue and 127 stays green.
    open(R"(min=10 max=190 target=100 fgColor="#000080" data={zones})", R"(
        vector zones = [[$title=>"A", $value=>70, $color=>"#ff0000"], [$title=>"", $value=>40, $color=>"#00ff00"],
                        [$color=>"#0000ff", $value=>55]];)");
    EXPECT_THAT((std::array{colourTowards(170), colourTowards(142), colourTowards(127), colourTowards(100)}),
                ElementsAre(Qt::red, Qt::blue, Qt::green, Theme::WINDOW));
    EXPECT_THAT(texts(), ElementsAre("A", "null"));
    EXPECT_EQ(label("A").colour, QColor(0, 0, 0x80));

    set("g", "data", R"([[$title=>"All", $value=>999, $color=>"#000000"]])");
    // 999 is clamped to 190, at 0 degrees, so nothing is painted below the horizontal. The white
    // at 90 degrees is where the target of 100 lies.
    EXPECT_THAT((std::array{colourTowards(90), colourTowards(2), colourTowards(-2)}),
                ElementsAre(Qt::white, Qt::black, Theme::WINDOW));
    set("g", "enable", "false");
    EXPECT_EQ(label("All").colour, Theme::DISABLED_TEXT);
}

TEST_F(Gauge, TheNeedleMovesAtTheNextPassAndWithARecord)
{
    open("key=$load value=50", R"(
        void bind() { gui.bind(g, [$load=>25]); }
        map saved() { map copy = map(); gui.save(g, copy); return copy; })");
    set("g", "value", "1000");
    // The needle still shows 50, because a new value waits for the next pass. That pass clamps
    // 1000 to 100, at 0 degrees. The record's 25 then shows at 180 - 45 = 135 without a refresh.
    EXPECT_EQ(colourTowards(90, 40), NEEDLE);
    set("g", "refresh", "true");
    EXPECT_EQ(colourTowards(0, 40), NEEDLE);
    call("bind");
    EXPECT_EQ(colourTowards(135, 40), NEEDLE);
    EXPECT_EQ(call("saved"), "[$load=>25.0]");
}

TEST_F(Gauge, AFailingModelEndsTheDialButNotTheTitle)
{
    open("model=ask title=\"Load\" value=50", R"(
        boolean armed = false;
        void arm() { armed = true; g.refresh = true; }
        vague ask(native gauge, symbol cmd, vague idx) {
            sys.print(list(cmd, idx));
            if (armed && idx == 1) throw new Exception("no answer");
            if (cmd == $color) return "#ff0000";
            return 2;
        })");
    EXPECT_THAT(errors(), ElementsAre("Gauge model expects signature: vague ask(native gauge, symbol cmd, int idx)"));
    out();
    set("g", "refresh", "true");
    // The count comes first, then value and colour of each division, and the titles last. Hence a
    // failure at index 1 comes before any division title is asked for.
    EXPECT_EQ(out(), "$($count, null)$($value, 0)$($color, 0)$($value, 1)$($color, 1)$($title, 0)$($title, 1)");

    call("arm");
    EXPECT_THAT(errors(), ElementsAre("no answer"));
    EXPECT_THAT(texts(), ElementsAre("Load"));
    EXPECT_NE(colourTowards(90, 60), NEEDLE);
}

TEST_F(Gauge, AStaticDefinitionNeedsAStaticModel)
{
    runObject(R"(
        static <Gauge shared width=100 height=50 model=ask/>
        vague ask(native gauge, symbol cmd, int idx) { return 0; })",
              "gui.imageAsHex(shared);");
    EXPECT_THAT(errors(), ElementsAre(Like("non-static ... called statically")));
}

} // namespace
} // namespace zun::test
