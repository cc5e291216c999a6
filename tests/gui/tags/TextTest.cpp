// Text fields and areas as the user meets them: keys, the focus, wrapping and the text-entry dialog.

#include "gui/GuiTest.h"

#include "gui/text/TextWidgets.h"
#include "platform/window/InnerWindow.h"

namespace zun::test {
namespace {

using testing::ElementsAre;

using Texts = GuiTest;

// A field reports active when it gets the focus, and focus on leaving if its text was changed. The
// read-only field reports the key, but neither of the other two, and keeps its text.
TEST_F(Texts, TypingFiresActiveKeyAndFocus)
{
    runForm(R"(<Button start title="Start"/> <Field.text field event=onEvent/>
               <Field.text locked readOnly=true event=onEvent/> <Area.text area event=onEvent/>)");
    click(widget("field"));
    type("a");
    EXPECT_EQ(get("field", "keyPress"), "a");
    type("\n");
    press(Qt::Key_Left);
    // The left arrow enters no character, so keyPress goes back to null.
    EXPECT_EQ(get("field", "keyPress"), "null");
    EXPECT_EQ(out(), "field active\nfield key\nfield key\n");

    click(widget("locked"));
    type("b");
    EXPECT_EQ(get("locked", "value"), "");
    click(widget("area"));
    type("\n");
    click(widget("start"));
    EXPECT_EQ(out(), "field focus\nlocked key\narea active\narea key\narea focus\n");
}

TEST_F(Texts, AFailingEventMethodStopsNoLaterKeyAndItsDialogEndsNoEdit)
{
    runForm("<Field.text field event=failOnX/>", R"(void failOnX(native source, symbol event) {
        sys.println(event);
        if (field.keyPress == 'x') throw new Exception("no x");
    })");
    type("x");
    EXPECT_THAT(errors(), ElementsAre("no x"));
    type("y");
    // Each event is printed before the handler can throw, so both keys appear. A focus line would
    // mean that the report of the error had ended the edit.
    EXPECT_EQ(out(), "$active\n$key\n$key\n");
}

// The first showing ends without typing and prints active alone. The second ends after a key, so
// hiding the dialog must still report focus.
TEST_F(Texts, AnEditThatChangedTheTextEndsWithItsWindow)
{
    runForm("", R"(<Dialog ask title="Ask" width=200 height=100> <Field.text field event=onEvent/> </Dialog>)");
    set("ask", "visible", "true");
    set("ask", "visible", "false");
    set("ask", "visible", "true");
    type("a");
    set("ask", "visible", "false");
    EXPECT_EQ(out(), "field active\nfield active\nfield key\nfield focus\n");
}

// The handler replaces the whole value at each key, which must not move the caret. After abd and
// the left arrow the caret is at 2; typing c gives ABCD with the caret at 3.
TEST_F(Texts, AScriptWorksOnTheUsersCaretAndSelection)
{
    runForm(
        R"(<Field.text field event=tidy/> <Button paste title="Paste" action={field.insert = "-"}/>)",
        R"(void tidy(native source, symbol event) { if (event == $key) field.value = sys.format(field.value, "upper"); })");
    type("abd");
    press(Qt::Key_Left);
    type("c");
    EXPECT_EQ(get("field", "value") + get("field", "select"), "ABCD$(3, 3)");
    set("field", "select", "$(1, 3)");
    // The click moves the focus to the button, yet the field keeps its selection: positions 1 to 3
    // hold BC, which the dash replaces.
    click(widget("paste"));
    EXPECT_EQ(get("field", "value"), "A-D");
}

TEST_F(Texts, AFormBindsAndSaves)
{
    runForm(R"(<Field.text name key=$name/> <Field.password key=$word/> <Area.text key=$notes/>
               <Option.tick member key=$member/> <Label key=$age/> <Kivo.editor key=$code/>
               <Field.text ruled enable=null/>)",
            R"(map record = [$name => "Ann", $word => "x", $notes => "a\nb", $member => false, $age => 7];
               map saved() { gui.save(form, record); return record; })",
            "gui.bind(form, record);");
    EXPECT_EQ(get("ruled", "enable"), "false");
    // Nothing was clicked yet, so this relies on the first field having the focus with its caret
    // before Ann.
    type("Jo-");
    click(widget("member"));
    // The label gives back the number 7 and not text, and the editor adds its key although the
    // record had none. The line break in the notes reads as a space because simplified() folds
    // white space.
    EXPECT_EQ(call("saved").simplified(), "[$age=>7, $code=>, $member=>true, $name=>Jo-Ann, $notes=>a b, $word=>x]");
}

// Both kinds of line end are read as one line feed, and the one at the end of the file is dropped.
// With 8 columns no two of the added words share a line, so there are 6 wrapped lines, of which
// maxLines keeps the last 3. Without wrapping the same text is 1 line.
TEST_F(Texts, AnAreaCountsAndKeepsWrappedLines)
{
    addFile("notes.txt", "caf\xc3\xa9\r\nend\r");
    runForm(R"(<Area.text area cols=8 rows=6 maxLines=3 file="notes.txt"/>)");
    EXPECT_EQ(get("area", "value"), QString::fromUtf8("caf\xc3\xa9\nend"));
    set("area", "add", R"("\nXXXXX1 XXXXX2 XXXXX3 XXXXX4")");
    EXPECT_EQ(get("area", "value"), "XXXXX2 XXXXX3 XXXXX4");
    EXPECT_EQ(get("area", "lineCount"), "3");
    set("area", "lineWrap", "false");
    EXPECT_EQ(get("area", "lineCount"), "1");
}

