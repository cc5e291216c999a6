// One client's connection to the stand-in server: takes requests off it and sends the answers, with the server's
// faults.
#pragma once

#include "standin/server/Server.h"

#include <QTcpSocket>
#include <QTimer>

#include <deque>

namespace zun::standin {

class Connection : public QObject {
public:
    // Takes over the socket, and deletes itself when that closes.
    Connection(Server& server, QTcpSocket& socket, QObject& parent);
    ~Connection() override;

    void push(const Reply& reply);
    void close();

private:
    struct Piece {
        QByteArray bytes;
        std::chrono::milliseconds pauseBefore;
        bool thenClose = false;
    };

    void read();
    bool serveMessage();
    bool serveHttp();
    HttpResponse openTunnel(const HttpRequest& request);
    void send(const Wire& wire);
    void send(QByteArray bytes);
    void writeDuePieces();

    Server& m_server;
    QTcpSocket& m_socket;
    QByteArray m_input;
    int m_sid = 0;
    std::deque<Piece> m_output;
    QTimer m_pause;
};

} // namespace zun::standin
