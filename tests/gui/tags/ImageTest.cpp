// Pictures with markers: how markers are read, drawn and selected.

#include "gui/GuiTest.h"

#include "gui/image/PicturePanel.h"
#include "platform/image/ImageCodec.h"

namespace zun::test {
namespace {

using testing::ElementsAre;

// Each test checks pixels and the script's output together: a marker that is drawn but cannot be
// pressed, or the reverse, fails.
class Pictures : public GuiTest {
protected:
    void show(const QString& markers, const QString& properties = "event=onEvent")
    {
        addFile("plan.png", encodeImage(makeCanvas(200, 120, Qt::white), ImageFormat::Png));
        addFile("pin.png", encodeImage(makeCanvas(6, 6, Qt::blue), ImageFormat::Png));
        // The markers are set by a statement that runs once the form stands, since the markup
        // gives the picture nothing but its file and the properties passed in.
        runForm(QString(R"(<Image plan image="plan.png" %1/>)").arg(properties), {}, "plan.markers = " + markers + ';');
    }

    PicturePanel* panel() const { return widget<PicturePanel>("plan"); }
    QColor colour(int x, int y) const { return colourAt(panel(), QPoint(x, y)); }
};

// The leading 7 is no marker and takes no number, so the square is 0 and the star 1. They overlap
// from (30, 30) to (50, 50).
const QString TWO_MARKERS = R"([7,
    [$shape => $square, $bounds => $(10, 10, 40, 40), $fill => $(1.0, "#00ff00")],
    [$shape => $star, $bounds => $(30, 30, 40, 40), $fill => $(1.0, "#ff0000"), $image => [$("pin.png", 30, 30)]]])";

TEST_F(Pictures, APressSelectsTheFirstMarkerThatHoldsItAndInvertsIt)
{
    show(TWO_MARKERS);
    EXPECT_EQ(panel()->size(), QSize(200, 120));
    // The pin's place counts from its marker's corner: 30 + 30 = 60, and it is 6 wide, so (62, 62)
    // is blue.
    EXPECT_THAT((QList{colour(20, 20), colour(55, 55), colour(62, 62)}), ElementsAre(Qt::green, Qt::white, Qt::blue));
    click(panel(), QPoint(10, 20));
    EXPECT_EQ(out(), "");
    click(panel(), QPoint(40, 40));
    EXPECT_EQ(colour(20, 20), Qt::magenta);
    click(panel(), QPoint(20, 20));
    // A press on the square's left edge, x = 10, selected nothing. (40, 40) lies in both markers
    // and chose the first; pressing the selected square again fired no second event.
    EXPECT_EQ(out() + get("plan", "select"), "plan select\n0");
    click(panel(), QPoint(50, 50));
    EXPECT_EQ(out() + get("plan", "select"), "plan select\n1");
    click(panel(), QPoint(150, 100));
    EXPECT_EQ(out() + get("plan", "select"), "plan select\nnull");
}

TEST_F(Pictures, WithoutAnEventMethodOnlyThePointerAnswers)
{
    show(TWO_MARKERS, {});
    hover(panel(), QPoint(20, 20));
    EXPECT_TRUE(QApplication::overrideCursor());
    hover(panel(), QPoint(150, 100));
    EXPECT_FALSE(QApplication::overrideCursor());
    click(panel(), QPoint(20, 20));
    EXPECT_EQ(get("plan", "select"), "null");
}

TEST_F(Pictures, AScriptSelectsWithinTheMarkers)
{
    show(TWO_MARKERS);
    set("plan", "select", "10");
    set("plan", "select", "1");
    // The 10 is beyond the two markers and is ignored without an event, so a single line is
    // written.
    EXPECT_EQ(out() + get("plan", "select"), "plan select\n1");
    set("plan", "markers", "5");
    EXPECT_EQ(get("plan", "markers") + get("plan", "select"), "nullnull");
    EXPECT_EQ(colour(20, 20), Qt::white);
}

TEST_F(Pictures, EntriesOfTheWrongKindArePassedOver)
{
    show(R"([
        [$bounds => $(10, 20, 40, 40), $title => $("Mid", "big", "#000000", $bold), $topTitle => $("Top", 0, "#000000"),
         $botTitle => $("Colourless", 12)],
        [$shape => $square, $bounds => $(100, 10, 40, 40), $line => $(4, "#ff0000"), $fill => $(1, "#ff0000")],
        [$shape => $square, $bounds => $(100, 60, 40, 40), $line => $(4.0, "#ff0000"), $image => "pin.png"],
        [$bounds => $(2000000000, -2000000000, 2000000000, 2000000000), $line => $(1e300, "#ff0000"),
         $title => $("Far", 2000000000, "#000000")],
        [$image => $("missing.gif", 0, 0), $bounds => $(0, 0, 200, 120)]])");
    EXPECT_THAT(errors(), ElementsAre("image file doesn't exist in any partition: missing.gif"));
    ASSERT_EQ(panel()->markers().size(), 5);
    EXPECT_EQ(panel()->checkForHitMarker({190, 110}), -1);
    // The second marker gives its widths as the integers 4 and 1 and gets neither line nor fill;
    // the third gives 4.0 and is outlined in red.
    EXPECT_THAT((QList{colour(100, 30), colour(120, 30), colour(100, 80)}), ElementsAre(Qt::white, Qt::white, Qt::red));

    const auto& titles = panel()->markers().front().titles();
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[0].bounds.y(), 30);
    // The bounds (10, 20, 40, 40) have their middle at (30, 40): the title is centred on x = 30
    // and begins at y = 40.
    EXPECT_EQ(titles[1].bounds.topLeft(), QPointF(int(30 - titles[1].bounds.width() / 2), 40));
    EXPECT_TRUE(titles[1].font.bold());
}

} // namespace
} // namespace zun::test
