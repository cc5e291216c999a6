/*
 * Drives a tree widget by mouse, keys and scripts, and checks its rows, selection and events as
 * one line of text. The fixture turns snippets of script into numbered methods, which a test runs
 * in order on the same tree, so later steps build on the state left by earlier ones. Trees are
 * filled from nodes in the markup or by a model method that is asked for counts and names. The
 * last tests strain this with changes made inside handlers and with very deep trees.
 */
#include "gui/tags/RowsTest.h"

#include "gui/tree/ZunTree.h"
#include "platform/image/ImageCodec.h"

#include <QRandomGenerator>
#include <QScrollBar>

namespace zun::test {
namespace {

using testing::ElementsAre;

class TreeTest : public RowsTest {
protected:
    // The tree `l` with the nodes a (a1 (a11), a2), b (b1) and c, and a method `step0`, `step1`... for each step.
    void runTree(const QString& properties, const QStringList& steps = {}, QString members = {})
    {
        for (int i = 0; i < steps.size(); ++i)
            members += QString("void step%1() { %2 }\n").arg(i).arg(steps[i]);
        // The node extra is a member outside the tree, for steps that add a node or need one that
        // is not in it.
        runForm(QString(R"(<Tree l %1>
            <Node a title="a"><Node a1 title="a1"><Node a11 title="a11"/></Node><Node a2 title="a2"/></Node>
            <Node b title="b"><Node b1 title="b1"/></Node>
            <Node c title="c" tooltip="<b>the third</b>"/>
        </Tree><Button open title="Open" enable={l.select != null}/>)")
                    .arg(properties),
                members + R"(<Node extra title="extra"/>)");
    }

    // Runs a step, and gives the rows and then the events.
    QString step(int number)
    {
        call("step" + QString::number(number));
        return state();
    }

    // Gives the shown rows with the selected ones in brackets, then a slash and the events since
    // the last call, as in "a a1 [a2] b c / select". Reading takes the events away, so a second
    // call shows none. Spaces inside a row are removed, because a space separates the rows.
    QString state()
    {
        QStringList rows = shownRows().remove(' ').split('|');
        for (const int row : list()->selectedRows())
            rows[row] = '[' + rows[row] + ']';
        return (rows.join(' ') + " / " + out().remove("l ")).simplified();
    }

    // The handle sits 11 pixels from the left and 19 further per level, so at depth 1 the click
    // lands at 30.
    void clickHandle(int row, int depth = 0) { click(list()->viewport(), pointOf(list(), row, 11 + depth * 19)); }

    // One colour fills the picture, so a single pixel is enough to tell which one a row shows.
    void addPicture(const QString& path, QColor colour, ImageFormat format)
    {
        QImage image(12, 12, QImage::Format_RGB32);
        image.fill(colour);
        addFile(path, encodeImage(image, format));
    }