TEST_F(Texts, AnAreaKeepsTheByteOrderMarkOfItsFile)
{
    // The literal is split because c, a and f are hex digits: joined, they would be read as part
    // of the escape before them.
    addFile("marked.txt", "\xef\xbb\xbf"
                          "caf\xc3\xa9\r\n\xff.");
    runForm(R"(<Area.text area file="marked.txt"/>)", "int length() { return sys.length(area.value); }");
    EXPECT_EQ(get("area", "value"), QStringView(u"\uFEFFcaf\u00E9\n\uFFFD.").toString());
    // The mark, c, a, f, é, the line feed, the replacement character for the invalid byte and the
    // dot make 8.
    EXPECT_EQ(call("length"), "8");
}

TEST_F(Texts, ARunOfAddsIsOneInsertionAndIsNeverSeenToLag)
{
    runForm("<Area.text area/>", R"(void adds() { for (int i = 0; i < 100; ++i) area.add = "x"; }
        vague mixed() { area.add = "lost"; area.value = "a"; area.add = "b"; return area.value; })");
    const auto& area = *static_cast<ZunTextArea*>(widget("area"));
    int insertions = 0;
    // Declared after the counter and so destroyed before it, this context object cuts the
    // connection before the lambda's reference can dangle.
    const QObject listener;
    QObject::connect(area.document(), &QTextDocument::contentsChange, &listener, [&] { ++insertions; });
    call("adds");
    EXPECT_EQ(area.toPlainText(), QString(100, u'x'));
    EXPECT_EQ(insertions, 1);
    // The value assigned in between must discard the text still waiting to be added, and reading
    // the value must include the b added just before.
    EXPECT_EQ(call("mixed"), "ab");
}

// Qt measures the rest of a word for each line, as far as it may next break one: an area whose text holds 10,000
// characters with nowhere to break between them breaks its lines anywhere, but not for a long run of paths.
TEST_F(Texts, AnAreaBreaksAnywhereOnlyForAWordThatQtCannotBreak)
{
    runForm("<Area.text area/>");
    const auto& area = *static_cast<ZunTextArea*>(widget("area"));
    // The first two texts sit on either side of the limit. The 16,000 characters of paths can
    // break after each slash. In the last text the count starts anew after the slash, and the
    // 10,000 that follow reach the limit by themselves.
    const std::pair<QString, QTextOption::WrapMode> texts[] = {
        {"some words " + QString(9'999, u'x') + " more", QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"some words " + QString(10'000, u'x') + " more", QTextOption::WrapAnywhere},
        {"some words " + QString("usr/lib/").repeated(2'000), QTextOption::WrapAtWordBoundaryOrAnywhere},
        {QString(6'000, u'x') + '/' + QString(10'000, u'x'), QTextOption::WrapAnywhere},
    };
    // One area takes all the texts in turn, so the third also checks that the mode goes back after
    // the second.
    for (const auto& [text, mode] : texts) {
        set("area", "value", '"' + text + '"');
        EXPECT_EQ(area.wordWrapMode(), mode) << text.left(20).toStdString();
    }
}

TEST_F(Texts, OnlyKeysThatWouldLeaveTheTextAreLeftToAGrid)
{
    runForm(R"(<Field.text field value="abc"/> <Area.text area value="a\nb"/>)");
    const auto leftToGrid = [this](const QString& id, const QString& selection) {
        set(id, "select", selection);
        QStringList names;
        for (const int key :
             {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_A}) {
            // A false result means that the component did not use the key, which leaves it to the
            // grid around it.
            if (!tag(id).as<GuiComp>()->privateEvent(QKeyEvent(QEvent::KeyPress, key, {})))
                names += QKeySequence(key).toString();
        }
        return names.join(' ');
    };
    EXPECT_EQ(leftToGrid("field", "$(0, 3)"), "Tab Return Left Up Down");
    EXPECT_EQ(leftToGrid("field", "$(3, 3)"), "Tab Return Right Up Down");
    // An area uses Tab and Return itself. At 1, the end of the first of two lines, only Up has
    // nowhere to go; at 3, the end of the text, it is Right and Down.
    EXPECT_EQ(leftToGrid("area", "$(1, 1)"), "Up");
    EXPECT_EQ(leftToGrid("area", "$(3, 3)"), "Right Down");
}

TEST_F(Texts, TheEntryDialogEditsOneFieldAfterAnotherAndMasksAPassword)
{
    runForm(
        R"(<Button title="Start"/> <Field.text plain value="a" event=onEvent/> <Field.password secret value="s"/>)");
    set("plain", "ime", "true");
    type("b");
    set("secret", "ime", "true");
    EXPECT_EQ(out(), "plain ime\n");
    const auto* masked = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // Stops the test here if the focus is not on a line edit of the top window, since the next
    // line dereferences the pointer.
    ASSERT_TRUE(masked && topWindow()->isAncestorOf(masked));
    EXPECT_EQ(masked->echoMode(), QLineEdit::Password);
    type("t");
    set("plain", "ime", "false");
    // The dialog was on the secret field by then, yet ending it through the plain one keeps both
    // edits: ab and st.
    EXPECT_EQ(get("plain", "value") + get("secret", "value"), "abst");
}

// A scroll bar takes width from the text, which then wraps differently and may change the need for
// the bar. Getting through the loop at all shows that this settles at every width from 24 down to
// 0.
TEST_F(Texts, AnAreaAsNarrowAsItsScrollBarComesToRest)
{
    runForm(R"(<Area.text area value="some words to wrap" height=60/>)");
    for (int width = 24; width >= 0; --width)
        set("area", "width", QString::number(width));
    EXPECT_EQ(get("area", "width"), "0");
}

} // namespace
} // namespace zun::test
