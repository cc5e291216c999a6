#include "io/server/SocketTransport.h"

#include "io/IOUtil.h"
#include "io/NetworkOwner.h"
#include "misc/Errors.h"
#include "run/sys/SysDefs.h"

#include <QDeadlineTimer>
#include <QNetworkProxy>
#include <QTcpSocket>

namespace zun {

namespace {

quint16 checkedPort(int port)
{
    if (port <= 0 || port > std::numeric_limits<quint16>::max())
        throw Error("invalid port number: " + QString::number(port));
    return quint16(port);
}

QNetworkProxy proxyOf(const BootFields& boot)
{
    if (boot.proxyHost.isEmpty() || boot.proxyPort == 0)
        return QNetworkProxy::NoProxy;
    if (SysDefs::verbose())
        IOUtil::log("Connecting through proxy server: " + boot.proxyHost + ':' + QString::number(boot.proxyPort));
    return {QNetworkProxy::HttpProxy, boot.proxyHost, checkedPort(boot.proxyPort), boot.proxyUser, boot.proxyPassword};
}

} // namespace

SocketTransport::SocketTransport(const BootFields& boot, Events events, std::function<void()> disconnect)
    : Transport(std::move(events)), m_host(boot.serverHost), m_port(checkedPort(boot.serverPort)),
      m_disconnect(std::move(disconnect))
{
    const QNetworkProxy proxy = proxyOf(boot);
    m_socket = new QTcpSocket(&networkOwner());
    m_socket->setProxy(proxy);
}

void SocketTransport::open()
{
    if (!m_socket)
        return;
    listen();
    m_socket->connectToHost(m_host, m_port);
}

// A write can find the connection broken. The news is queued, so that it never arrives in the middle of a script.
void SocketTransport::listen()
{
    QTcpSocket* socket = m_socket;
    m_listener = new QObject(socket);
    QObject::connect(socket, &QTcpSocket::connected, m_listener, [this] {
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        IOUtil::log("socket connected");
        notify(&Events::opened);
    });
    QObject::connect(socket, &QTcpSocket::readyRead, m_listener, [this] {
        m_framer.append(m_socket->readAll());
        notify(&Events::received);
    });
    const auto closed = [this] {
        IOUtil::log("socket closed");
        notify(&Events::closed);
    };
    const auto failed = [this](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError && m_socket)
            fail(m_socket->errorString());
    };
    QObject::connect(socket, &QTcpSocket::disconnected, m_listener, closed, Qt::QueuedConnection);
    QObject::connect(socket, &QTcpSocket::errorOccurred, m_listener, failed, Qt::QueuedConnection);
}

// The socket may be emitting the signal that led here.
void SocketTransport::abort()
{
    delete m_listener;
    if (m_socket) {
        m_socket->abort();
        std::exchange(m_socket, nullptr)->deleteLater();
    }
}

void SocketTransport::printBin(const QByteArray& bytes)
{
    if (isClosedSocket())
        throw Error("the socket is not connected");
    m_socket->write(bytes);
    m_socket->flush();
}

void SocketTransport::close(Env&, bool sysDisconnect)
{
    if (sysDisconnect && !isClosedSocket())
        m_disconnect();
    delete m_listener;
    if (m_socket)
        m_socket->disconnectFromHost();
}

// The socket writes without the event loop.
void SocketTransport::whenSent(std::chrono::milliseconds limit, std::function<void()> done)
{
    const QDeadlineTimer deadline(limit);
    while (m_socket && m_socket->bytesToWrite() > 0 && m_socket->waitForBytesWritten(int(deadline.remainingTime()))) {
    }
    done();
}

bool SocketTransport::isClosedSocket() const
{
    return !m_socket || m_socket->state() != QAbstractSocket::ConnectedState;
}

} // namespace zun
