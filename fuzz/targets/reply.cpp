// What a server sends once it has answered the hello: framed, parsed, and applied to the requests that wait.
//
// The session id is 1. Requests 1 to 4 are the remote calls of `ask` below, 5 is a partition and 6 a single file.

#include "FuzzTarget.h"
#include "io/Files.h"
#include "io/IOUtil.h"
#include "io/PartitionRegistry.h"
#include "io/server/Partitions.h"
#include "io/server/ReplyFramer.h"
#include "io/server/Session.h"
#include "parse/node/value/Values.h"
#include "run/Boot.h"
#include "run/sys/SysDefs.h"

#include <QTemporaryDir>

namespace zun::fuzz {
namespace {

// Each call prints what it got, so a reply's value is also turned into text. The declared results
// differ: vague, an int that goes through an addition, and a vector<Item> whose elements have
// their fields read. The call on item has no failure callback, unlike the other three.
constexpr char CLIENT[] = R"(<zun>
class Item {
    int id;
    string name;
    Item next;
    vector<int> counts;
    public remote vague save() { return null; }
}
class Part extends Item { map<symbol, Item> items; date made; }
class Client {
    static remote vague anything() { return null; }
    static remote int number() { return 0; }
    static remote vector<Item> items() { return null; }
    static void failed() { sys.println(sys.getAsyncErr()); }
    public static void ask() {
        Item item = new Item();
        vague a = anything() -> sys.println(a, a == a) -> failed();
        vague b = item.save() -> sys.println(b, item);
        int c = number() -> sys.println(c + 1) -> failed();
        vector<Item> d = items() -> { for (Item each in d) sys.println(each.id, each.name, each.next); } -> failed();
    }
} </zun>)";

// The raw socket without the socket.
class Feed final : public Transport {
public:
    explicit Feed(Events events) : Transport(std::move(events)) {}

    // The bytes go into the framer before the event, because its handler can only read them back
    // through the take functions below.
    void receive(const QByteArray& bytes)
    {
        m_framer.append(bytes);
        notify(&Events::received);
    }
    void hangUp() { notify(&Events::closed); }

private:
    void open() override { notify(&Events::opened); }
    void abort() override {}
    // Nothing is really sent, so done runs at once, inside this call, and the time limit plays no
    // part.
    void whenSent(std::chrono::milliseconds, std::function<void()> done) override { done(); }
    void print(const QString&) override {}
    void printBin(const QByteArray&) override {}

    std::optional<QString> takeElement() override { return m_framer.takeElement(false); }
    std::optional<QByteArray> takeBinaryPart(qint64 size) override { return m_framer.takeBinaryPart(size); }
    void skipBinaryPart(qint64 size) override { m_framer.skipBinaryPart(size); }
    bool hasLeftovers() override { return m_framer.hasMessage(); }

    ReplyFramer m_framer;
};

// Called once per process, through the static in run, so all inputs share the folder, the Boot and
// the loaded script.
Boot& start()
{
    static const QTemporaryDir storage;
    static Immortal<Boot> boot(storage.path());
    const auto ignore = [](const QString&) {};
    IOUtil::echoStdStreams(boot->env(), ignore, ignore);
    Files::write("Client.zun", CLIENT);
    if (!boot->runScript("Client"))
        qFatal("the script that makes the calls does not load");
    return *boot;
}

// The order of the calls fixes which id belongs to which request: the four of ask first, then the
// partition, then the file.
void makeRequests(Env& env, ZunStream& stream, Feed& feed)
{
    const auto answerHello = [&](int sid) {
        feed.receive(ReqRespNode::withSizePrefix(QString("<res sid=%1 />\n").arg(sid)).toUtf8());
    };
    const auto print = [&env](const Value& outcome) { env.exprToStr(*outcome); };

    const Value ask = env.strToExpr("Client.ask()");
    ask->analyze(env.getDefaultParser());
    ask->eval(env);
    PartitionRegistry::setPartStatus("App", PartStatus::Absent);
    Partitions::loadPartition(stream, make<StrNode>("App"), print);
    Partitions::addToPartitions(stream, make<StrNode>("file"), print);
    answerHello(0); // each message lets one queued request leave
    answerHello(1);
}

} // namespace

void run(const QByteArray& input)
{
    static Boot& boot = start();
    Session& session = boot.stream().session();
    Ref<Feed> feed;
    session.reset();
    // The numbering starts over, so that an input naming request 3 meets the same call every time.
    session.setClientRid(0);
    // The factory has to run before openChannel returns, since feed is dereferenced right after.
    session.openChannel([&](Transport::Events events) { return feed = make<Feed>(std::move(events)); }, {});
    SysDefs::setVerbose(false);
    makeRequests(boot.env(), boot.stream(), *feed);

    // The length chooses the size of the pieces, and whether the replies are printed as well.
    SysDefs::setVerbose(input.size() % 3 == 0);
    // An odd length arrives whole, an even one in pieces of 1 to 61 bytes: 100 bytes give 100 % 61
    // + 1 = 40, so pieces of 40, 40 and 20. The added 1 keeps the step above zero.
    const qsizetype step = input.size() % 2 ? input.size() : input.size() % 61 + 1;
    for (qsizetype at = 0; at < input.size(); at += step)
        feed->receive(input.mid(at, step));
    feed->hangUp();

    // The registry is not part of the session that the next input resets, so both entries are
    // taken out here.
    PartitionRegistry::clearPartition("App");
    PartitionRegistry::removePartFile("file");
}

} // namespace zun::fuzz
