/*
 * Builds frames, dialogs, alerts, menu bars and fonts from script markup and checks how they look
 * and react on the simulated screen. Scripts print into out(), faults are collected by errors(),
 * and windows are found by their title or as the topmost one. Some tests change state that the
 * whole program shares, such as the targets of the standard streams and the translations, and put
 * it back at their end. The last test needs no window and checks how a web address is opened.
 */
#include "gui/GuiTest.h"

#include "gui/Browser.h"
#include "gui/dialog/OutputFrame.h"
#include "gui/util/ML.h"
#include "io/IOUtil.h"
#include "platform/image/ImageCodec.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowChrome.h"
#include "support/FakePage.h"
#include "support/Loopback.h"

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QSignalSpy>

namespace zun::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class WindowTags : public GuiTest {
protected:
    static void close(const QString& title) { click(buttonOf(windowTitled(title), TitleBar::CLOSE)); }

    // Gives a readable text for a missing window, so that a comparison fails instead of following
    // a null pointer.
    static QString textOf(const QString& title)
    {
        const InnerWindow* window = windowTitled(title);
        return window ? window->findChild<QPlainTextEdit*>()->toPlainText() : "(not shown)";
    }
};

TEST_F(WindowTags, ARunningFrameIsCentredAndOutlivesMain)
{
    run(R"(<zun> class Shop {
        <App app center=true><Frame title="Shop" width=401 height=2000 event=onClose><Panel/></Frame></App>
        <Frame other title="Other" visible=true event=onClose><Panel width=300 height=100/></Frame>
        <Frame newest/>
        int tries = 0;
        void onClose(native source, symbol event) {
            sys.println(event);
            if (++tries == 1) throw new Exception("unsaved");
        }
        static void main() { gui.run(new Shop().app); }
    } </zun>)");
    // After main() nothing in the script holds the Shop, so this shows that the running app keeps
    // it and its frames.
    Collector::collect();
    ASSERT_TRUE(windowTitled("Shop"));
    // The screen is 1280 wide: (1280 - 401) / 2 = 439.5, cut to 439. Centring a height of 2000
    // would put the top above the screen, so y stops at 0.
    EXPECT_EQ(windowTitled("Shop")->geometry(), QRect(439, 0, 401, 2000));
    EXPECT_EQ(windowTitled("Other")->content()->size(), QSize(300, 100));

    // An exception in the handler keeps the frame open, so Shop needs a second close, and $close
    // is printed three times in all.
    close("Shop");
    EXPECT_THAT(errors(), ElementsAre("unsaved"));
    close("Shop");
    close("Other");
    EXPECT_EQ(out(), "$close\n$close\n$close\n");
    EXPECT_EQ(topWindow(), nullptr);
}

TEST_F(WindowTags, AFrameKeepsItsStateAndRefusesWrongParts)
{
    runForm("", "<Layout bare/><Plate plate/> void wrong() { frame -= bare; frame += plate; app -= frame; }");
    close("Form");
    EXPECT_EQ(get("frame", "visible"), "true");
    for (const auto& [state, width] : {std::pair{"$max", "1280"}, {"null", "800"}, {"$min", "240"}, {"null", "800"}}) {
        set("frame", "state", state);
        EXPECT_EQ(get("frame", "state"), state);
        EXPECT_EQ(get("frame", "width"), width);
    }
    set("frame", "decorate", "false");
    EXPECT_EQ(get("form", "height"), "600");

    set("frame", "state", "$big");
    set("frame", "title", "3");
    call("wrong");
    // wrong() makes three bad changes and gets three reports, so a report doesn't stop the method.
    EXPECT_THAT(errors(), ElementsAre("invalid frame state: $big", "string expected: 3", "can't remove frame layout",
                                      Like("invalid frame part: ..."), "can't remove app frame"));
    EXPECT_EQ(get("frame", "title"), "Form");
}

