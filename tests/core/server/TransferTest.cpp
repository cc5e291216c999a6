#include "core/server/ServerTest.h"

#include "io/PartitionRegistry.h"
#include "io/transfer/TransferGui.h"
#include "io/transfer/Transfers.h"
#include "platform/archive/Zip.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimer>

namespace zun::test {

using standin::HttpRequest;
using standin::HttpResponse;
using standin::Reply;
using standin::Request;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Prints a transfer's local name and size, an exception's message, or anything else as it is.
const QString DONE = R"(
    static void done(vague outcome) {
        if (outcome instanceof Exception) sys.println("failed: ", (outcome@Exception).getMessage());
        else if (outcome instanceof map) sys.println((outcome@map)[$local], " ", (outcome@map)[$size]);
        else sys.println(outcome);
    }
    static void done(vague outcome, int a, string b) { sys.println(outcome, a, b); })";

// The size is the seed, so noise(5000) gives the same bytes on every call and a test can compare
// against a second call without keeping a copy.
QByteArray noise(qsizetype size)
{
    QRandomGenerator random(size);
    QByteArray bytes(size, 0);
    std::ranges::generate(bytes, [&] { return char(random.generate()); });
    return bytes;
}

using FileTransfer = EachTransport;

// The user chooses `chosen` in every file dialog and closes every box.
class DialogTransfer : public ServerTest, TransferGui {
protected:
    // The service holds a plain pointer to this fixture, so the destructor takes it out again.
    DialogTransfer() { Service<TransferGui>::install(this); }
    ~DialogTransfer() override { Service<TransferGui>::install(nullptr); }

    // Makes sys.loader a server stream that is not the desktop's.
    void connectPlainStream() { connect(bootFields(Transport::Socket), *ZunStream::createBuffer(env())); }

    // Dialogs and boxes in the order in which they appeared, in one list, so that tests can check
    // the sequence.
    QStringList shown;
    QString chosen = storagePath("chosen.bin");

private:
    void choose(const QString& dialog, const Chosen& choice)
    {
        shown << dialog;
        // The answer comes from the event loop, after the asking code has returned. std::bind
        // copies the choice and the path, so neither has to live until then.
        QTimer::singleShot(0, std::bind(choice, chosen));
    }
    void chooseFileToOpen(const std::optional<FileFilter>& filter, Chosen choice) override
    {
        choose("open " + (filter ? filter->description + '|' + filter->pattern : "anything"), choice);
    }
    void chooseFileToSave(const QString& name, Chosen choice) override { choose("save " + name, choice); }
    void inform(const QString& title, const QString&, std::function<void()> closed) override
    {
        shown << title;
        // The callback may be empty, and then there is nothing to schedule.
        if (closed)
            QTimer::singleShot(0, closed);
    }
    // Eight characters keep "Reason: " and drop the wording of the network error behind it.
    void warn(const QString& title, const QString& text) override { shown << title + ' ' + text.left(8); }
    QByteArray resizeImage(const QByteArray&, int diagonal, bool asPng) override
    {
        // The result spells out the arguments, so 300 without PNG becomes "jpeg300" and shows up
        // as such in the uploaded data.
        return (asPng ? "png" : "jpeg") + QByteArray::number(diagonal);
    }
};

using WebRequest = ServerTest;

} // namespace

FOR_EACH_TRANSPORT(FileTransfer);

TEST_P(FileTransfer, FilesTravelByteForByteAndAreCompressedFromTheThreshold)
{
    // The sizes cover an empty file, both sides of the threshold of 1024 and a large file. Only
    // the last two are sent with a zip attribute.
    for (const int size : {0, 1023, 1024, 300'000}) {
        writeFile("up.bin", noise(size));
        runMain(R"(sys.upload("up.bin", "dir\\\"é\".bin::resize:5:", null, false, $done);)", DONE);
        EXPECT_EQ(awaitOut(), "null\n");
        // The compressed size depends on the compressor, so it is taken from the request and only
        // its presence is checked.
        const QString zip = size >= 1024 ? " zip=" + server.requests.back()["zip"] : "";
        EXPECT_EQ(
            lastRequest().section(" kind=", 1),
            QString(
                R"("sys" cmd="upload" path="dir/\"\u00E9\".bin" relative=false timestamp=%1 size=%2 extra=true%3 />)")
                .arg(QFileInfo(storagePath("up.bin")).lastModified().toMSecsSinceEpoch())
                .arg(size)
                .arg(zip));

        runMain(R"(sys.download("dir/\"é\".bin", "new/down.bin", null, true, $done);)", DONE);
        roundTrip();
        EXPECT_EQ(awaitOut(), QString("new/down.bin %1\n").arg(size));
        // The folder "new" did not have to exist beforehand. The comparison stays inside
        // EXPECT_TRUE, so a failure does not print 300,000 bytes.
        EXPECT_TRUE(readFile(storagePath("new/down.bin")) == noise(size));
    }
    EXPECT_EQ(takeErr(), "");
}

