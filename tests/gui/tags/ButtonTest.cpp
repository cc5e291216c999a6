// Buttons, options and labels under the mouse and the keys, and the pictures that reach them.

#include "gui/GuiTest.h"

#include "gui/tags/button/ButtonTags.h"
#include "platform/image/ImageCodec.h"

namespace zun::test {
namespace {

using testing::ElementsAre;

class Buttons : public GuiTest {
protected:
    Buttons()
    {
        // The widths 10, 20 and 30 tell the pictures apart, so a test knows which one arrived from
        // its width alone.
        addFile("ten.gif", encodeImage(makeCanvas(10, 8, Qt::blue), ImageFormat::Gif));
        addFile("twenty.png", encodeImage(makeCanvas(20, 8, Qt::red), ImageFormat::Png));
        addFile("thirty.png", encodeImage(makeCanvas(30, 8, Qt::green), ImageFormat::Png));
        // This file exists but can't be decoded, so it fails with another message than a missing
        // file does.
        addFile("damaged.png", "no picture");
    }

    // Reads the picture that has arrived in the caption, not the name that the image property
    // holds. A null pixmap is 0 wide, so 0 means no picture.
    int pictureWidth(const QString& id) { return tag(id).as<GuiCaptioned>()->caption().picture.width(); }
};

TEST_F(Buttons, AnActionRunsAndTheRulesFollowEvenWhenItFails)
{
    runForm(R"(<Button more title="&More" action={count++}/> <Button fail title="Fail" action={spoil()}/>
               <Button less title="Less" enable={count > 0} action={sys.println("less")}/>)",
            R"(int count = 0; void spoil() { count = 0; throw new Exception("spoilt"); })");
    EXPECT_EQ(widget("more")->height(), 21);
    click(widget("less"));
    // The ampersand in the title makes no shortcut: count stays 0, so the rule count > 0 still
    // reads false.
    press(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(get("less", "enable"), "false");
    click(widget("more"));
    click(widget("less"));
    // The click before left the focus on less, so the space bar presses it again. The first click
    // of the test met a disabled button, hence two lines and not three.
    press(Qt::Key_Space);
    EXPECT_EQ(out(), "less\nless\n");
    // spoil sets count to 0 before it throws, so less is disabled again only if the rules are
    // evaluated after a failed action too.
    click(widget("fail"));
    EXPECT_THAT(errors(), ElementsAre("spoilt"));
    EXPECT_EQ(get("less", "enable"), "false");
}

TEST_F(Buttons, TheOrderOfActionAndEventDecidesWhatAClickDoes)
{
    runForm(R"(<Option.tick both title="Both" action={sys.println("action")} event=onEvent/>
               <Button.toggle one title="One" event=onEvent action={sys.println("action")}/>
               <Button push title="Push" event=onEvent/>)",
            {}, "both.select = true;");
    click(widget("both"));
    EXPECT_EQ(out(), "action\nboth select\n");
    EXPECT_EQ(get("both", "value"), "false");
    click(widget("one"));
    click(widget("push"));
    // The action of one was given after its event and ran alone; push has an event but no action,
    // and its click printed nothing.
    EXPECT_EQ(out(), "action\n");
    // Setting the event to its own value makes it the later of the two, so the next click reports
    // select and no longer runs the action.
    tag("one").doProp(env(), {}, "event", &tag("one").getProperty("event"));
    click(widget("one"));
    EXPECT_EQ(out(), "one select\n");
}

TEST_F(Buttons, OnlyATogglePanelGroupsRadioButtons)
{
    runForm(R"(<Option.radio a title="A"/> <Option.radio b title="B"/>
               <Panel.toggle group><Option.radio c title="C"/><Option.radio d title="D" event=onEvent/></Panel.toggle>)");
    for (const char* id : {"a", "b", "c"})
        click(widget(id));
    // The plain panel forms no group, so selecting b leaves a selected: two times true.
    EXPECT_EQ(get("a", "select") + get("b", "select"), "truetrue");
    // The last click left the focus on c; the arrow moves the selection to d, whose index in the
    // group is 1.
    press(Qt::Key_Right);
    EXPECT_EQ(out(), "d select\n");
    EXPECT_EQ(get("group", "value"), "1");
    set("d", "select", "false");
    EXPECT_EQ(get("group", "value"), "null");
}

TEST_F(Buttons, AButtonMayRemoveItselfInItsAction)
{
    // The tick removes itself from the box while its own click is still being handled, and its
    // event must still arrive after that. It has no id, so the event prints null as its name.
    runForm(R"(<Panel box><Option.tick title="Go" action={drop()} event=onEvent/></Panel>)",
            "void drop() { for (native member in box) box -= member; }");
    const QPointer<QAbstractButton> button = buttonOf(widget("box"), "Go");
    click(button);
    EXPECT_EQ(out(), "null select\n");
    Collector::collect();
    settle();
    // A QPointer turns null when its widget is destroyed, so this fails if anything still keeps
    // the removed button alive.
    EXPECT_FALSE(button);
}

TEST_F(Buttons, ALabelFiresOneClickForEachPressAndReleaseOnIt)
{
    runForm(R"(<Label label title="Click here" event=onEvent/> <Label off title="Off" enable=false event=onEvent/>)");
    // Setting the same listener again must not add a second one, or the double click below would
    // print four lines instead of two.
    tag("label").doProp(env(), {}, "event", &tag("label").getProperty("event"));
    click(widget("off"));
    click(widget("label"), {}, Qt::RightButton);
    // The press is on the label but the release is far below it, which makes no click.
    drag(widget("label"), {5, 5}, {5, 80});
    EXPECT_EQ(out(), "");
    doubleClick(widget("label"));
    EXPECT_EQ(out(), "label click\nlabel click\n");
}

TEST_F(Buttons, TheLastPictureAskedForWins)
{
    runForm("<Label raced/> <Button removed/> <Option.tick replaced/> <Label served image={late}/>", "<Icon late/>", R"(
        raced.image = "twenty.png"; raced.image = "ten.gif";
        removed.image = "twenty.png"; removed.image = null;
        replaced.image = late; replaced.image = "thirty.png";)");
    set("late", "image", "\"twenty.png\"");
    // late gets its picture after replaced has moved on to another file, so it must reach served
    // (20) and leave replaced at 30.
    EXPECT_THAT(
        (QList{pictureWidth("raced"), pictureWidth("removed"), pictureWidth("replaced"), pictureWidth("served")}),
        ElementsAre(10, 0, 30, 20));
    EXPECT_EQ(colourAt(widget("served")), QColor(Qt::red));

    set("raced", "image", "\"missing.png\"");
    set("raced", "image", "\"damaged.png\"");
    set("raced", "image", "7");
    EXPECT_THAT(errors(), ElementsAre("image file doesn't exist in any partition: missing.png",
                                      Like("can't load image: damaged.png, IO error: ..."),
                                      "image icon file path or GuiIcon expected: 7"));
    // None of the three failed settings took away the picture that was there.
    EXPECT_EQ(pictureWidth("raced"), 10);
}

TEST_F(Buttons, AnIconServesEachUserOnceAndMayWaitOnOtherIcons)
{
    // a and b wait on each other, then a on itself; none of this may loop or report an error.
    runForm("<Label early/> <Label after/> <Label waiting/>", "<Icon icon/> <Icon a/> <Icon b/>", R"(
        icon.image = "ten.gif";
        icon.image = "twenty.png";
        icon.image = "thirty.png";
        early.image = icon;
        sys.println(icon.width, " ", icon.height, " ", icon.image);
        icon.width = 5;
        gui.set(a, $image, b); gui.set(b, $image, a); gui.set(a, $image, a);
        waiting.image = b;)");
    // The size already comes from the first file while the image property names the last one asked
    // for.
    EXPECT_EQ(out(), "10 8 thirty.png\n");
    EXPECT_THAT(errors(), ElementsAre("icon width can't be set"));
    EXPECT_EQ(get("icon", "width"), "30");
    EXPECT_EQ(pictureWidth("early"), 10);

    set("a", "image", "\"twenty.png\"");
    // The picture travels from a to b and on to waiting, although a was also told to wait on
    // itself.
    EXPECT_EQ(pictureWidth("waiting"), 20);
    set("icon", "image", "null");
    EXPECT_EQ(get("icon", "image") + get("icon", "width"), "null0");
}

TEST(Caption, PlacesTextAndPictureByTheCompass)
{
    const QFontMetrics metrics(QApplication::font());
    const QRect area(0, 0, 200, 100);
    Caption caption{"Text", QPixmap(40, 30), Qt::AlignRight | Qt::AlignBottom, Qt::AlignHCenter | Qt::AlignBottom};
    Caption::Places places = caption.arrange(area, metrics);
    EXPECT_EQ(places.picture.right(), area.right());
    EXPECT_EQ(places.text.bottom(), area.bottom());
    EXPECT_LT(places.picture.bottom(), places.text.top());
    EXPECT_EQ((places.picture | places.text).size(), caption.size(metrics));

    caption.textPos = Qt::AlignLeft | Qt::AlignTop;
    // The picture takes x 30 to 69 of the 70 pixels, so text and mark share the 30 on its left, in
    // that order. Its top is 100 - 30 = 70, and the text starts level with it.
    places = caption.arrange({0, 0, 70, 100}, metrics, 14);
    EXPECT_EQ(places.text.topLeft(), QPoint(0, 70));
    EXPECT_LT(places.text.right(), places.mark.left());
    EXPECT_LT(places.mark.right(), places.picture.left());
    EXPECT_EQ(places.picture, QRect(30, 70, 40, 30));
}

} // namespace
} // namespace zun::test