TEST_F(WindowTags, ADialogIsModalOpensOverItsOwnerAndClosesEvenWhenItsEventFails)
{
    runObject(R"(<Frame frame title="Owner" x=100 y=100 width=600 height=400 visible=true event=onEvent/>
        <Dialog dialog title="Ask" owner=frame width=200 height=100 event=fail/>
        void fail(native source, symbol event) { throw new Exception("late"); })",
              R"(dialog.show = true; sys.println("went on");)");
    // The owner's centre is (400, 300), which puts the 200 by 100 dialog at (300, 250).
    EXPECT_EQ(windowTitled("Ask")->geometry(), QRect(300, 250, 200, 100));
    close("Owner");
    // The script went on although the dialog is modal, and the click on the owner's close button
    // sent no event.
    EXPECT_EQ(out(), "went on\n");

    // Asking for $max twice must not store the enlarged geometry as the one to return to.
    for (const char* state : {"$max", "$max", "null"}) {
        set("dialog", "state", state);
        EXPECT_EQ(get("dialog", "state"), state);
    }
    EXPECT_EQ(windowTitled("Ask")->geometry(), QRect(300, 250, 200, 100));

    // Unlike a frame, a dialog closes even though its handler throws.
    close("Ask");
    EXPECT_EQ(get("dialog", "show"), "false");
    set("dialog", "owner", "null");
    set("dialog", "enter", "1");
    EXPECT_THAT(errors(), ElementsAre("late", "dialog owner can't be set after dialog creation: null",
                                      "dialog default button expected: 1"));
}

TEST_F(WindowTags, CentringGoesByTheHostAndNeedsAVisibleReference)
{
    runObject(R"(<Frame frame x=100 y=50 width=401 height=300 decorate=false><Panel inner/></Frame>
        <Dialog small width=200/> <Dialog wide x=9 width=900 height=100/>
        void centre() { small.center = inner; wide.center = frame; })",
              "wide.center = frame;");
    // The frame wasn't visible yet when the opening script tried to centre, so x was left alone.
    EXPECT_EQ(get("wide", "x"), "9");
    set("frame", "visible", "true");
    call("centre");
    // The frame that holds the panel counts: 100 + (401 - 200) / 2 = 200.5, cut to 200.
    EXPECT_EQ(widget("small")->pos(), QPoint(200, 150));
    // 100 + (401 - 900) / 2 is negative, so x stops at 0, while y is 50 + (300 - 100) / 2 = 150.
    EXPECT_EQ(widget("wide")->pos(), QPoint(0, 150));
}

TEST_F(WindowTags, ADialogReportsFaultyMarkupAndIsMadeAllTheSame)
{
    runObject(R"(<Dialog orphan owner={null} center={frame}><Panel/><Layout/><Layout/><Lay/></Dialog>
        <Dialog bare owner=null/>
        <Frame frame/>)");
    const char* misplaced = "dialog layout must appear before other dialog components";
    // A faulty part is reported and the building goes on, so orphan exists afterwards and can be
    // asked for its properties.
    EXPECT_THAT(errors(), ElementsAre("owner evaluated to null", misplaced, "dialog layout has already been set",
                                      misplaced, "cell has no content", "owner evaluated to null"));
    EXPECT_EQ(get("orphan", "modal"), "true");
}

TEST_F(WindowTags, AlertsAnswerLaterWithNumbersAndTheFunctionWithSymbols)
{
    runObject(R"(<Alert.ync ask title="Ask" result=onAnswer/>
        <Alert two options=["Keep", "Drop"] enter=1 result=onAnswer/>
        <Alert one options=["Unused"] result=onAnswer/>
        void onAnswer(int answer) { sys.print(answer, " "); }
        void onSymbol(symbol answer, int extra) { sys.print(answer, extra, " "); }
        void box(symbol kind) { gui.alert("Title", "Text", null, kind, $onSymbol, $(7)); })");
    get("ask", "show");
    get("ask", "show");
    // Reading show opens an alert without waiting for its answer, and the two readings leave two
    // alerts to be answered.
    EXPECT_EQ(out(), "");
    click(buttonOf(topWindow(), "Cancel"));
    close("Ask");
    get("two", "show");
    press(Qt::Key_Return);
    get("one", "show");
    click(buttonOf(topWindow(), "OK"));
    // Cancel is the third button and gives 2, the close button gives null, and Return takes option
    // 1, the default. An alert with a single option shows OK instead and answers null.
    EXPECT_EQ(out(), "2 null 1 null ");

    // Closing the box answers $cancel for a question and $ok for an information.
    for (const char* kind : {"question", "info"}) {
        call("box", {SymNode::define(kind)});
        close("Title");
    }
    call("box", {SymNode::define("question")});
    click(buttonOf(topWindow(), "No"));
    EXPECT_EQ(out(), "$cancel7 $ok7 $no7 ");
}