TEST_P(FileTransfer, ADownloadTakesEitherCompressionAndAFailedOneLeavesTheFile)
{
    const auto download = [&](const Reply& reply, const char* rest = ", null, true, $done") {
        // The remote call made by roundTrip has no cmd and must succeed, so only the sys requests
        // get the reply under test.
        server.intercept = [=](const Request& request) { return request["cmd"].isEmpty() ? Reply::ok() : reply; };
        runMain(QString("sys.download(\"a\", \"local\"%1);").arg(rest), DONE);
        roundTrip();
    };
    const QByteArray raw = archive::compress("fresh", archive::Format::Raw);
    download(Reply::file(raw).with("size", 5).with("zip", raw.size()), ", null, true, $done, null, true");
    EXPECT_EQ(awaitOut(), "local 5\n");
    // The last request is the download even though roundTrip ran after it, because queued requests
    // leave behind the round trip's own.
    EXPECT_TRUE(lastRequest().endsWith(" timestamp=0 zip=false />"));

    // With a callback, missing or broken data arrives there as an exception. Without one, the same
    // message goes to the error output together with the script line.
    download(Reply::ok());
    EXPECT_EQ(awaitOut(), "failed: no data for download of a\n");
    download(Reply::file("\xFF\xFF").with("zip", 2));
    EXPECT_THAT(awaitOut().toStdString(), HasSubstr("failed: Error: invalid compressed data"));
    download(Reply::ok(), "");
    EXPECT_THAT(awaitErr().toStdString(), HasSubstr("(line 1) ERROR: no data for download of a\n"));
    // An error sent by the server goes to the error output even though this call names a callback.
    download(Reply::error("not yours"));
    EXPECT_EQ(awaitErr(), "ERROR: not yours\n");

    // Both calls are refused on the spot, so their errors can be read without waiting.
    runMain(R"(sys.upload("missing", "a", null, true, $done); sys.download("a", "", null, false);)", DONE);
    EXPECT_THAT(takeErr().toStdString(), testing::AllOf(HasSubstr("ERROR: file doesn't exist: missing\n"),
                                                        HasSubstr("when localPath is empty, remoteRelative must be")));
    // Neither the refused upload nor the server's error may have called done.
    EXPECT_EQ(takeOut(), "");
    // The four failed downloads above all named this file, so its content shows that none of them
    // touched it.
    EXPECT_EQ(readFile(storagePath("local")), "fresh");
}

TEST_P(FileTransfer, HooksFireAroundTransfersAndAnImageCallsBackAtOnce)
{
    writeFile("a", "abc");
    runScript(R"(<zun> singleton class Hooks {
        public Hooks() {}
        public void note(vague what) { sys.println("hook ", what); }
        public void done(vague outcome) { sys.println("done"); }
        public static void main() {
            Hooks hooks = new Hooks();
            sys.hook($download, Hooks, "note"); sys.hook($upload, Hooks, "note"); sys.hook($ready, Hooks, "note");
            hooks.run();
        }
        public void run() { sys.download("r", "b", null, true, $done); sys.upload("a", "r", null, true, $done); }
    } </zun>)");
    EXPECT_EQ(takeErr(), "");
    // The three hooks print through one method, so the lines show when a hook fired but not which.
    // The names come at the start, before either transfer has finished.
    EXPECT_EQ(takeOut(), "hook r\nhook r\nhook null\n");
    // Each of the two transfers prints three lines when it ends, its callback first.
    EXPECT_EQ(awaitOut(6), QString("done\nhook null\nhook null\n").repeated(2));

    QString record;
    Transfers::saveImageToServer(bootStream(), {}, "jpeg", "shot.jpg",
                                 [&](const Value& outcome) { record = env().exprToStr(*outcome); });
    // Nothing has been awaited since the call, so the callback must already have run. The size 4
    // is the length of "jpeg".
    EXPECT_EQ(record, "[$local=>null, $remote=>\"shot.jpg\", $size=>4, $timestamp=>0]");
    EXPECT_EQ(awaitOut(3), "hook null\nhook SaveImage\nhook null\n");
    EXPECT_EQ(lastRequest(),
              R"(<req sid=12 rid=3 kind="sys" cmd="saveImage" size=4 path="shot.jpg" timestamp=0 extra=true />)");
    EXPECT_EQ(server.files["shot.jpg"], "jpeg");
}

