// The AMF channel to the server. Each message leaves as one `makeRequest` call whose record holds a text part and a
// binary part, and each result is such a record with the replies. Results wait in order until they have been read.
#pragma once

#include "io/server/ReplyFramer.h"
#include "io/server/Transport.h"
#include "run/BootFields.h"

#include <QElapsedTimer>
#include <QPointer>

#include <deque>

class QTimer;

namespace zun {

namespace amf {
class RemotingClient;
class Value;
} // namespace amf

class BlazeDS final : public Transport {
public:
    BlazeDS(const BootFields& boot, Events events);
    ~BlazeDS() override { abort(); }

    // Ticks alternate between sending a probe and looking whether it, or anything else, has been answered.
    void enableHealthCheck(std::chrono::milliseconds interval, std::function<bool()> hasPendingRequest);

    void open() override;
    void abort() override;
    void whenSent(std::chrono::milliseconds limit, std::function<void()> done) override;

    std::optional<QString> takeElement() override;
    std::optional<QByteArray> takeBinaryPart(qint64 size) override;
    void skipBinaryPart(qint64 size) override { takeBinaryPart(size); }
    bool hasLeftovers() override { return !m_results.empty(); }

    void print(const QString& text) override { m_textPart += text; }
    void printBin(const QByteArray& bytes) override;
    void flush() override;
    void close(Env& env, bool sysDisconnect) override;

private:
    struct Result {
        ReplyFramer text;
        QByteArray binary;
    };

    void onValidateSession();
    void setResult(const amf::Value& record);
    void healthTick(std::chrono::milliseconds interval, bool requestsPending);

    QPointer<amf::RemotingClient> m_client;
    QString m_requestClass;
    QString m_textPart;
    std::optional<QByteArray> m_binPart;
    std::deque<Result> m_results;

    QPointer<QTimer> m_healthTimer;
    QElapsedTimer m_sinceSent; // invalid when nothing was sent since the last result
    bool m_healthy = true;
    bool m_probeDue = true;
};

} // namespace zun
