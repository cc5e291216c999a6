/*
 * Drives the one shared dialog that edits a field's text while its ime property is true, and
 * checks which ways of leaving it store the text and send $ime.
 */
#include "gui/GuiTest.h"
#include "platform/window/InnerWindow.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace zun::test {
namespace {

using TextDialogTest = GuiTest;

TEST_F(TextDialogTest, OkCommitsAndCancelDiscards)
{
    runForm(R"(<Field.text a value="one" event=heard/>)", R"(void heard(native field, symbol event) {
        if (event == $ime) sys.print(a.value); })");
    set("a", "ime", "true");
    InnerWindow* dialog = topWindow();
    EXPECT_EQ(dialog->geometry(), QRect(100, 50, 500, 200));
    type(" two");
    screenshot("text-dialog", dialog);
    click(buttonOf(dialog, "Cancel"));
    EXPECT_EQ(get("a", "value"), "one");

    set("a", "ime", "true");
    type(" three");
    click(widget("frame"), QPoint(700, 500));
    // A click outside leaves the dialog open. It is also the same object as in the first round, so
    // the pointer outlives a closing.
    EXPECT_EQ(topWindow(), dialog);
    click(buttonOf(dialog, "OK"));
    EXPECT_FALSE(dialog->isShown());
    // One copy comes from the field and one from heard(), so Cancel sent no event.
    EXPECT_EQ(get("a", "value") + out(), "one threeone three");
}

TEST_F(TextDialogTest, AnotherFieldCommitsTheFirstAndAPasswordIsMasked)
{
    runForm(R"(<Field.password secret value="pw" event=heard/><Area.text area value="text" event=heard/>)",
            "void heard(native field, symbol event) { if (event == $ime) sys.println(gui.get(field, $value)); }");
    set("secret", "ime", "true");
    type("1");
    auto* masked = topWindow()->findChild<QLineEdit*>();
    auto* plain = topWindow()->findChild<QPlainTextEdit*>();
    EXPECT_FALSE(masked->displayText().contains("pw") || plain->isVisible());

    set("area", "ime", "true");
    EXPECT_EQ(out(), "pw1\n");
    // The editor that isn't in use must be empty, or the password would linger beside the text.
    EXPECT_EQ(masked->text() + plain->toPlainText(), "text");
    type("2");
    set("secret", "ime", "false");
    EXPECT_EQ(out(), "text2\n");
}

} // namespace
} // namespace zun::test
