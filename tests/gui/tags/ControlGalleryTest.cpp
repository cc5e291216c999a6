// Buttons, labels, text and pictures in one window, at both font sizes. Set ZUNARI_SHOTS to look at it.

#include "gui/GuiTest.h"
#include "platform/image/ImageCodec.h"
#include "platform/window/InnerWindow.h"

#include <QPlainTextEdit>
#include <QScrollBar>

namespace zun::test {
namespace {

// True stands for the large fonts, as the screenshot names below show.
class ControlGalleryTest : public GuiTest, public testing::WithParamInterface<bool> {};

TEST_P(ControlGalleryTest, Shows)
{
    // Comes before the form is built, since the controls take their sizes from the fonts.
    Gui::prepareBoot(GetParam(), false);
    addFile("mark.gif", encodeImage(makeCanvas(14, 14, QColor(0x3a, 0xa6, 0x6b)), ImageFormat::Gif));
    // Wide enough for the four markers set below: the last starts at x 260 and is 70 wide, so it
    // ends at 330 of 340.
    addFile("plan.png", encodeImage(makeCanvas(340, 130, QColor(0xdd, 0xe8, 0xf6)), ImageFormat::Png));
    // Mixes headings, a link, a picture, small print, a list and centred text. The target of the
    // link isn't added, as the page is looked at and nobody follows it.
    addFile("help.html", R"(<body><h1>Help</h1><h3>Orders</h3><p>Read the <a href="terms.html">terms</a>
        <img src="mark.gif"> <small>or do not</small>.</p><ul><li>One</li><li>Two</li></ul><center>The end</center></body>)");
    // Each control appears in several states side by side: plain, disabled, selected, coloured,
    // with a picture, or in a width too small for its title. The Apply button is also the frame's
    // enter button. The markers differ in shape, fill, line and titles, and select = 1 picks the
    // second one, the square titled Chosen, because the index starts at 0.
    runObject(R"(
        <Font big size=18 style=$boldItalic/>
        <App app><Frame title="Controls" width=780 height=640 enter={ok}>
          <Panel><Layout.grid cols=2 hGap=8 vGap=8/>
            <Panel title="Buttons">
              <Button ok title="Apply"/><Button title="Save & go" image="mark.gif"/><Button title="Off" enable=false/>
              <Button title="Flat" border=$empty/><Button title="Bevel" border=$bevel/>
              <Button title="Danger" bgColor="#d93636" fgColor="#ffffff"/><Button title="Far too long" width=60/>
              <Button.toggle title="Bold" select=true/><Button.toggle image="mark.gif"/>
              <Button title="Below" image="mark.gif" textPos=$south height=48/>
              <Button title="Corner" align=$southEast width=100 height=48/>
              <Option.tick title="Ticked" select=true/><Option.tick title="Left" textPos=$west/>
              <Option.tick title="Off" select=true enable=false/><Option.radio title="Radio" image="mark.gif" select=true/>
            </Panel>
            <Panel title="Labels and fields">
              <Label title="Name <plain> & simple"/><Label title="Big" font={big} fgColor="#2b6cdb"/>
              <Label title="Two\nlines" image="mark.gif" border=$line bgColor="#fff6d8"/>
              <Field.text cols=12 value="Typed text"/><Field.password cols=8 value="secret"/>
              <Field.text cols=8 align=$east value="East"/><Field.text cols=8 enable=false value="Off"/>
              <Area.text notes rows=3 cols=18 value="One\n\tTwo\nThree gjpq"/><Kivo.editor value="int a = 1;" width=130/>
            </Panel>
            <Area.url url="file:/help.html"/>
            <Panel title="Markers"><Image plan image="plan.png"/></Panel>
          </Panel>
        </Frame></App>)",
              R"(plan.markers = [
            [$bounds => $(10, 20, 70, 70), $fill => $(0.6, "#f0a81c"), $line => $(2.0, "#805000"),
             $topTitle => $("Top", 10, "#000000"), $title => $("Mid", 14, "#000000", $bold), $botTitle => $("Low", 10, "#000000")],
            [$shape => $square, $bounds => $(95, 20, 70, 70), $fill => $(1.0, "#ffe080"), $title => $("Chosen", 12, "#000000")],
            [$shape => $triangle, $bounds => $(180, 20, 70, 70), $line => $(3.0, "#d93636"), $image => $("mark.gif", 28, 40)],
            [$shape => $diamond, $bounds => $(260, 20, 70, 70), $fill => $(0.8, "#2b6cdb")]];
        plan.select = 1;
        gui.run(app);)");
    // Taken before the check below, so the picture is there to look at even when that check fails.
    screenshot(GetParam() ? "controls-large" : "controls", topWindow());
    // A scroll bar whose maximum is 0 has nowhere to go. The text has exactly three lines, one
    // with a tab and one with letters that reach below the baseline, so an area even slightly too
    // low for its rows would show up here, at either font size.
    EXPECT_EQ(widget<QPlainTextEdit>("notes")->verticalScrollBar()->maximum(), 0) << "three lines fit in three rows";
}

// Runs the gallery with false and then true, which gives one screenshot under each name.
INSTANTIATE_TEST_SUITE_P(FontSizes, ControlGalleryTest, testing::Bool());

} // namespace
} // namespace zun::test
