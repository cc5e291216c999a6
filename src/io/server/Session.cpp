#include "io/server/Session.h"

#include "Globals.h"
#include "io/IOUtil.h"
#include "io/ZunStream.h"
#include "io/server/BlazeDS.h"
#include "io/server/ResponseLoop.h"
#include "io/server/SocketTransport.h"
#include "misc/ScopedValue.h"
#include "platform/archive/Compression.h"
#include "run/Env.h"
#include "run/sys/SysDefs.h"

namespace zun {

using Event = BootFields::Event;

namespace {

constexpr PrintFlags WIRE_FLAGS = ESCAPE_BACKSLASH_FLAG;
constexpr std::chrono::milliseconds FAREWELL_WAIT{1000};

bool isSocket(const Ref<Transport>& transport)
{
    return dynamic_cast<const SocketTransport*>(transport.get());
}

bool shouldCompress(qsizetype size)
{
    return size >= Globals::defaultMinZip;
}

void compressFileData(RequestNode& request)
{
    request.setFileData(archive::compress(*request.getFileData()));
    request.putNumber(Globals::ZIP, request.getFileData()->size());
}

void showCompression(Env& env, const RequestNode& request, qsizetype length)
{
    const auto brief = [&](const AbsNode& node) {
        return length > Globals::SHOWABLE_ZIP_MSG_SIZE ? node.getType()->toString() : env.exprToStr(node);
    };
    QString line = "Zipped rid=" + QString::number(request.getRid()) + " content: " + brief(*request.getContent());
    if (request.getObject())
        line += ';' + brief(*request.getObject());
    IOUtil::log(line);
}

} // namespace

Session& ZunStream::session()
{
    if (!m_session)
        m_session = make<Session>(m_env, *this);
    return *m_session;
}

Session::~Session()
{
    if (m_transport)
        m_transport->abort();
}

void Session::openClientSocket(const BootFields& boot, std::function<void()> ready)
{
    const bool overSocket = boot.transport == BootFields::Transport::Socket;
    m_bootCallback = boot.callback;
    openChannel([&](Transport::Events events) { return transportFor(boot, std::move(events)); },
                overSocket ? nullptr : ready);
    if (overSocket && ready)
        ready();
}

void Session::openChannel(const TransportMaker& makeTransport, std::function<void()> ready)
{
    const Ref<Transport> transport = makeTransport({
        .opened = [this, ready = std::move(ready)] { onOpened(ready); },
        .received = [this] { commonDataHandler(); },
        .closed = [this] { onClosed(); },
        .failed = [this](const QString& text) { bootCallback(Event::Error, text); },
    });
    if (m_transport)
        m_transport->abort();
    m_transport = transport;
    m_stream.attachChannel(transport);
    transport->open();
}

Ref<Transport> Session::transportFor(const BootFields& boot, Transport::Events events)
{
    if (boot.transport != BootFields::Transport::Socket)
        return make<BlazeDS>(boot, std::move(events));
    const auto disconnect = [this] { sendRequest({}, *createRequestNode(Globals::SYS, Globals::EXIT)); };
    return make<SocketTransport>(boot, std::move(events), disconnect);
}

void Session::onOpened(const std::function<void()>& ready)
{
    const Ref<ZunStream> alive(&m_stream);
    const Ref<Transport> transport = m_transport;
    if (isSocket(transport))
        bootCallback(Event::Connect);
    if (m_transport != transport)
        return;
    try {
        m_stream.setValidStream(true);
        transport->print(ReqRespNode::withSizePrefix("<Flex/>\n"));
        transport->flush();
        if (ready)
            ready();
    } catch (const std::exception& error) {
        bootCallback(Event::Error, messageOf(error));
    }
}

// No more data will come to wake a loop that stopped early, so it runs once more.
void Session::onClosed()
{
    const Ref<ZunStream> alive(&m_stream);
    const Ref<Transport> transport = m_transport;
    if (transport->hasLeftovers())
        commonDataHandler();
    if (m_transport == transport && (m_pendingBinPart || transport->hasLeftovers()))
        ResponseLoop(*this).reportCutReply();
    bootCallback(Event::Close);
}

void Session::commonDataHandler()
{
    if (m_reading || m_ended)
        return;
    ResponseLoop loop(*this);
    const ScopedValue reading(m_reading, true);
    loop.run();
}

void Session::bootCallback(Event event, const QString& text) noexcept
{
    // A copy, since the callback may reset the session.
    if (const auto callback = m_bootCallback)
        m_env.catchAll({}, [&] { callback(event, text); });
}

void Session::enableHealthCheck(std::chrono::milliseconds interval)
{
    if (auto* channel = dynamic_cast<BlazeDS*>(m_transport.get()))
        channel->enableHealthCheck(interval, [this] { return !m_pendingReqs.empty(); });
}

void Session::endSession(std::function<void()> done)
{
    const Ref<Transport> transport = m_transport;
    if (!transport || std::exchange(m_ended, true))
        return done();
    m_bootCallback = nullptr;
    try {
        m_stream.close(m_env, true);
    } catch (const std::exception& error) {
        IOUtil::logErrGen(error);
    }
    transport->whenSent(FAREWELL_WAIT, std::move(done));
}

void Session::reset()
{
    if (m_transport) {
        // An ended session's farewell may still be on its way: the transport stays until that has left.
        Ref<Transport> transport = std::exchange(m_transport, nullptr);
        if (m_ended) {
            // Kept first, since a transport that has nothing left to send answers at once.
            m_departing = transport;
            transport->whenSent(FAREWELL_WAIT, [this, departed = transport.get()] {
                if (m_departing.get() == departed)
                    m_departing = nullptr; // which drops the connection
            });
        } else {
            transport->abort();
        }
        m_stream.attachChannel(nullptr);
        m_stream.setValidStream(true);
    }
    m_bootCallback = nullptr;
    m_clientSid = 0;
    m_ended = false;
    m_requestQueue.clear();
    m_pendingReqs.clear();
    m_pendingBinPart.reset();
}

Ref<RequestNode> Session::createRequestNode(const QString& kind, const QString& cmd, bool async)
{
    m_clientRid = m_clientRid % INT_MAX + 1;
    auto request = make<RequestNode>(m_clientSid, m_clientRid, kind, cmd);
    if (async)
        request->putFlag(Globals::ASYNC, true);
    return request;
}

void Session::queueRequest(Ref<RequestNode> request)
{
    if (m_transport)
        m_requestQueue.push_back(std::move(request));
}

void Session::sendRequest(Location location, RequestNode& request)
{
    if (m_transport)
        m_pendingReqs.emplace(request.getRid(), &request);
    if (request.getKind() != Globals::APP)
        return write(request);

    request.rememberCaller(m_env);
    try {
        if (isSocket(m_transport))
            compressLongCall(request);
        write(request);
    } catch (const std::exception& error) {
        m_env.errorWrap(location, error);
    }
}

void Session::compressLongCall(RequestNode& request)
{
    if (!request.getContent() || request.getContent()->isAtomic())
        return;
    StrBuffer body;
    request.getContent()->pp(m_env, -1, body, request.adjustFlags(WIRE_FLAGS));
    if (!shouldCompress(body.length()))
        return;
    if (SysDefs::verbose())
        showCompression(m_env, request, body.length());
    request.setContent(nullptr);
    request.setFileData(body.getString().toUtf8());
    request.putNumber(Globals::SIZE, request.getFileData()->size());
    compressFileData(request);
}

// What has been written is dropped, since the request may stay pending for long.
void Session::write(RequestNode& request)
{
    const std::optional<QByteArray>& data = request.getFileData();
    if (data && !request.findNumber(Globals::ZIP) && shouldCompress(data->size()))
        compressFileData(request);
    request.show(m_env);
    StrBuffer element;
    request.pp(m_env, -1, element, WIRE_FLAGS);

    if (!m_transport)
        m_stream.flush(); // a buffer holds only the last message
    m_stream.println(ReqRespNode::withSizePrefix(element.getString()));
    if (data)
        m_stream.printBin(*data);
    if (m_transport)
        m_transport->flush();
    request.setContent(nullptr);
    request.setFileData(std::nullopt);
}

} // namespace zun
