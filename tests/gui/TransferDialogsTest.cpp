/*
 * Checks the dialogs for saving a download, choosing a file to open and scaling a picture to a
 * given diagonal, with a local server as the source of the download.
 */
#include "gui/GuiTest.h"

#include "gui/dialog/TransferDialogs.h"
#include "platform/image/ImageCodec.h"
#include "support/Loopback.h"

#include <QFileDialog>
#include <QTest>

namespace zun::test {

namespace {

using TransferDialogsTest = GuiTest;

QSize sizeAfterResizing(QSize size, int diagonal)
{
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(Qt::gray);
    return decodeImage(TransferDialogs().resizeImage(encodeImage(image, ImageFormat::Jpeg), diagonal, true))
        .image.size();
}

} // namespace

TEST_F(TransferDialogsTest, TheUserSavesAWebFileOrCancels)
{
    standin::Server server;
    server.pages["/file"] = [](const auto&) { return standin::HttpResponse{.body = "content"}; };
    const QString download = QString(R"(sys.download("%1", "dir/report.txt", sys.buffer());)").arg(server.url("/file"));
    const QTemporaryDir folder;

    runForm({}, {}, download);
    ASSERT_TRUE(shownFileDialog());
    // The dialog offers just the file name of the suggested path, without dir/.
    EXPECT_TRUE(shownFileDialog()->selectedFiles().value(0).endsWith("/report.txt"));
    QTest::keyClick(shownFileDialog(), Qt::Key_Escape);
    EXPECT_FALSE(shownFileDialog());

    runObject({}, download);
    enterName(*shownFileDialog(), folder.filePath("mine.txt"));
    // The transfer runs on after the name is entered, so the file is read once this window has
    // appeared.
    ASSERT_TRUE(eventually([] { return windowTitled("Download Completed"); }));
    EXPECT_EQ(readFile(folder.filePath("mine.txt")), "content");
}

TEST_F(TransferDialogsTest, TheOpenDialogFiltersByEachPattern)
{
    // Patterns are separated by semicolons here and by spaces in Qt's filters.
    TransferDialogs().chooseFileToOpen({{"Images", "*.jpg;*.png"}}, {});
    EXPECT_THAT(shownFileDialog()->nameFilters(), testing::ElementsAre("Images (*.jpg *.png)"));
}

TEST_F(TransferDialogsTest, PicturesAreScaledToTheDiagonal)
{
    // 400 by 300 has a diagonal of 500, so 1000 doubles it. A square with a diagonal of 100 has
    // sides of 70.7, cut to 70.
    EXPECT_EQ(sizeAfterResizing({400, 300}, 1000), QSize(800, 600));
    EXPECT_FALSE(windowTitled("Alert"));
    EXPECT_EQ(sizeAfterResizing({8000, 8000}, 100), QSize(70, 70));
    EXPECT_TRUE(windowTitled("Alert"));
    EXPECT_THROW(sizeAfterResizing({4, 3}, -5), Error);
    EXPECT_THROW(TransferDialogs().resizeImage("no picture", 100, false), Error);
}

} // namespace zun::test
