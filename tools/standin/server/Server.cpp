#include "standin/server/Server.h"

#include "standin/server/Connection.h"

#include <QFile>
#include <QSslKey>

namespace zun::standin {

namespace {

void forEachConnection(const QObject& parent, const std::function<void(Connection&)>& action)
{
    for (QObject* child : parent.children())
        action(static_cast<Connection&>(*child));
}

} // namespace

Server::Server(quint16 port)
{
    listenOn(m_plain, port);
}

quint16 Server::listenSecurely(const QString& certificateFile, const QString& keyFile, quint16 port)
{
    QFile key(keyFile);
    if (!key.open(QIODevice::ReadOnly))
        throw std::runtime_error("can't read " + keyFile.toStdString());
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(QSslCertificate::fromPath(certificateFile));
    configuration.setPrivateKey(QSslKey(&key, QSsl::Rsa));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // clients have no certificates
    m_secure.setSslConfiguration(configuration);
    listenOn(m_secure, port);
    return m_secure.serverPort();
}

void Server::listenOn(QTcpServer& listener, quint16 port)
{
    if (!listener.listen(QHostAddress::LocalHost, port))
        throw std::runtime_error("can't listen: " + listener.errorString().toStdString());
    QObject::connect(&listener, &QTcpServer::pendingConnectionAvailable, &m_connections, [this, &listener] {
        while (QTcpSocket* socket = listener.nextPendingConnection())
            new Connection(*this, *socket, m_connections);
    });
}

void Server::push(const Reply& reply)
{
    forEachConnection(m_connections, [&](Connection& connection) { connection.push(reply); });
}

void Server::dropConnections()
{
    forEachConnection(m_connections, &Connection::close);
}

} // namespace zun::standin
