// Paints lists, combos, sliders, bars and trees in every state, at both font sizes, to be looked at.

#include "gui/tags/RowsTest.h"

#include "platform/image/ImageCodec.h"
#include "platform/window/Theme.h"

namespace zun::test {
namespace {

using ListGalleryTest = RowsTest;

// The data holds the awkward cases on purpose: texts wider than their row, an ampersand, a combo
// without rows, a tick row that names no tick. A state that is missing here is not painted, so a
// new one needs its own line.
constexpr char GALLERY[] = R"(
    <List data={towns} select=1 height=130/>
    <List data={towns} multiSelect=true select=[0, 2, 3] enable=false height=130/>
    <List.tick data=[$("Invoices", true), $("Orders", true), $("Quotes"), $("A text that is too long to fit", false)]
               select=1 width=170 height=130/>
    <Panel width=760>
        <Combo towns1 data={towns}/><Combo data={towns} readOnly=true select=2/><Combo data={towns} enable=false/>
        <Combo data=["R&D and a text that is cut"] width=120/><Combo/>
    </Panel>
    <Panel width=760>
        <Slider value=30/><Slider title=null max=100 value=70/><Slider value=50 enable=false/>
        <Slider title=null orientation=$vertical value=40 height=80/>
        <ProgressBar orientation=$vertical value=60 title="60%" height=80/>
    </Panel>
    <Panel width=760>
        <ProgressBar value=45 title="Loading orders"/><ProgressBar indefinite=true/><ProgressBar value=100 enable=false/>
    </Panel>
    <Tree l>
        <Node title="Customers" image="box.gif">
            <Node title="Acme" image="box.gif"><Node order title="Order 17" modified=true/><Node title="Order 18"/></Node>
            <Node title="Brown & Sons" image="box.gif"><Node title="Order 3"/></Node>
        </Node>
        <Node title="Suppliers"><Node title="None"/></Node>
        <Node title="Settings"/>
    </Tree>
    <Pane.scroll width=200 height=150><Tree rowHeight=28>
        <Node title="A title that is wider than the tree around it"/><Node title="Short"/>
    </Tree></Pane.scroll>)";

TEST_F(ListGalleryTest, BothFontSizes)
{
    QImage box(14, 12, QImage::Format_RGB32);
    box.fill(Theme::CAUTION);
    // The picture has to be there before runForm(), because the nodes name box.gif in their
    // markup.
    addFile("box.gif", encodeImage(box, ImageFormat::Gif));
    for (const bool large : {false, true}) {
        // The suffix keeps the second pass from writing over the pictures of the first.
        const QString size = large ? "-large" : "";
        // The font size is set before the form is built, so that the form is laid out with it from
        // the start.
        Theme::setLargeFont(large);
        runForm(GALLERY, R"(vector towns = ["Aberdeen", "Bath", "Cardiff", "Derry", "Exeter", "Falkirk", "Glasgow",
                                            "Hull", "Inverness"];)",
                "l.select = order;");
        screenshot("lists" + size);
        // An open combo list is a window of its own and does not show in the form's picture, so it
        // gets a second one. The check before it stops the test where no popup came up.
        click(widget("towns1"));
        ASSERT_TRUE(QApplication::activePopupWidget());
        screenshot("combo-list" + size, QApplication::activePopupWidget());
        // The popup must be closed here, or it would still be open when the next pass builds its
        // form.
        press(Qt::Key_Escape);
    }
}

} // namespace
} // namespace zun::test
