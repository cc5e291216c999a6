// The raw TCP connection to the server, perhaps tunnelled through an HTTP proxy.
#pragma once

#include "io/server/ReplyFramer.h"
#include "io/server/Transport.h"
#include "run/BootFields.h"

#include <QPointer>

class QTcpSocket;

namespace zun {

class SocketTransport final : public Transport {
public:
    // `disconnect` sends the request that ends the session. Raises an Error for a port that cannot be.
    SocketTransport(const BootFields& boot, Events events, std::function<void()> disconnect);
    ~SocketTransport() override { abort(); }

    void open() override;
    void abort() override;
    void whenSent(std::chrono::milliseconds limit, std::function<void()> done) override;

    std::optional<QString> takeElement() override { return m_framer.takeElement(false); }
    std::optional<QByteArray> takeBinaryPart(qint64 size) override { return m_framer.takeBinaryPart(size); }
    void skipBinaryPart(qint64 size) override { m_framer.skipBinaryPart(size); }
    bool hasLeftovers() override { return m_framer.hasMessage(); }

    void print(const QString& text) override { printBin(text.toUtf8()); }
    void printBin(const QByteArray& bytes) override;
    void close(Env& env, bool sysDisconnect) override;
    bool isClosedSocket() const override;

private:
    void listen();

    QString m_host;
    quint16 m_port;
    std::function<void()> m_disconnect;
    QPointer<QTcpSocket> m_socket;
    QPointer<QObject> m_listener; // the receiver of its signals; with it go those that are queued
    ReplyFramer m_framer;
};

} // namespace zun