TEST_F(WindowTags, OneErrorDialogShowsTheLastErrorAboveTheFrameAndBringsUpTheOutput)
{
    runForm(R"(<Panel title="Customer" width=300 height=120 bgColor="#nope"/>)",
            "void fail() { form.border = $dotted; }", R"(sys.println("printed");)");
    EXPECT_EQ(topWindow(), windowTitled("Application Error"));
    call("fail");
    screenshot("error-dialog");
    // The second error takes over the open dialog, which shows just that one, while the output
    // keeps both with the printed line between them.
    EXPECT_THAT(textOf("Application Error"),
                Like("...(line 1) ERROR: invalid border name: $dotted\n--------STACK TRACE--------\n"
                     "[0] ...fail...\n---------------------------\nQT(6...), ZUN4.17, root=..., boot=null, host=null, "
                     "ssl=..., stage=..."));
    EXPECT_THAT(textOf("Output"), Like("...invalid color...\nprinted\n...invalid border...\n"));
    EXPECT_EQ(windowTitled("Output")->geometry(), QRect(2, 700, 1276, 200));
    press(Qt::Key_Return);
    EXPECT_EQ(windowTitled("Application Error"), nullptr);
    EXPECT_EQ(errors().size(), 2);
}

TEST_F(WindowTags, TheLastPictureWrittenWinsAndOnlyAGifArrivesAtOnce)
{
    addFile("wide.png", encodeImage(makeCanvas(20, 10, Qt::red), ImageFormat::Png));
    addFile("small.gif", encodeImage(makeCanvas(5, 5, Qt::blue), ImageFormat::Gif));
    addFile("broken.png", "no picture");
    runForm("");
    // Sets the property directly, leaving no time for a picture to arrive, so that the state in
    // between can be seen.
    const auto write = [&](const char* path) { tag("frame").doProp(env(), {}, "image", make<StrNode>(path).get()); };
    const auto iconWidth = [&] { return windowTitled("Form")->icon().width(); };
    write("wide.png");
    EXPECT_EQ(iconWidth(), 0);
    write("small.gif");
    EXPECT_EQ(iconWidth(), 5);
    settle();
    // wide.png was asked for first but is ready later. A newer picture has been set by then, so it
    // must not replace that one.
    EXPECT_EQ(iconWidth(), 5);
    set("frame", "image", R"("wide.png")");
    EXPECT_EQ(iconWidth(), 20);

    for (const char* faulty : {R"("absent.png")", R"("broken.png")", "3"})
        set("frame", "image", faulty);
    EXPECT_EQ(iconWidth(), 20);
    EXPECT_THAT(errors(), ElementsAre("image file doesn't exist in any partition: absent.png",
                                      Like("can't load image: broken.png, IO error: ..."),
                                      "image icon file path or GuiIcon expected: 3"));
}

