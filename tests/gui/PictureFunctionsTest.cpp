/*
 * Runs small scripts that capture panels as pictures, transform picture files and use a camera and
 * a location source. The results are read back as decoded pixels, stored files, printed text and
 * error reports. Where a callback and the line after the call print different numbers, the text
 * also tells which ran first. Reading out() empties it, so the loops can compare it afresh on each
 * pass.
 */
#include "gui/GuiTest.h"
#include "io/Files.h"
#include "io/ZunStream.h"
#include "io/server/Session.h"
#include "platform/image/ImageCodec.h"
#include "platform/window/MessageBox.h"
#include "run/sys/SysDefs.h"
#include "standin/server/Server.h"
#include "support/FakeDevices.h"

#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QUrl>

namespace zun::test {
namespace {

using testing::ElementsAre;
using CaptureTest = GuiTest;

TEST_F(CaptureTest, ImageAsHexIsAJpegInLinesOf64Bytes)
{
    runForm(R"(<Panel p width=60 height=40><Panel bgColor="#ff0000" width=20 height=30/></Panel>)",
            "<Panel unshown/> string hex() { return gui.imageAsHex(p, 500, 500); }"
            "string nothing() { return gui.imageAsHex(unshown); }");
    const QString text = call("hex");
    // A full line is 128 digits for 64 bytes. The last has at most 126, so a picture whose length
    // is a multiple of 64 ends with a newline and nothing after it.
    EXPECT_TRUE(QRegularExpression(R"(\A([0-9a-f]{128}\n)+[0-9a-f]{0,126}\z)").match(text).hasMatch());
    const QImage image = decodeImage(QByteArray::fromHex(text.toLatin1())).image;
    ASSERT_EQ(image.size(), QSize(60, 40));
    EXPECT_LT(image.pixelColor(15, 20).green(), 20);
    EXPECT_GT(image.pixelColor(50, 20).green(), 250);
    // A component that isn't shown still gives a picture: ffd8 is the marker that begins a JPEG.
    EXPECT_TRUE(call("nothing").startsWith("ffd8"));
}

TEST_F(CaptureTest, SaveImageSendsThePictureAndCallsBackAtOnce)
{
    standin::Server server;
    const Ref<ZunStream> loader = &bootStream();
    SysDefs::loaderAttr().setValue(loader);
    loader->session().openClientSocket(BootFields("App:Main", server.address(), BootFields::Transport::Http), {});
    ASSERT_TRUE(eventually([] { return Globals::bootClientIP.has_value(); }));
    out();

    runForm("<Panel p width=60 height=40/>",
            "void sent(map record, int a, int b) { sys.print(record[$remote], record[$local], a, b); }",
            R"(gui.saveImage(p, "shots/p.jpg", null, null, $sent, $(1, 2)); sys.print(3);)");
    // $local is null, and the two extra arguments follow the record. The 3 comes last, so sent()
    // ran within the call, while the upload may still be under way.
    EXPECT_EQ(out(), "shots/p.jpgnull123");
    ASSERT_TRUE(eventually([&] { return server.files.contains("shots/p.jpg"); }));
    EXPECT_EQ(decodeImage(server.files["shots/p.jpg"]).image.size(), QSize(60, 40));
    loader->session().reset();
    SysDefs::loaderAttr().setValue(NullNode::self);
}

TEST_F(CaptureTest, WrongArgumentsAreReported)
{
    runObject("<Panel p/> <Timer t/>", R"(gui.imageAsHex(null); gui.saveImage(p, "a.jpg"); gui.onPreview($missing);)");
    const QStringList reports = errors();
    ASSERT_EQ(reports.size(), 3);
    EXPECT_EQ(reports[0], "gui component expected: null");
    EXPECT_EQ(reports[1], "socket/BlazeDS stream expected");
    EXPECT_TRUE(reports[2].startsWith("undefined method: "));
}

TEST_F(CaptureTest, ADoubleClickOffersAPreviewOfTheInnermostPanel)
{
    runForm(R"(<Panel p bgColor="#ffffff"><Filler f width=40 height=40/></Panel>)",
            "void watch() { gui.onPreview($show); } void show(native comp) { sys.print(comp == p); }");
    doubleClick(widget("f"));
    EXPECT_FALSE(windowTitled("Preview?"));

    call("watch");
    // Both answers close the dialog, but "No" doesn't call show(), so the whole loop prints a
    // single "true".
    for (const QString answer : {"No", "Yes"}) {
        doubleClick(widget("f"));
        ASSERT_TRUE(windowTitled("Preview?"));
        // While the question is open the panel is tinted: its white, 0xff, drops to about 0xbb.
        EXPECT_NEAR(widget("p")->grab().toImage().pixelColor(9, 9).red(), 0xbb, 1);
        click(buttonOf(topWindow(), answer));
        EXPECT_FALSE(windowTitled("Preview?"));
        EXPECT_EQ(colourAt(widget("p")), Qt::white);
    }
    EXPECT_EQ(out(), "true");
}

class TransformImageTest : public GuiTest {
protected:
    // 300 by 400 and blue, with a red square of 100 in the top left corner.
    TransformImageTest()
    {
        QImage source = makeCanvas(300, 400, Qt::blue);
        QPainter(&source).fillRect(0, 0, 100, 100, Qt::red);
        addFile("in.png", encodeImage(source, ImageFormat::Png));
        addFile("in.gif", encodeImage(source, ImageFormat::Gif));
    }

