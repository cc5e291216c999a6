// A stream's dealings with the server: opening the channel, numbering and sending requests, and the loop that hands
// each reply to the request that waits for it. Every stream has one (ZunStream::session()); without a channel, as in
// an offline run, requests are written to the stream itself and never answered.
//
// An online boot:  reset(), openClientSocket(), then from its `ready` Partitions::loadForBoot(), and when the script
// has run, enableHealthCheck(). Before the program quits: endSession().
#pragma once

#include "io/server/Transport.h"
#include "parse/node/message/RequestNode.h"
#include "parse/node/message/ResponseNode.h"
#include "run/BootFields.h"

#include <chrono>
#include <unordered_map>

namespace zun {

class ZunStream;

class Session final : public Counted {
public:
    Session(Env& env, ZunStream& stream) : m_env(env), m_stream(stream) {}
    ~Session() override;

    // The channel

    // Starts connecting and says hello. `ready` runs as soon as the first request can be queued: it then leaves behind
    // the answer to the hello. Failures come as Error events; only an unusable address raises an Error.
    void openClientSocket(const BootFields& boot, std::function<void()> ready);

    // The same over any transport, which is given the events that it is to raise.
    using TransportMaker = std::function<Ref<Transport>(Transport::Events)>;
    void openChannel(const TransportMaker& makeTransport, std::function<void()> ready);

    bool hasChannel() const { return bool(m_transport); }

    // Probes an AMF channel on every second tick, and alerts the user when it stays silent.
    void enableHealthCheck(std::chrono::milliseconds interval = std::chrono::seconds(30));

    // Closes the stream with disconnection. `done` runs from the event loop once that has left, or after a moment; it
    // waits for no answer.
    void endSession(std::function<void()> done = [] {});

    // Drops the channel without a word, with the session id and all requests. No event or reply follows.
    void reset();

    // Requests

    // Its properties are `sid`, the next `rid`, `kind`, and then `cmd` and `async` where they are given.
    Ref<RequestNode> createRequestNode(const QString& kind, const QString& cmd = {}, bool async = false);

    // The last id that was handed out. Not even reset() takes it back.
    void setClientRid(int rid) { m_clientRid = rid; }

    // Sends at once. The reply to a remote call is applied in the frame that is on top of the stack now.
    void sendRequest(Location location, RequestNode& request);

    // After each message from the server one queued request leaves, the last one queued first. Without a channel none
    // ever could, so none is kept.
    void queueRequest(Ref<RequestNode> request);

    Env& getEnv() const { return m_env; }

private:
    friend class ResponseLoop;

    // A reply whose binary part has yet to arrive.
    struct PendingBinPart {
        Ref<RequestNode> request;
        Ref<ResponseNode> response;
    };

    Ref<Transport> transportFor(const BootFields& boot, Transport::Events events);
    void onOpened(const std::function<void()>& ready);
    void onClosed();
    void commonDataHandler();
    void bootCallback(BootFields::Event event, const QString& text = {}) noexcept;

    void compressLongCall(RequestNode& request);
    void write(RequestNode& request);

    Env& m_env;
    ZunStream& m_stream;
    Ref<Transport> m_transport;
    Ref<Transport> m_departing; // an ended session's, until its farewell has left
    decltype(BootFields::callback) m_bootCallback;
    int m_clientSid = 0; // until the hello has been answered
    int m_clientRid = 0;
    std::vector<Ref<RequestNode>> m_requestQueue;
    std::unordered_map<int, Ref<RequestNode>> m_pendingReqs; // by request id
    std::optional<PendingBinPart> m_pendingBinPart;
    bool m_reading = false;
    bool m_ended = false; // replies that still come must not run scripts
};

} // namespace zun
