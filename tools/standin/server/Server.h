// A stand-in for the Zunari server, for tests and development. It listens on loopback only and runs on the event loop
// of the thread that makes it. One port serves everything, told apart by a connection's first bytes: the raw socket
// transport, the AMF endpoint, plain web pages, and a CONNECT proxy that tunnels back to this same server.
#pragma once

#include "standin/server/Gateway.h"

#include <QSslServer>

#include <chrono>

namespace zun::standin {

// Ways to misbehave, on any transport. What is said is changed through Service::intercept.
struct Faults {
    bool refuse = false;                // connections are dropped as soon as they speak
    bool silent = false;                // requests are carried out and never answered
    std::chrono::milliseconds delay{0}; // before each answer
    qsizetype split = 0;                // answers leave in pieces of this many bytes, a moment apart
    std::optional<qsizetype> cutAfter;  // so many more bytes are sent; then connections close where an answer is due
};

class Server : public Service {
public:
    // Port 0 takes any free one. Throws when the port cannot be had.
    explicit Server(quint16 port = 0);

    quint16 port() const { return m_plain.serverPort(); }
    QString address() const { return "127.0.0.1:" + QString::number(port()); }
    QString url(const QString& path) const { return "http://" + address() + path; }

    // Serves the same over TLS, with a certificate and its RSA key from PEM files, on the port that it returns.
    quint16 listenSecurely(const QString& certificateFile, const QString& keyFile, quint16 port = 0);

    // Sends a message that nothing asked for to every client on the raw socket.
    void push(const Reply& reply);
    void dropConnections();

    Gateway gateway{*this};
    Faults faults;
    QHash<QByteArray, std::function<HttpResponse(const HttpRequest&)>> pages; // by path

    QByteArray proxyCredentials; // "user:password" when the proxy is to ask for them
    QByteArrayList tunnels;      // the "host:port" of each CONNECT that was granted

private:
    void listenOn(QTcpServer& listener, quint16 port);

    QTcpServer m_plain;
    QSslServer m_secure;
    QObject m_connections;
};

} // namespace zun::standin