TEST_F(DialogTransfer, AWebAddressNeedsNoServer)
{
    HttpRequest posted;
    server.pages["/file"] = [](const HttpRequest&) { return HttpResponse{.body = noise(5000)}; };
    // The comma keeps a copy of the request for the checks below and then returns an empty
    // response.
    server.pages["/inbox"] = [&](const HttpRequest& request) { return posted = request, HttpResponse(); };
    // No connection was opened in this test, and the buffer is no server stream. The local path
    // only supplies the suggested name, b.bin, while the user's choice decides where the file
    // goes.
    runMain(QString(R"(sys.download("%1", "a/b.bin", sys.buffer(), true, $done);)").arg(server.url("/file")), DONE);
    EXPECT_EQ(awaitOut(), "chosen.bin 5000\n");
    EXPECT_TRUE(readFile(chosen) == noise(5000));

    // The chosen file still holds the 5000 bytes of the download, and these are what the form data
    // must contain.
    runMain(QString(R"(sys.upload("*.x", "%1", sys.buffer());)").arg(server.url("/inbox")));
    ASSERT_TRUE(runUntil([&] { return shown.size() == 3; }));
    EXPECT_TRUE(posted.body.contains("name=\"chosen.bin\"; filename=\"chosen.bin\""));
    EXPECT_TRUE(posted.body.contains("\r\n\r\n" + noise(5000) + "\r\n--"));

    runMain(QString(R"(sys.download("%1", "c", sys.buffer());)").arg(server.url("/none")));
    // The two new entries are the save dialog and the warning.
    ASSERT_TRUE(runUntil([&] { return shown.size() == 5; }));
    EXPECT_THAT(shown, ElementsAre("save b.bin", "open anything", "Upload Completed", "save c",
                                   "Can't download " + server.url("/none") + " Reason: "));
    // The failed download had the same target and must leave it as it was.
    EXPECT_TRUE(readFile(chosen) == noise(5000));

    // Plain names, unlike web addresses, need a server behind the stream.
    runMain(R"(sys.download("a", "b", sys.buffer()); sys.upload("a", "b", sys.buffer());)");
    EXPECT_EQ(takeErr().count("ERROR: socket/BlazeDS stream expected"), 2);
}

TEST_F(DialogTransfer, AnArchiveOfOneFileIsOfferedAsThatFileUnderAPlainName)
{
    connectPlainStream();
    // The save dialog opens after the box that reports the download, so the last entry is the name
    // offered.
    const auto offered = [&](const std::vector<archive::ZipEntry>& entries) {
        server.files["pack.ZIP"] = archive::writeZip(entries);
        runMain(R"(sys.download("pack.ZIP", "dir/mine.zip", null, true, $done);)", DONE);
        awaitOut();
        return shown.back();
    };
    // Both kinds of slash separate folders, so "../up\a.txt" is offered as "a.txt" and cannot lead
    // out of the chosen folder.
    EXPECT_EQ(offered({{"../up\\a.txt", noise(2000)}}), "save a.txt");
    EXPECT_EQ(shown.front(), "a.txt downloaded");
    EXPECT_TRUE(readFile(chosen) == noise(2000));
    // The last part of the entry's name is "..", which is no file name, so the archive is offered
    // under the local name instead.
    EXPECT_EQ(offered({{"a/..", "x"}}), "save mine.zip");
    EXPECT_EQ(offered({{"a", "x"}, {"b", "y"}}), "save mine.zip");
    // With two entries the archive itself is saved, byte for byte.
    EXPECT_EQ(readFile(chosen), server.files["pack.ZIP"]);
}

