#include "standin/server/Connection.h"

#include <bit>

namespace zun::standin {

using namespace std::chrono_literals;

namespace {

constexpr qsizetype PREFIX_SIZE = 6;

// How many bytes at the front of the input hold that many UTF-16 units; nothing while some have yet to arrive.
std::optional<qsizetype> byteCountOfUnits(const QByteArray& input, qsizetype units)
{
    qsizetype at = 0;
    while (units > 0 && at < input.size()) {
        const int length = std::max(1, std::countl_one(quint8(input[at])));
        at += length;
        units -= length == 4 ? 2 : 1;
    }
    return units <= 0 && at <= input.size() ? std::optional(at) : std::nullopt;
}

} // namespace

Connection::Connection(Server& server, QTcpSocket& socket, QObject& parent)
    : QObject(&parent), m_server(server), m_socket(socket)
{
    socket.setParent(this);
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(&socket, &QTcpSocket::readyRead, this, &Connection::read);
    connect(&socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    m_pause.setSingleShot(true);
    m_pause.setTimerType(Qt::PreciseTimer);
    m_pause.callOnTimeout(this, &Connection::writeDuePieces);
    read();
}

Connection::~Connection()
{
    m_socket.disconnect(this);
}

void Connection::push(const Reply& reply)
{
    if (m_sid != 0)
        send(reply.toWire(m_sid, {}));
}

void Connection::close()
{
    m_output.clear();
    m_socket.disconnectFromHost();
}

void Connection::read()
{
    m_input += m_socket.readAll();
    if (m_server.faults.refuse && !m_input.isEmpty())
        return close();
    try {
        while (m_input.startsWith('#') ? serveMessage() : serveHttp()) {
        }
    } catch (const std::runtime_error& error) {
        qWarning("The stand-in server drops a client: %s", error.what());
        close();
    }
}

// The hello is the one message without a newline after its element.
bool Connection::serveMessage()
{
    if (m_input.size() < PREFIX_SIZE + 2)
        return false;
    const qsizetype elementSize = m_input.sliced(1, PREFIX_SIZE - 1).toLongLong(nullptr, 36);
    const bool isHello = m_input.at(PREFIX_SIZE + 1) == 'F';
    const std::optional textSize = byteCountOfUnits(m_input, PREFIX_SIZE + elementSize + !isHello);
    if (!textSize)
        return false;
    Request request(QString::fromUtf8(m_input.first(*textSize)));
    if (m_input.size() - *textSize < request.binarySize())
        return false;
    request.setBinaryPart(m_input.sliced(*textSize, request.binarySize()));
    m_input.remove(0, *textSize + request.binarySize());
    send(m_server.answer(request, m_sid));
    return true;
}

bool Connection::serveHttp()
{
    const std::optional request = HttpRequest::take(m_input);
    if (!request)
        return false;
    if (request->method == "CONNECT")
        m_socket.write(openTunnel(*request).toBytes());
    else if (const auto page = m_server.pages.value(request->path()))
        send(page(*request).toBytes());
    else if (request->path() == Gateway::PATH)
        send(m_server.gateway.answer(*request).toBytes());
    else
        send(HttpResponse{.status = 404}.toBytes());
    return true;
}

// Whatever host the client names, the tunnel ends here.
HttpResponse Connection::openTunnel(const HttpRequest& request)
{
    const QByteArray& credentials = m_server.proxyCredentials;
    if (!credentials.isEmpty() && request.headers["proxy-authorization"] != "Basic " + credentials.toBase64())
        return {.status = 407, .headers = {{"Proxy-Authenticate", "Basic realm=\"stand-in\""}}};
    m_server.tunnels << request.target;
    return {};
}

void Connection::send(const Wire& wire)
{
    send(wire.text.toUtf8() + wire.binary);
}

void Connection::send(QByteArray bytes)
{
    Faults& faults = m_server.faults;
    if (faults.silent || bytes.isEmpty())
        return;
    const bool cut = faults.cutAfter && *faults.cutAfter < bytes.size();
    if (faults.cutAfter) {
        bytes.truncate(*faults.cutAfter);
        *faults.cutAfter -= bytes.size();
    }

    // Without a pause between them, the client would read the pieces as one.
    const qsizetype step = faults.split > 0 ? faults.split : bytes.size();
    m_output.push_back({bytes.left(step), faults.delay});
    for (qsizetype start = step; start < bytes.size(); start += step)
        m_output.push_back({bytes.mid(start, step), 1ms});
    m_output.back().thenClose = cut;
    if (!m_pause.isActive())
        writeDuePieces();
}

void Connection::writeDuePieces()
{
    while (!m_output.empty()) {
        if (m_output.front().pauseBefore > 0ms)
            return m_pause.start(std::exchange(m_output.front().pauseBefore, 0ms));
        const Piece piece = std::move(m_output.front());
        m_output.pop_front();
        m_socket.write(piece.bytes);
        m_socket.flush();
        if (piece.thenClose)
            close();
    }
}

} // namespace zun::standin
