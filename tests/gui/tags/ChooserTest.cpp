/*
 * Opens the file and colour choosers from script and plays the user in the Qt dialogs that appear.
 * Reading the show property opens a dialog and gives null at once; the choice comes later, as the
 * argument of the method named by result. The tests read the printed output to see when that
 * method ran and with what. They also cover refused property values and a chooser that script no
 * longer refers to.
 */
#include "gui/GuiTest.h"

#include "platform/window/ProgramWindow.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QTest>

namespace zun::test {
namespace {

using testing::ElementsAre;
using ChooserTest = GuiTest;

// Goes behind the tag in the form's source; it prints the choice, so a string and a vector can be
// told apart.
constexpr char RESULT[] = "void chosen(vague choice) { sys.println(choice); }";

TEST_F(ChooserTest, FilesReachTheResultMethodLater)
{
    const QTemporaryDir folder;
    // Opening for writing creates empty files, so that the dialog has existing ones to accept.
    for (const char* name : {"a.jpg", "b.png"})
        QFile(folder.filePath(name)).open(QIODevice::WriteOnly);
    runForm({}, QString(R"(<FileChooser c ext=["jpg", "png"] path="%1" result=chosen/>)").arg(folder.path()) + RESULT);

    EXPECT_EQ(get("c", "show"), "null");
    ASSERT_TRUE(shownFileDialog());
    EXPECT_EQ(shownFileDialog()->windowTitle(), "Select File");
    EXPECT_THAT(shownFileDialog()->nameFilters(), ElementsAre("Filter (*.jpg;*.png) (*.jpg *.png)"));
    QTest::keyClick(shownFileDialog(), Qt::Key_Escape);
    EXPECT_FALSE(shownFileDialog());
    // Cancelling doesn't call the result method, not even with null.
    EXPECT_EQ(out(), "");

    get("c", "show");
    enterName(*shownFileDialog(), folder.filePath("a.jpg"));
    EXPECT_EQ(out(), folder.filePath("a.jpg\n"));

    set("c", "multiSelect", "true");
    get("c", "show");
    // With several files allowed, the names are typed in quotes and arrive as one vector of full
    // paths.
    enterName(*shownFileDialog(), R"("a.jpg" "b.png")");
    EXPECT_EQ(out(), QString("[\"%1/a.jpg\", \"%1/b.png\"]\n").arg(folder.path()));
}

TEST_F(ChooserTest, PropertiesAreCheckedAndKept)
{
    runForm({}, R"(<FileChooser c format=$dos label="Take" dir=true/><ColorChooser k/>)",
            R"(c.owner = form; c.owner = null; sys.println(c.owner === form); c.ext = vector("jpg", 5, "png");)");
    set("c", "ext", "5");
    set("c", "kind", "$print");
    set("c", "owner", "5");
    set("c", "show", "1");
    set("k", "show", "1");
    EXPECT_THAT(errors(),
                ElementsAre("ext vector elements must be strings: 5", "ext must be a string or vector of strings: 5",
                            "invalid FileChooser kind: $print", "owner is not a GUI component: 5",
                            "can't set FileChooser show property", "can't set ColorChooser show property"));
    EXPECT_EQ(out(), "true\n");
    QStringList read;
    for (const char* name : {"kind", "format", "label", "desc", "path", "file", "dir", "ext"})
        read += get("c", name);
    // The bad vector is kept as given, 5 included, while the refused 5 and $print left the earlier
    // values in place.
    EXPECT_EQ(read.join('|'), R"($open|$dos|Take|Filtered Files|null|true|true|["jpg", 5, "png"])");
    EXPECT_FALSE(shownFileDialog());
    get("c", "show");
    // The filter stops at the element that is no string: jpg comes before the 5 and counts, png
    // comes after it and doesn't.
    EXPECT_THAT(shownFileDialog()->nameFilters(), ElementsAre("Filter (*.jpg) (*.jpg)"));
}

TEST_F(ChooserTest, AColourReachesAChooserThatNobodyElseHolds)
{
    // The leading 0x40 of the colour is dropped, so it reads back as 0xff8000. The null printed
    // right behind it is the value of show, whose reading opened the dialog.
    runForm({}, QString(R"(<ColorChooser k title="Ink" color="0x40ff8000" result=chosen/>)") + RESULT,
            "k.owner = form; sys.println(k.color, k.show); k = null;");
    EXPECT_EQ(out(), "0xff8000null\n");
    // The field k is null by now, so the open dialog alone must keep the chooser alive, or the
    // choice would reach nobody.
    Collector::collect();
    auto* dialog = ProgramWindow::instance().findChild<QColorDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->currentColor(), QColor(0xff, 0x80, 0));
    screenshot("colour-chooser", dialog);
    dialog->setCurrentColor(Qt::green);
    click(buttonOf(dialog, "OK"));
    EXPECT_EQ(out(), "0x00ff00\n");
}

} // namespace
} // namespace zun::test