    // The operations go into the script unquoted, so "null" is a null there. The script prints 1
    // after the call and 2 in the callback: "12" means that the callback came later, "21" that it
    // ran within the call.
    void transform(const QString& source, const QString& operations, const QString& target, int size = 0)
    {
        runObject("void ready(int extra) { sys.print(extra); }",
                  QString(R"(gui.transformImage("%1", %2, "%3", %4, $ready, $(2)); sys.print(1);)")
                      .arg(Files::nativePath(source), operations, Files::nativePath(target), QString::number(size)));
    }
};

TEST_F(TransformImageTest, AppliesTheOperationsInOrder)
{
    // The second case halves the picture to 150 by 200 and turns it a quarter about the canvas's
    // centre, (75, 100). It then covers y from 25 to 175, so (75, 10) is bare, and the red square
    // starts at (125, 25). The 7 is no operation and is passed over.
    const struct {
        const char* operations;
        int size;
        QSize canvas;
        QPoint red;
        QPoint white;
    } cases[] = {
        {"null", 250, {150, 200}, {49, 49}},
        {"$($($scale, 0.5, 0.5), 7, $($rotate, 1.5708))", 0, {150, 200}, {140, 50}, {75, 10}},
        {"$($($scale, 0.5, 0.5))", 100, {300, 400}, {49, 49}, {151, 10}},
        {"$($($translate, 50, 0), $($scale, 2, 2))", 0, {600, 800}, {299, 199}, {99, 10}},
        {"$($($rotate, 3.14159, -100, -100))", 0, {300, 400}, {150, 150}, {250, 10}},
    };
    // In the fourth case the scaling also doubles the earlier shift of 50, so the red starts at x
    // = 100; the other order would start it at 50. In the last case the picture turns about (100,
    // 100).
    for (const auto& [operations, size, canvas, red, white] : cases) {
        SCOPED_TRACE(operations);
        transform("in.png", operations, "out.PNG", size);
        EXPECT_EQ(out(), "12");
        const QImage image = decodeImage(Files::read("out.PNG")).image;
        ASSERT_EQ(image.size(), canvas);
        EXPECT_EQ(image.pixelColor(red), Qt::red);
        EXPECT_TRUE(white.isNull() || image.pixelColor(white) == Qt::white);
    }
}

TEST_F(TransformImageTest, AFailureLeavesTheTargetAlone)
{
    // The callback also follows a failed transformation, at once for the GIF and later for the
    // PNG. A source that can't be decoded gives no callback, and a missing one ends the script
    // before its own print.
    const struct {
        const char* source;
        const char* operations;
        const char* target;
        const char* report;
        const char* printed;
    } cases[] = {
        {"in.gif", "$($($skew, 1))", "old.jpg", "invalid transformation: skew", "21"},
        {"in.gif", "$($($scale, 1))", "old.jpg", "too few arguments for transformation: scale", "21"},
        {"in.png", "$($($scale, 1e9, 1e9))", "old.jpg", "invalid target image size", "12"},
        {"in.png", "null", "old.bmp", "invalid target image format: bmp", "12"},
        {"old.bmp", "null", "old.jpg", "can't load image: ", "1"},
        {"none.png", "null", "old.jpg", "source image file doesn't exist: ", ""},
    };
    // The order of the cases matters: the fourth writes the text "old" to old.bmp, which the fifth
    // then uses as a source that exists but isn't a picture.
    for (const auto& [source, operations, target, report, printed] : cases) {
        SCOPED_TRACE(report);
        addFile(target, "old");
        transform(source, operations, target);
        EXPECT_EQ(out(), printed);
        EXPECT_TRUE(errors().value(0).contains(report));
        EXPECT_EQ(Files::read(target), "old");
    }
}

class DeviceTest : public GuiTest {
protected:
    FakeDevices devices;
};

TEST_F(DeviceTest, WithoutDevicesNothingIsEvenChecked)
{
    devices.present = false;
    runObject({}, "sys.print(gui.camera($bogus), gui.geoLocation(null));");
    EXPECT_EQ(out(), "falsefalse");
}

TEST_F(DeviceTest, WrongCallsAreReported)
{
    runObject({},
              "sys.print(gui.camera($launch, $m), gui.camera($start), gui.camera($register), gui.geoLocation(null));");
    EXPECT_EQ(out(), "truetruetruetrue");
    // Four calls give five reports, because $launch objects to its callback and then still finds
    // no registration.
    EXPECT_THAT(errors(),
                ElementsAre("callback not expected for $launch action",
                            "attempting to launch camera without registration", "invalid camera action: $start",
                            "callback expected for $register action", "callback expected"));
}

TEST_F(DeviceTest, ThePictureIsAFileForTheLengthOfTheCallback)
{
    runObject(R"(void first(string address) { sys.print("first"); }
                 void second(string address) { sys.print(address); sys.copyFile(address, "kept.jpg", true); }
                 void launch() { gui.camera($launch); })",
              "gui.camera($register, $first); gui.camera($register, $second); launch();");
    // Cancelling lets go of the camera but keeps the registration, so the next launch needs no new
    // one.
    click(buttonOf(topWindow(), "Cancel"));
    EXPECT_FALSE(devices.cameraOwner);