    QColor iconColour(int row)
    {
        const QPixmap picture = list()->rows().rowAt(row).picture;
        return picture.isNull() ? QColor() : picture.toImage().pixelColor(0, 0);
    }
};

TEST_F(TreeTest, TheUserOpensSelectsAndDrills)
{
    runTree("event=onEvent");
    EXPECT_EQ(state(), "a b c /");
    clickHandle(0);
    EXPECT_EQ(state(), "a a1 a2 b c / expand");
    clickRow(2);
    clickRow(2);
    // The second click on the selected row fires nothing.
    EXPECT_EQ(state(), "a a1 [a2] b c / select");
    EXPECT_EQ(get("open", "enable"), "true");
    clickHandle(1, 1);
    EXPECT_EQ(state(), "a a1 a11 [a2] b c / expand");
    clickHandle(0);
    // The selected a2 disappears with the collapse, so the selection moves up to a and fires too.
    EXPECT_EQ(state(), "[a] b c / collapse select");
    doubleClick(list()->viewport(), pointOf(list(), 1));
    EXPECT_EQ(state(), "a [b] b1 c / select expand drill");
    doubleClick(list()->viewport(), QPoint(100, 150));
    EXPECT_THAT(state(), Like("... drill"));
    // The tooltip is shown as plain text, so its markup arrives escaped.
    EXPECT_THAT(tipOfRow(3), Like("...&lt;b&gt;the third..."));

    clickRow(0);
    out();
    // The first Right opens a, the second goes to its child a1, and Down reaches a11, which is
    // visible because a1 was still open when a was collapsed by its handle.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down})
        press(key);
    EXPECT_EQ(state(), "a a1 [a11] a2 b b1 c / expand select select");
    // On the leaf a11, Left goes to the parent; on the open a1 it collapses.
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    EXPECT_EQ(state(), "a [a1] a2 b b1 c / select collapse");
}

TEST_F(TreeTest, ScriptsSelectAndExpand)
{
    runTree("event=note",
            {"l.select = a11;", "l.select = vector(b, c);", "l.multiSelect = true; l.select = vector(b1, a);",
             "vector all = l.select@vector; for (int i = 0; i < 3; ++i) sys.println(gui.get(all[i], $title));",
             "a.expand = false; sys.println(a1.expand, b.expand, extra.expand);",
             "l.select = null; sys.println(l.select);"},
            "void note(native from, symbol event) { sys.println(sys.format(event), a.expand ? \"+\" : \"-\"); }");
    // Selecting a hidden node opens what lies above it. The sign is a.expand as the handler sees
    // it, and the first expand arrives while a is still closed.
    EXPECT_EQ(step(0), "a a1 [a11] a2 b c / expand- expand+ select+");
    // Without multiSelect the last node of the vector wins.
    EXPECT_EQ(step(1), "a a1 a11 a2 b [c] / select+");
    // With multiSelect the vector adds to the selection, so c stays. The next step reads the nodes
    // in the order of their selection, c, b1, a, and not in the order of the rows.
    EXPECT_EQ(step(2), "[a] a1 a11 a2 b [b1] [c] / expand+ select+");
    EXPECT_THAT(step(3), Like(".../ c b1 a"));
    // Collapsing by script closes a1 below as well. A node outside the tree has no expand state
    // and gives void.
    EXPECT_EQ(step(4), "[a] b [b1] [c] / collapse+ falsetruevoid");
    EXPECT_EQ(step(5), "a b b1 c / select- []");
    clickRow(0);
    clickRow(3, Qt::ControlModifier);
    EXPECT_EQ(state(), "[a] b b1 [c] / select- select-");
}

TEST_F(TreeTest, ChangesShowAtReloadWhichKeepsWhatIsOpenAndSelected)
{
    runTree("event=onEvent",
            {"a1.expand = true; l.select = b1;", "a += extra; l -= c; b.title = \"B\"; b.modified = true;",
             "a11.reload = true;", "a.expand = false; l.reload = true; a.expand = true;",
             "b1.parent = a1; l.reload = true;", "a -= a1; l.reload = true; sys.println(l.select, a11.expand);",
             "l += c; c += a1; l.select = a11; l.reload = true;",
             "l.value = vector(b); sys.println(sys.length(l.data));", "l.data = vector(c, b);",
             "l.root = c; l.reload = true;", "l.data = null; l.reload = true; l.select = a1;"});
    EXPECT_EQ(step(0), "a a1 a11 a2 b [b1] c / expand expand expand select");
    // A new title and the mark for modified show at once, while the added and the removed node
    // wait for a reload.
    EXPECT_EQ(step(1), "a a1 a11 a2 *B [b1] c /");
    // Reloading a leaf is enough to refresh the whole tree, and each node that is open again fires
    // expand.
    EXPECT_EQ(step(2), "a a1 a11 a2 extra *B [b1] / expand expand expand");
    // The collapse before the reload made the tree forget that a1 was open, so opening a again
    // leaves a11 hidden.
    EXPECT_EQ(step(3), "a a1 a2 extra *B [b1] / collapse expand expand");
    // The selected b1 moved into the closed a1, which the reload opens to keep the selection in
    // view.
    EXPECT_EQ(step(4), "a a1 a11 [b1] a2 extra *B / expand expand");
    // Removing a1 takes the selected b1 along, so the selection becomes null and fires.
    EXPECT_EQ(step(5), "a a2 extra *B / expand select nullvoid");
    EXPECT_THAT(step(6), Like("a a2 extra *B c a1 [a11] b1 /..."));
    // Assigning value changes what data gives but not the rows. The next step assigns data, which
    // shows without a reload and drops the selection.
    EXPECT_EQ(step(7), "a a2 extra *B c a1 [a11] b1 / 1");
    EXPECT_EQ(step(8), "c *B / select");
    // The root itself has no row: its child a1 is what remains.
    EXPECT_EQ(step(9), "a1 /");
    EXPECT_EQ(step(10), "/");
}

// The handler gives b its children while b is being opened, reloads and opens it once more, all of
// which must not end in a loop. The node c moves out of the top level, since a node has one
// parent.
TEST_F(TreeTest, AnExpandHandlerMayFillTheNodeAndReload)
{
    runTree("event=fill", {"l.reload = true;"}, R"(void fill(native from, symbol event) {
        sys.println(sys.format(event));
        if (event == $expand) { b.children = vector(extra, c); l.reload = true; b.expand = true; }
    })");
    clickHandle(1);
    EXPECT_THAT(state(), Like("a b extra c / expand..."));
    clickHandle(0);
    EXPECT_EQ(state(), "a a1 a2 b extra c / expand");
    EXPECT_THAT(step(0), Like("a a1 a2 b extra c / expand..."));
}

// Each assignment in the handler changes the selection and so calls for the handler again. The
// test is passed by returning at all, with b selected.
TEST_F(TreeTest, AHandlerThatAlwaysSelectsComesToAnEnd)
{
    runTree("event=insist", {"l.select = a;"},
            "void insist(native from, symbol event) { l.select = null; l.select = b; }");
    EXPECT_EQ(step(0), "a [b] c /");
}

TEST_F(TreeTest, WrongValuesAreReportedAndLinksStayATree)
{
    // A wrong entry in a vector is reported and the others still count: extra and c become
    // children of b, which leaves b1 without a parent. Removing b1 and c from a, which holds
    // neither, changes nothing and reports nothing.
    runTree("",
            {R"(a11 += a; a.parent = a; l += 5; a += "x"; b.children = vector(extra, 7, c); l.root = 1; l.select = 2;
                    l.select = vector(3, b); sys.println(l.reload, a.reload); a -= b1; a -= c;
                    sys.println(a.parent === l.root, b1.parent, c.parent === b, gui.get(l.root, $title)); l.data = vector(a, 4, b);
                    b.expand = true;)"});
    EXPECT_EQ(step(0), "a b extra c / truetrue truenulltrueRoot");
    EXPECT_THAT(errors(),
                ElementsAre(Like("a node can't be placed inside itself: ..."),
                            Like("a node can't be placed inside itself: ..."), "node expected: 5",
                            "tree node expected: \"x\"", "Node expected: 7", "Node expected: 1",
                            "tree node or vector expected: 2", "tree node expected: 3", "can't get reload property",
                            "can't get reload property", "tree node expected: 4"));
    EXPECT_EQ(report("l"), "");
}

TEST_F(TreeTest, OnlyTheLatestPictureCountsAndNullKeepsIt)
{
    addPicture("red.gif", Qt::red, ImageFormat::Gif);
    addPicture("green.png", Qt::green, ImageFormat::Png);
    addPicture("blue.png", Qt::blue, ImageFormat::Png);
    runTree("", {R"(a.image = "red.gif"; a.image = "blue.png"; a.image = null; a.expand = true;)",
                 R"(a.altImage = "blue.png"; a.altImage = "green.png"; a.altImage = "missing.png";)"});
    step(0);
    // The null set right after blue.png keeps that picture from showing, but leaves the red one in
    // place although the property now reads null.
    EXPECT_EQ(iconColour(0), Qt::red);
    EXPECT_EQ(get("a", "image"), "null");
    step(1);
    EXPECT_THAT(errors(), ElementsAre(Like("...image file doesn't exist in any partition: missing.png")));
    // An open node shows altImage. The missing file is reported and the green picture before it
    // stays, both in the row and in the property; once collapsed, the row is red again.
    EXPECT_EQ(iconColour(0), Qt::green);
    EXPECT_EQ(get("a", "altImage"), "green.png");
    clickHandle(0);
    EXPECT_EQ(iconColour(0), Qt::red);
}

// A model that makes up names from positions: child 0 of the root is n0 and its child 0 is n0.0.
// The root has count children and other nodes one; n1 is declared a leaf, while the answer 1 for
// the rest still lets them open. The counter fetched goes up for names alone, not for the other
// questions.
constexpr char NAMES[] = R"(int count = 2; int fetched = 0; boolean logs = false;
    vague names(native tree, symbol cmd, native node, vague sub) {
        vague name = node;
        if (logs) sys.println(sys.format(cmd), ":", name);
        if (cmd == $count) return name == null ? count : 1;
        if (cmd == $leaf) { if (name == "n1") return true; return 1; }
        if (cmd == $index) return -1;
        ++fetched;
        return (name == null ? "n" : name@string + ".") + sub@int;
    }
    void log() { logs = !logs; }
    int getFetched() { return fetched; }
    void resize(int n) { count = n; l.reload = true; })";

TEST_F(TreeTest, AModelMethodIsAskedOnlyForWhatIsNeeded)
{
    runForm("<Tree l model=names event=onEvent multiSelect=true/>", NAMES);
    call("log");
    clickHandle(0);
    // The child's name is asked for after the expand event and the count, and whether n0.0 is a
    // leaf as its row appears.
    EXPECT_EQ(state(), "n0 n0.0 n1 / leaf:n0 expand count:n0 get:n0 leaf:n0.0");
    call("log");
    clickRow(1);
    clickRow(2, Qt::ControlModifier);
    EXPECT_EQ(get("l", "select"), R"(["n0.0", "n1"])");
    out();
    call("resize", {IntNode::create(1)});
    // With n1 gone its part of the selection is dropped, which fires select, while n0 stays open.
    EXPECT_EQ(state(), "n0 [n0.0] / expand select");

    // Scrolls halfway down 100,001 rows and opens a node two below the top one. One row is added,
    // the top row must stay 50000, and fewer than 50 names may be fetched over the whole test, so
    // names must come for visible rows alone.
    call("resize", {IntNode::create(100000)});
    list()->verticalScrollBar()->setValue(50000 * list()->rowHeight());
    clickHandle(50002);
    EXPECT_EQ(list()->indexAt({50, 1}).row(), 50000);
    EXPECT_EQ(list()->rows().rowCount(), 100002);
    EXPECT_LT(call("getFetched").toInt(), 50);

    call("resize", {IntNode::create(2'000'000'000)});
    EXPECT_THAT(errors(), ElementsAre("tree has too many rows: 2000000000"));
}

TEST_F(TreeTest, FaultyModelsAreReportedAndSurvived)
{
    runForm("<Tree l model=odd/><Tree fickle model=reloading/>", R"(int reloads = 3;
        vague odd(native tree, symbol cmd, int node, vague sub) {
            if (cmd == $count) return 2;
            if (sub == 1) throw new Exception("no child");
            return "x";
        }
        vague reloading(native tree, symbol cmd, native node, vague sub) {
            if (cmd != $count && reloads-- > 0) fickle.reload = true;
            return 3;
        })");
    // The parameter int node breaks the signature, which is reported, but the method is still
    // called. The child whose name throws gets an empty row.
    EXPECT_THAT(errors(), ElementsAre("tree model expects signature: vague odd(native tree, symbol cmd, native node, "
                                      "vague subnode)",
                                      "no child"));
    EXPECT_EQ(shownRows(), "x|");
    // Three of the answers ask for a reload while the tree is being filled; after that it settles
    // at three rows named 3.
    EXPECT_EQ(shownRows("fickle"), "3|3|3");
}

TEST_F(TreeTest, HandlersAndModelsMayChangeAnythingAtAnyTime)
{
    // Both random sources start from fixed seeds, so a run repeats the same moves. The script's
    // seed stays below 65537, which keeps the product below 73 million and inside an int. The
    // budget allows 4 changes a turn, without which handlers and model could set each other off
    // endlessly.
    runTree("event=meddle multiSelect=true", {}, R"(int seed = 1; int budget = 0;
        int next(int n) { seed = (seed * 1103 + 12345) % 65537; return seed % n; }
        native any() { return vector(a, a1, a11, a2, b, b1, c, extra)[next(8)]; }
        vague made(native tree, symbol cmd, native node, vague sub) {
            if (next(9) == 0) meddle(tree, cmd);
            if (cmd == $get) return any();
            return next(4);
        }
        void meddle(native from, symbol event) {
            if (budget-- <= 0) return;
            int what = next(20);
            native node = any();
            if (what < 4) l.reload = true;
            else if (what < 9) gui.set(node, $expand, next(3) > 0);
            else if (what < 12) l.select = node;
            else if (what < 17) try { gui.set(node, $parent, any()); } catch (Exception e) {}
            else if (what < 19) l.data = vector(node, any(), any());
            else gui.set(l, $model, l.handy);
        }
        int turn() { budget = 4; meddle(l, $turn); return budget; }
        void rest() { budget = 0; }
        int countSelected() { return sys.length(l.select@vector); }
        <Tree spare model=made/>)");
    // Reads the method that the spare tree got as its model and stores it in l under handy, from
    // where meddle can switch l to the model in the middle of a run.
    tag("l").doProp(env(), {}, "handy", tag("spare").doProp(env(), {}, "model", nullptr).get());
    QRandomGenerator random(1);
    for (int turn = 0; turn < 300; ++turn) {
        call("turn");
        const QPoint point(random.bounded(60), random.bounded(100));
        turn % 3 ? click(list()->viewport(), point) : doubleClick(list()->viewport(), point);
        press(turn % 2 ? Qt::Key_Left : Qt::Key_Right);
        // Uses up the budget, so that counting the selection cannot set off further changes.
        call("rest");
        // A selected node may be hidden and have no row, so fewer rows than nodes is fine, but a
        // highlighted row without a selected node is not.
        ASSERT_LE(std::ssize(list()->selectedRows()), call("countSelected").toInt());
    }
}

TEST_F(TreeTest, AVeryDeepTreeOpensScrollsAndIsFreed)
{
    // Clears what earlier work left behind, so that the count taken next is a fair base for the
    // comparison at the end.
    Collector::collect();
    const size_t holdersBefore = Collector::holderCount();
    runTree("", {R"(native last = c;
                    for (int i = 0; i < 30000; ++i) { native next = gui.create($Node); last += next; last = next; }
                    l.select = last; l.reload = true;)",
                 "c.children = null; l.reload = true;"});
    call("step0");
    // The rows a, b and c are 0 to 2, and 30,000 nested nodes follow, so the last is row 30002.
    // Selecting it opens every level above, and work that called itself once per level would go
    // 30,000 calls deep.
    EXPECT_THAT(list()->selectedRows(), ElementsAre(30002));
    // The view may scroll to the selected row later than the selection itself, so this waits for
    // it.
    EXPECT_TRUE(eventually([&] { return list()->viewport()->rect().contains(pointOf(list(), 30002)); }));
    EXPECT_GT(list()->horizontalScrollBar()->maximum(), 30000);
    EXPECT_EQ(step(1), "a b c /");
    Collector::collect();
    // The margin of 1000 leaves room for what the form itself holds, but is far below the 30,000
    // nodes that would remain if the chain were not freed.
    EXPECT_LT(Collector::holderCount(), holdersBefore + 1000);
}

} // namespace
} // namespace zun::test