TEST_F(WindowTags, ALoadedFontGoesByItsGivenNameAndAFailedLoadCallsNothing)
{
    QFile face("/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf");
    if (!face.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no font file to load";
    const QByteArray bytes = face.readAll();
    addFile("house.ttf", bytes);
    addFile("junk.ttf", "no font");
    standin::Server server;
    server.pages["/web.ttf"] = [&](const standin::HttpRequest&) { return standin::HttpResponse{.body = bytes}; };
    // early names its font before the font is loaded, so it starts in a fallback face and must be
    // measured again when house.ttf arrives. Its ten letters take less than 40 pixels at first and
    // at least 70 in the monospaced face.
    runForm(R"(<Label early title="iiiiiiiiii" font={house}/><Label late title="iiiiiiiiii"/>)",
            R"(<Font house name="House"/><Font web name="Web"/>
        void loaded() { sys.println("loaded"); }
        void arrived() { late.font = web; sys.println("arrived"); }
        void fetch(string address) { gui.loadFont(address, "Web", $arrived); })",
            R"(sys.print(early.width < 40, " ");
        gui.loadFont("junk.ttf", "Junk", $loaded); gui.loadFont("absent.ttf", "Junk", $loaded);
        gui.loadFont("house.ttf", "House", $loaded); sys.println("asked");)");
    EXPECT_EQ(out(), "true asked\nloaded\n");

    for (const char* path : {"/absent.ttf", "/web.ttf"})
        call("fetch", {make<StrNode>(server.url(path))});
    // out() empties what it returns, so the condition holds in the one pass that finds the
    // callback's text.
    EXPECT_TRUE(runUntil([&] { return out() == "arrived\n"; }));
    settle();
    for (const char* label : {"early", "late"}) {
        EXPECT_EQ(widget(label)->fontInfo().family(), "Liberation Mono");
        EXPECT_GE(widget(label)->width(), 70) << label;
    }
}

TEST_F(WindowTags, EnterPressesTheDefaultButtonUnlessTheFocusNeedsIt)
{
    runForm(R"(<Field.text line/><Area.text area/><Panel><Button ok action={sys.print("ok ")}/></Panel>)", "",
            R"(frame.enter = line; sys.print(frame.enter, " "); frame.enter = ok; sys.print(frame.enter == ok, " ");)");
    // Return in line presses ok, but in area it belongs to the text, so two keys give one "ok ".
    // Once the button is disabled, Return does nothing in line either.
    for (const char* field : {"line", "area"}) {
        click(widget(field));
        press(Qt::Key_Return);
    }
    set("ok", "enable", "false");
    click(widget("line"));
    press(Qt::Key_Return);
    EXPECT_EQ(out(), "null true ok ");
}

TEST_F(WindowTags, AMenuBarGetsItsRoomAndIsAMemberOnlyOfADialog)
{
    runObject(R"(<MenuBar bar><Menu title="A rather long title for a menu"/><Menu title="And another"/></MenuBar>
        <Frame frame title="Frame" width=300 height=200 visible=true><Panel form/></Frame>
        <Dialog dialog title="Dialog"/>
        int count(native window) { int n = 0; for (native member in window) n++; return n; }
        void move() { frame -= bar; dialog += bar; dialog.show = true; sys.print(count(dialog)); })",
              "frame += bar; sys.print(count(frame));");
    const int heightBelowBar = widget("form")->height();
    call("move");
    // The count is 1 both times: the panel alone in the frame, where the bar isn't a member, and
    // the bar itself in the dialog.
    EXPECT_EQ(out(), "11");
    EXPECT_EQ(widget("form")->height(), heightBelowBar + widget("bar")->height());
    EXPECT_TRUE(widget("bar")->isVisible());
    EXPECT_EQ(widget("bar")->size(), widget("bar")->sizeHint());
}

TEST_F(WindowTags, AnAppSendsTheStandardStreamsToItsPanes)
{
    // Setting stdOut to null or to 2 leaves log in place, so "two" still arrives there.
    runObject(R"(<Area.text log/><Area.text faults/><App app stdOut={log} stdErr={faults}/>)",
              R"(sys.print("one "); app.stdOut = null; gui.set(app, $stdOut, 2); sys.print("two");)");
    EXPECT_EQ(get("log", "value"), "one two");
    EXPECT_THAT(get("faults", "value"), Like("...ERROR: Area.text expected: 2\n"));
    errors();
    // The streams' targets are shared by the program and must not stay on text areas that belong
    // to this test.
    IOUtil::setStdStreamTextAreas(env(), nullptr, OutputFrame::get(), OutputFrame::get());
}