TEST_F(DialogTransfer, AnUploadThroughTheServerFiltersAndResizes)
{
    connectPlainStream();
    writeFile("chosen.bin", "whole");
    const auto uploaded = [&](const char* filter, const char* remote) {
        const qsizetype before = server.requests.size();
        runMain(QString("sys.upload(%1, \"%2\", null, true, $done);").arg(filter, remote), DONE);
        EXPECT_TRUE(awaitOut().startsWith("chosen.bin "));
        // The callback's line may be printed before the server has recorded the request, so both
        // are awaited.
        EXPECT_TRUE(runUntil([&] { return server.requests.size() > before; }));
        return shown.back() + ' ' + server.requests.back()["path"] + ' ' + server.requests.back().data;
    };
    // Without a filter the dialog takes one from the extension of the remote name. An empty filter
    // does the same further down.
    EXPECT_EQ(uploaded("null", "a/b.pdf"), "open pdf files|*.pdf a/b.pdf whole");
    EXPECT_EQ(server.requests.back()["localName"], "chosen.bin");
    // A pattern without a description is called "Files". With no colon after the number, the
    // suffix is cut from the path but the file is sent whole.
    EXPECT_EQ(uploaded("\"*.a\"", "b::resize:300"), "open Files|*.a b whole");
    // The "px" after the number is ignored, giving a diagonal of 300. A remote name without an
    // extension gets a JPEG, one ending in .PNG a PNG.
    EXPECT_EQ(uploaded("\"Images:*.jpg;*.png\"", "c::resize:300px:"), "open Images|*.jpg;*.png c jpeg300");
    EXPECT_EQ(uploaded("\"\"", "d.PNG::resize:9:partition"), "open PNG files|*.PNG d.PNG png9");
    // Only the upload whose suffix ends in "partition" is registered, and it is the resized data
    // that is kept.
    EXPECT_FALSE(PartitionRegistry::hasPartFile("c"));
    EXPECT_EQ(PartitionRegistry::getPartFile("d.PNG"), "png9");
}

TEST_F(WebRequest, SendsVariablesInTheQueryOrTheBodyAndCallsBackLater)
{
    server.pages["/echo"] = [](const HttpRequest& request) {
        return HttpResponse{.body = request.method + ' ' + request.target + ' ' + request.body + "é"};
    };
    const auto request = [&](const QString& url, const char* rest) {
        runMain(QString("sys.request(\"%1\", %2);").arg(url, rest), DONE);
        // Nothing may be printed before the event loop runs, even when the server answers quickly.
        EXPECT_EQ(takeOut(), "");
    };
    // The address already has a query, so the variables are joined to it with "&". In the value,
    // "+", the blank and "&" are escaped, and 7 and "s" are handed on to the longer done.
    request(server.url("/echo?a=1"), R"($get, [$b=>"x+y z&", "c"=>2], $done, $(7, "s"))");
    EXPECT_EQ(awaitOut(), "GET /echo?a=1&c=2&b=x%2By%20z%26 é7s\n");
    request(server.url("/echo"), "$PUT, [$b=>1], $done");
    EXPECT_EQ(awaitOut(), "PUT /echo b=1é\n");
    // The wrong method is reported, but the request is still sent, as a GET.
    request(server.url("/echo"), "$post, null, $done");
    EXPECT_THAT(takeErr().toStdString(), HasSubstr("ERROR: invalid method: post (get or put expected)"));
    EXPECT_EQ(awaitOut(), "GET /echo é\n");

    request("file://" + storagePath("made"), "$put, [$b=>1], $done");
    EXPECT_TRUE(awaitOut().startsWith("failed: not an http or https address"));
    request(server.url("/none"), "$get");
    EXPECT_THAT(awaitErr().toStdString(), HasSubstr("(line 1) ERROR: Error transferring"));
    // The missing callback is noticed when the response comes in, hence the wait.
    request(server.url("/echo"), "$get, null, $nobody");
    EXPECT_THAT(awaitErr().toStdString(), HasSubstr("undefined method: "));
}

} // namespace zun::test
