/*
 * Drives the launcher through its window with clicks and keys, while a server inside the test
 * process plays the other side. The fixture zips a folder of small scripts, gives the archive to
 * the server and opens the launcher on a temporary storage folder. The tests then boot online or
 * offline and judge the result by the status label, the feedback text, the log and the archive
 * saved under "parts". The storage folder outlives a restart, so an archive saved by one boot is
 * there for the next.
 */
#include "launcher/ZUNMobile.h"

#include "gui/dialog/OutputFrame.h"
#include "headless/Headless.h"
#include "io/Files.h"
#include "io/PartitionRegistry.h"
#include "platform/window/InnerWindow.h"
#include "platform/window/ProgramWindow.h"
#include "platform/window/Theme.h"
#include "support/Input.h"
#include "support/Loopback.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSysInfo>

#include <gmock/gmock.h>

namespace zun::test {
namespace {

using testing::HasSubstr;

class Launcher : public testing::Test {
protected:
    // The scripts have to be written before the folder is zipped, because the server holds the
    // finished bytes and not the folder.
    Launcher()
    {
        addScript("vux/VuxteraOnline", R"(sys.println("online ", sys.boot, " ", sys.host != null);)");
        addScript("vux/VuxteraOffline", R"(sys.println("offline ", sys.boot, " ", sys.loader);)");
        addScript("vux/Throwing", R"(throw new Exception("no");)");
        m_server.partitions["VuxPart"] = standin::zipFolder(m_partition.path());
        showHeadlessScreen();
        restart();
    }

    void addScript(const QString& path, const QString& statements)
    {
        // The class takes the last part of the path as its name, so "vux/Throwing" declares class
        // Throwing. Both arguments go into one arg() call, which keeps a percent sign within the
        // statements from being taken for a placeholder.
        const QString text = "<zun> class %1 { static void main() { %2 } } </zun>";
        Files::write(m_partition.filePath(path + ".zun"), text.arg(path.section('/', -1), statements).toUtf8());
    }

    // Simulates a new start of the program. The old launcher is gone before the partition is
    // cleared, and the new one opens on the same storage folder.
    void restart()
    {
        m_launcher.reset();
        PartitionRegistry::clearPartition("VuxPart");
        m_launcher.emplace(m_storage.path());
        settle();
    }

    template <class Widget>
    static Widget* find(const QString& name)
    {
        return ProgramWindow::instance().findChild<Widget*>(name);
    }

    static QAbstractButton* button(const QString& text) { return buttonOf(&ProgramWindow::instance(), text); }
    static QString status() { return find<QLabel>("status")->text(); }
    static std::string log() { return OutputFrame::get()->text().toStdString(); }
    // A boot has succeeded once the status label is no longer in the window. From then on status()
    // has no label to read and must not be called.
    static bool boots()
    {
        return eventually([] { return !find<QLabel>("status"); });
    }

    // Selects and deletes the old text first, so the field ends up holding exactly the new text,
    // or nothing when that is empty.
    static void enter(const QString& field, const QString& text)
    {
        click(find<QLineEdit>(field));
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Delete);
        type(text);
    }

    // Waits for the failure, and closes what it has opened.
    static QString failure()
    {
        EXPECT_TRUE(eventually([] { return status() == "Failed"; }));
        screenshot("launcher-failed");
        for (const char* title : {"Failed", "Application Error"}) {
            // Either box may be missing, so only those found are closed. One left open would still
            // be found by a later call.
            if (InnerWindow* box = windowTitled(title))
                click(buttonOf(box, "OK"));
        }
        return find<QLabel>("feedback")->text();
    }

    QString address(const QString& target = "VuxPart:vux/VuxteraOnline") const
    {
        return m_server.address() + '/' + target;
    }

