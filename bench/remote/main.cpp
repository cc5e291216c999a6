// remote-bench: what remote calls cost, against the stand-in server on loopback.
//
// The server shares the thread, so its work is in every figure. The bare post is answered without any, which makes the
// ratio an upper bound.

#include "Globals.h"
#include "io/Files.h"
#include "io/IOUtil.h"
#include "io/server/Session.h"
#include "run/Boot.h"
#include "standin/server/Server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace zun {
namespace {

using standin::Reply;
using Transport = BootFields::Transport;

// Each call is made from the callback of the one before, and the last prints a line.
constexpr char CALLER[] = R"(<zun> class Caller {
    remote vague get(int left) { return null; }
    public void chain(int left) {
        vague result = get(left) -> { if (left > 1) chain(left - 1); else sys.println("done"); };
    }
} </zun>)";

double secondsFor(const std::function<void()>& action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    return double(timer.nsecsElapsed()) / 1e9;
}

double residentMegabytes()
{
    QFile statistics("/proc/self/statm");
    statistics.open(QIODevice::ReadOnly);
    return statistics.readAll().split(' ').value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

class Bench {
public:
    Bench()
    {
        m_server.keepsRequests = false;
        m_server.minZip = INT_MAX;
        const auto onOutput = [](const QString& text) {
            if (text.startsWith(u"done"))
                QCoreApplication::exit();
        };
        IOUtil::echoStdStreams(m_boot.env(), onOutput, [](const QString& text) { qFatal("%s", qPrintable(text)); });
        Files::write("Caller.zun", CALLER);
        m_boot.runScript("Caller");
    }

    void run()
    {
        compareWithBarePost();
        for (const auto& [transport, name] : {std::pair(Transport::Http, "AMF"), {Transport::Socket, "socket"}})
            measureMemory(transport, name);
        for (const auto& [transport, name] : {std::pair(Transport::Http, "AMF"), {Transport::Socket, "socket"}})
            measureReading(transport, name);
    }

private:
    void connect(Transport transport)
    {
        Session& session = m_boot.stream().session();
        session.reset();
        Globals::bootClientIP.reset(); // the answer to the hello sets it
        session.openClientSocket(BootFields("App:Main", m_server.address(), transport), {});
        while (!Globals::bootClientIP)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        answerWith("1");
    }

    void answerWith(const QString& literal)
    {
        m_server.methods["get"] = [reply = Reply::ok(literal, "[@Caller ]")](const standin::Request&) { return reply; };
    }

    double secondsForCalls(int count)
    {
        const Ref<AbsNode> start = m_boot.env().strToExpr(QString("new Caller().chain(%1)").arg(count));
        start->analyze(m_boot.env().getDefaultParser());
        return secondsFor([&] {
            start->eval(m_boot.env());
            QCoreApplication::exec();
        });
    }

    void postInChain(int left)
    {
        QNetworkRequest request(m_server.url("/bare"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, amf::CONTENT_TYPE);
        QNetworkReply* reply = m_network.post(request, QByteArray(ENVELOPE_SIZE, 'x'));
        QObject::connect(reply, &QNetworkReply::finished, reply, [=, this] {
            reply->readAll();
            reply->deleteLater();
            left > 1 ? postInChain(left - 1) : QCoreApplication::exit();
        });
    }

    // The two take turns and the best round of each counts, so that a busy machine disturbs both alike.
    void compareWithBarePost()
    {
        constexpr int COUNT = 500, ROUNDS = 15;
        m_server.pages["/bare"] = [](const auto&) { return standin::HttpResponse{.body = {ENVELOPE_SIZE, 'x'}}; };
        connect(Transport::Http);
        double call = INFINITY, post = INFINITY;
        for (int round = 0; round < ROUNDS; ++round) {
            call = std::min(call, secondsForCalls(COUNT));
            post = std::min(post, secondsFor([&] { postInChain(COUNT), QCoreApplication::exec(); }));
        }
        std::printf("remote call %.0f us, bare HTTP post %.0f us: ratio %.2f\n", call / COUNT * 1e6, post / COUNT * 1e6,
                    call / post);
    }

    void measureMemory(Transport transport, const char* name)
    {
        connect(transport);
        secondsForCalls(2000);
        std::printf("%-6s resident MB before and after each 2,500 calls: %.1f", name, residentMegabytes());
        for (int quarter = 0; quarter < 4; ++quarter) {
            secondsForCalls(2500);
            std::printf(" %.1f", residentMegabytes());
        }
        std::printf("\n");
    }

    // The largest reply costs more for each MB, all of it in page faults: the C library maps every block over 32 MB
    // afresh, and reuses smaller ones. GLIBC_TUNABLES=glibc.malloc.mmap_max=0:glibc.malloc.trim_threshold=8000000000
    // shows the figures without that.
    void measureReading(Transport transport, const char* name)
    {
        const QString row = "[12345, \"a short text\", 2.5], ";
        connect(transport);
        std::printf("%-6s ms for each MB of a reply:", name);
        for (const int megabytes : {1, 5, 15, 50}) {
            answerWith('[' + row.repeated(megabytes * 1'000'000 / row.size()) + "null]");
            const double seconds = std::min({secondsForCalls(1), secondsForCalls(1), secondsForCalls(1)});
            std::printf("  %d MB: %.1f", megabytes, seconds * 1e3 / megabytes);
        }
        std::printf("\n");
    }

    static constexpr int ENVELOPE_SIZE = 500;

    QTemporaryDir m_storage;
    Boot m_boot{m_storage.path()};
    standin::Server m_server;
    QNetworkAccessManager m_network;
};

} // namespace
} // namespace zun

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    zun::Bench().run();
}
