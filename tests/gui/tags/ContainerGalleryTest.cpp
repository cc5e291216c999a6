// All the containers in one window, at both font sizes. Set ZUNARI_SHOTS to look at it.

#include "gui/GuiTest.h"
#include "platform/image/ImageCodec.h"
#include "platform/window/InnerWindow.h"

namespace zun::test {
namespace {

class ContainerGalleryTest : public GuiTest, public testing::WithParamInterface<bool> {};

TEST_P(ContainerGalleryTest, Shows)
{
    Gui::prepareBoot(GetParam(), false);
    addFile("mark.gif", encodeImage(makeCanvas(16, 16, QColor(0x3a, 0xa6, 0x6b)), ImageFormat::Gif));
    runObject(R"(
        void quiet(native source, symbol event) {}
        <App app><Frame title="Containers" width=760 height=560>
          <Panel border=$empty><Layout.grid cols=2 hGap=8 vGap=8/>
            <Pane.tabbed closable=true>
              <Tab title="Orders" image="mark.gif"><Panel><Layout.grid cols=2 hGap=4/>
                <Panel title="Delivery" link="Change" event=quiet/>
                <Panel title="Filled" fill=$($vertical, "#ffffff", "#b9d2f7")/></Panel></Tab>
              <Tab title="R&D"/><Tab title="Archive" enable=false><Panel/></Tab>
            </Pane.tabbed>
            <Pane.accordion accordion>
              <Tab title="General"><Panel/></Tab>
              <Tab title="Addresses" image="mark.gif"><Panel><Panel title="Home" width=200 height=70/></Panel></Tab>
              <Tab title="History"><Panel/></Tab>
            </Pane.accordion>
            <Pane.split divider=150 autoExpand=true>
              <Pane.scroll lay=$west><Panel width=400 height=600 fill=$($radial, "#ffffff", "#f0a81c")/></Pane.scroll>
              <Pane.split lay=$east weight=0.5><Panel lay=$north border=$etched/><Panel lay=$south border=$round/></Pane.split>
            </Pane.split>
            <Pane.tabbed align=$west><Tab title="Empty"/><Tab title="Second"/></Pane.tabbed>
          </Panel>
        </Frame></App>)",
              "accordion.select = 1; gui.run(app);");
    screenshot(GetParam() ? "containers-large" : "containers", topWindow());
    EXPECT_TRUE(widget("accordion")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(FontSizes, ContainerGalleryTest, testing::Bool());

} // namespace
} // namespace zun::test