TEST_F(WindowTags, APaneGetsPrintsInOnePieceAndInOrderWithOtherChanges)
{
    // bind() replaces the text, so "lost" must go with the old text and not turn up after it.
    // log.add and save() must find the earlier prints of both streams already in the area, or the
    // letters would be missing or out of order.
    runForm("<Area.text log/>", R"(void dots() { for (int i = 0; i < 5000; ++i) sys.print("."); }
        string mixed() {
            sys.print("lost"); gui.bind(form, [$text => "a"]);
            sys.print("b"); sys.print(sys.err, "c"); sys.print("d"); log.add = "e"; sys.print("f");
            map saved = map();
            gui.save(form, saved);
            return saved[$text]@string;
        })",
            "app.stdOut = log; app.stdErr = log; log.key = $text;");
    const QTextDocument& text = *widget<QPlainTextEdit>("log")->document();
    const QSignalSpy changes(&text, &QTextDocument::contentsChange);
    call("dots");
    EXPECT_EQ(text.toPlainText(), QString(5000, '.'));
    EXPECT_LT(changes.size(), 5);
    EXPECT_EQ(call("mixed"), "abcdef");
    err();
    IOUtil::setStdStreamTextAreas(env(), nullptr, OutputFrame::get(), OutputFrame::get());
}

TEST_F(WindowTags, AnOverlongLineIsShownInPiecesAndLoggedWhole)
{
    // The emoji takes two UTF-16 units, so the line has 1 + 2 * 5000 = 10001, and a cut at 3001
    // falls between two emojis.
    const QString line = "x" + QString("\U0001F600").repeated(5000);
    OutputFrame::get()->show();
    for (const QString& piece : {line.first(3001), line.sliced(3001)}) {
        OutputFrame::get()->append(piece);
        settle();
    }
    EXPECT_EQ(OutputFrame::get()->text(), line);
    const QStringList shown = textOf("Output").split('\n');
    EXPECT_EQ(shown.join(""), line);
    // Pieces are 4096 long, but the x shifts the pairs by one, so the first takes 4097 rather than
    // split a pair. 10001 - 4097 - 4096 leaves 1808.
    EXPECT_THAT(shown, ElementsAre(SizeIs(4097), SizeIs(4096), SizeIs(1808)));
}

TEST_F(WindowTags, TranslationsReachTheBoxesThatAreMadeAfterwards)
{
    const Value data =
        env().strToExpr(R"(["OK" => [7 => "Gut"], "Yes" => [8 => "Oui"], "No" => [7 => 0], "Hour" => 1])");
    ML::init(*data->as<MapNode>(), 7);
    // Just "OK" has a text for 7. "Yes" has one for 8 alone, "No" has a number in its place,
    // "Hour" has no map and "Time" is missing, so these come back as their own keys.
    for (const char* untranslated : {"Yes", "No", "Hour", "Time"})
        EXPECT_EQ(ML::get(untranslated), untranslated);
    EXPECT_TRUE(buttonOf(MessageBox::open({}), "Gut"));
    EXPECT_EQ(ML::getKeys()->size(), 38);
    // The translations are global, so an empty map clears them for later tests.
    ML::init(*make<MapNode>(), 0);
}

TEST(Browser, OpensThroughThePageOnlyForBrowsersThatNeedIt)
{
    // The version must be compared as a number, since as text 10.0 sorts before 8.0. An agent
    // without a version after MSIE doesn't go through the page.
    const std::pair<const char*, bool> agents[] = {
        {"Gecko Firefox/3", true}, {"x; MSIE 8.0;", true}, {"MSIE 10.0", true}, {"MSIE 6.0", false}, {"MSIE", false}};
    for (const auto& [agent, throughPage] : agents) {
        FakePage page;
        page.results["function() {return navigator.userAgent;}"] = agent;
        Browser::browse("http://localhost/help", "help");
        EXPECT_EQ(page.calls.contains("window.open(http://localhost/help, help)"), throughPage) << agent;
    }
}

} // namespace
} // namespace zun::test