    call("launch");
    devices.viewer.onFrame(makeCanvas(64, 48, Qt::darkCyan));
    screenshot("camera");
    click(buttonOf(topWindow(), "Take Picture"));
    EXPECT_FALSE(devices.cameraOwner);
    const QFileInfo file(QUrl(out()).toLocalFile());
    EXPECT_TRUE(QRegularExpression(R"(^IMG\d{9,13}\.jpg$)").match(file.fileName()).hasMatch());
    // The file's folder is gone once the callback has returned, so a script must copy the picture
    // within it, as second() does.
    EXPECT_FALSE(QFileInfo::exists(file.path()));
    EXPECT_EQ(decodeImage(Files::read("kept.jpg")).image.size(), QSize(64, 48));
}

TEST_F(DeviceTest, EverySubscriberGetsEveryLocation)
{
    runObject(R"(void a(map fix) { sys.print(fix[$latitude], " ", fix[$heading], " "); }
                 void b(map fix) { sys.println(fix[$vAccuracy]); })",
              "gui.geoLocation($a); gui.geoLocation($b);");
    // Latitude goes in first, $heading fifth and $vAccuracy seventh. A heading of NaN reaches the
    // script as null. Subscriptions add up, whereas a second camera registration replaces the
    // first.
    devices.moveTo({1.5, 2, 3, 4, NAN, 6, 7});
    devices.moveTo({2.5, 2, 3, 4, 90, 6, 8});
    EXPECT_EQ(out(), "1.5 null 7.0\n2.5 90.0 8.0\n");
}

} // namespace
} // namespace zun::test