    QTemporaryDir m_partition;
    QTemporaryDir m_storage;
    standin::Server m_server;
    // Declared last and therefore destroyed first, while the server and both folders still exist.
    std::optional<ZUNMobile> m_launcher;
};

TEST_F(Launcher, BootsOnlineAndAfterARestartOffline)
{
    screenshot("launcher");
    EXPECT_TRUE(status().startsWith("Zunari 4.17 on AIR: Build "));
    // Nothing has been saved in the fresh storage folder yet.
    EXPECT_FALSE(button("Run Offline")->isEnabled());
    click(button("Test Mode"));
    EXPECT_EQ(find<QLineEdit>("online")->text(), "localhost:8081/VuxPart:vux/VuxteraOnline");
    click(button("Dev Mode"));
    const QString machine = QSysInfo::machineHostName();
    EXPECT_EQ(find<QLineEdit>("online")->text(),
              (machine.isEmpty() ? "localhost" : machine) + ":8080/VuxPart:vux/VuxteraOnline");

    enter("online", address());
    click(button("Show Log"));
    click(button("Run Online"));
    ASSERT_TRUE(boots());
    EXPECT_THAT(log(), testing::ContainsRegex("Connected in [0-9]+ ms\nLoaded partition in [0-9]+ ms\n"
                                              "online vux/VuxteraOnline true\nProcessed partition in [0-9]+ ms\n"));
    EXPECT_TRUE(windowTitled("Output"));
    EXPECT_EQ(Files::read("parts/VuxPart.zip"), m_server.partitions["VuxPart"]);

    // The exit is queued before exec() because exit() has no effect without a running loop. It
    // takes place as soon as the loop starts.
    QTimer::singleShot(0, [] { QCoreApplication::exit(); });
    QCoreApplication::exec();
    EXPECT_TRUE(runUntil([&] { return m_server.gateway.operations.contains("endSession"); }));

    // With the server refusing, the boot below can succeed only from the archive that the first
    // boot saved.
    m_server.faults.refuse = true;
    restart();
    click(button("Large Font"));
    for (int stop = 0; stop < 3; ++stop)
        press(Qt::Key_Tab);
    ASSERT_TRUE(button("Run Offline")->hasFocus());
    press(Qt::Key_Return);
    ASSERT_TRUE(boots());
    // Compared as a whole, so the connection and loading lines of an online boot must be absent.
    EXPECT_EQ(log(), "offline null null\n");
    EXPECT_EQ(Theme::font().pixelSize(), 16);
}

TEST_F(Launcher, EveryFailureShowsItsTextAndLeavesRoomForAnotherAttempt)
{
    const std::pair<QString, const char*> attempts[] = {
        {"", "Invalid online address!"},
        {"h:9090", "Invalid online address!"},
        {"h:9090/VuxPart", "invalid 'Partition:Script' specification: VuxPart"},
        {"http://h/VuxPart:a", "Server port must be integer: //h"},
        {"127.0.0.1:1/VuxPart:a", "refused"},
        {address("Other:a"), "Partition Load Failed: Other"},
        {address("../../Other:a"), "storage folder"},
        {address("VuxPart:vux/Missing"), "Failed to load script: vux/Missing"},
        {address("VuxPart:vux/Throwing"), "Error"},
        {address("VuxPart:vux/Throwing"), "Error"},
    };
    for (const auto& [text, expected] : attempts) {
        enter("online", text);
        press(Qt::Key_Return);
        EXPECT_THAT(failure().toStdString(), HasSubstr(expected));
        // A failed attempt must not count as the online boot; the flag turns true only after the
        // successful one at the end.
        EXPECT_FALSE(BootDriver::onlineDone());
    }

    // The archive has been saved by now, and typing its address is enough.
    enter("offline", "parts/VuxPart.zip/vux/Missing");
    click(button("Run Offline"));
    EXPECT_EQ(failure(), "Failed to run offline!");

    enter("online", address());
    click(button("Run Online"));
    EXPECT_TRUE(boots());
    EXPECT_TRUE(BootDriver::onlineDone());
}

TEST_F(Launcher, AMalformedReplyFailsTheAttemptOnce)
{
    // The hello gets no substitute reply, so the attempt fails only later, on a size whose string
    // and bracket are never closed.
    m_server.intercept = [](const standin::Request& request) {
        return request.isHello() ? std::nullopt : std::optional(standin::Reply::ok().with("size", "[1, \"open"));
    };
    enter("online", address());
    click(button("Run Online"));
    EXPECT_EQ(failure(), "Partition Load Failed: VuxPart");
    settle();
    // failure() has already closed the first box, so one found here would mean that the same
    // attempt was reported twice.
    EXPECT_FALSE(windowTitled("Failed"));
}

TEST_F(Launcher, ABootThatIsCutAnywhereFailsAndLeavesTheEarlierArchiveToBootOffline)
{
    constexpr qsizetype PLENTY = 1'000'000, STEP = 101;
    // The server counts this budget down as bytes pass, so what is missing afterwards is the
    // length of a boot. If 997,000 were left, a boot would take 3,000 bytes and the loop below
    // would cut at 0, 101, 202 and so on up to 2,929.
    m_server.faults.cutAfter = PLENTY;
    enter("online", address());
    click(button("Run Online"));
    ASSERT_TRUE(boots());
    const qsizetype bytesOfABoot = PLENTY - *m_server.faults.cutAfter;
    const QByteArray earlier = Files::read("parts/VuxPart.zip");

    // Makes the served archive differ from the saved one, so a partial or early overwrite shows in
    // the bytes, and a boot from the wrong archive shows in the log.
    addScript("vux/VuxteraOffline", R"(sys.println("from the later archive, which is also the longer one");)");
    m_server.partitions["VuxPart"] = standin::zipFolder(m_partition.path());
    restart();
    enter("online", address());
    for (qsizetype cut = 0; cut < bytesOfABoot; cut += STEP) {
        m_server.faults.cutAfter = cut;
        click(button("Run Online"));
        ASSERT_THAT(failure().toStdString(), HasSubstr("(Client.Error.")) << "cut at " << cut;
        ASSERT_EQ(Files::read("parts/VuxPart.zip"), earlier);
    }
    click(button("Run Offline"));
    ASSERT_TRUE(boots());
    EXPECT_EQ(log(), "offline null null\n");
}

TEST_F(Launcher, TypingTheOfflineAddressIsAWayOutOfABootThatHangs)
{
    // The archive is placed by the test after the launcher has opened, not saved by a boot.
    Files::write("parts/VuxPart.zip", m_server.partitions["VuxPart"]);
    m_server.faults.silent = true;
    enter("online", address());
    click(button("Run Online"));
    // Waits until a request has reached the server, so the online boot is truly under way when the
    // offline one starts.
    ASSERT_TRUE(runUntil([&] { return !m_server.gateway.operations.isEmpty(); }));

    enter("offline", "parts/VuxPart.zip/vux/VuxteraOffline");
    click(button("Run Offline"));
    // The abandoned online attempt now loses its connection, which must not disturb the offline
    // boot.
    m_server.dropConnections();
    ASSERT_TRUE(boots());
    EXPECT_EQ(log(), "offline null null\n");
}

TEST_F(Launcher, ARequestToQuitSeesTheFarewellOut)
{
    enter("online", address());
    click(button("Run Online"));
    ASSERT_TRUE(boots());
    // Unlike the plain exit() used above, quit() is a request that goes through the application
    // and its windows first.
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    EXPECT_TRUE(runUntil([&] { return m_server.gateway.operations.contains("endSession"); }));
}

TEST_F(Launcher, TheRunnerBootsOnlineThroughTheSameDriver)
{
    const auto run = [&](const QString& target) {
        QProcess runner;
        runner.start(QCoreApplication::applicationDirPath() + "/zunari-script",
                     {"--online", address(target), m_storage.path()});
        // The runner talks to the server in this process, so the wait has to keep handling events
        // here.
        EXPECT_TRUE(runUntil([&] { return runner.state() == QProcess::NotRunning; }));
        return std::tuple(runner.exitCode(), runner.readAllStandardOutput().toStdString(),
                          QString(runner.readAllStandardError()));
    };
    EXPECT_THAT(run("VuxPart:vux/VuxteraOnline"),
                testing::FieldsAre(0, testing::EndsWith("\nonline vux/VuxteraOnline true\n"), ""));
    const auto [status, out, err] = run("Other:a");
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(err.endsWith("Partition Load Failed: Other\n"));
}

} // namespace
} // namespace zun::test
