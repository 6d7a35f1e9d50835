/*
 * Serves canned answers from the event loop of the thread it lives in, so that loop must run for a
 * request to be answered. A new connection leads to answer(), which gathers the request's head in
 * m_heads, notes the path and looks it up, first among the endless routes and then among the plain
 * ones. A plain answer closes the connection, while an endless one is handed to stream() and goes
 * on until the client leaves.
 */
#include "LocalHttpServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer() : m_server(new QTcpServer(this))
{
    // No port is given, so the system picks a free one and servers running side by side do not
    // collide; baseUrl() reads it back.
    m_server->listen(QHostAddress::LocalHost);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so all of them are taken.
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // Drops a head that never became whole, so no entry is left under a deleted
                // socket. The socket is deleted later because this runs inside its own signal.
                m_heads.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

LocalHttpServer::~LocalHttpServer() = default;

QString LocalHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_server->serverPort());
}

void LocalHttpServer::route(const QString& path, int status, const QByteArray& body)
{
    m_routes.insert(path, Response{status, body});
}

void LocalHttpServer::routeEndless(const QString& path, const QByteArray& start,
                                   const QByteArray& filler, int intervalMs)
{
    m_endless.insert(path, Endless{start, filler, intervalMs});
}

QString LocalHttpServer::unreachableUrl()
{
    // Listens briefly to learn a free port, then closes it so that the port has no listener.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/").arg(port);
}

// Answers once the request's head has arrived whole, then reads no more; the body of a GET is
// empty.
void LocalHttpServer::answer(QTcpSocket* socket)
{
    // A head may arrive in pieces, "GET /a HT" and then the rest, so each is added to what this
    // socket sent before. The reference is not used after the entry is removed below.
    QByteArray& head = m_heads[socket];
    head += socket->readAll();
    if (!head.contains("\r\n\r\n"))
        return;
    // "GET /a HTTP/1.1" splits into three parts, the second being the path. It starts with a slash
    // and includes any query, and routes must be set in that same form.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() > 1 ? QString::fromUtf8(requestLine.at(1)) : QString();
    m_requests.append(path);
    m_heads.remove(socket);
    // Bytes that arrive later must not start a second answer.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    if (m_endless.contains(path)) {
        stream(socket, m_endless.value(path));
        emit requested(path);
        return;
    }
    // An unknown path gives a default Response: status 404 and an empty body.
    const Response response = m_routes.value(path);
    socket->write("HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                  reason(response.status) + "\r\nContent-Type: application/octet-stream" +
                  "\r\nContent-Length: " + QByteArray::number(response.body.size()) +
                  "\r\nConnection: close\r\n\r\n");
    socket->write(response.body);
    // Closes only after the bytes still waiting have been written.
    socket->disconnectFromHost();
    emit requested(path);
}

// Without a stated length the body runs until the connection closes, which it never does here.
// Without an interval the next filler is written once the last has gone, so the socket's
// buffer stays small however fast the client reads.
void LocalHttpServer::stream(QTcpSocket* socket, const Endless& endless)
{
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nConnection: close\r\n\r\n" +
                  endless.start);
    if (endless.intervalMs == 0) {
        // Each write that drains leads to the next, and the head written above starts the chain.
        // An empty filler would end it, since it writes nothing.
        connect(socket, &QTcpSocket::bytesWritten, socket, [socket, filler = endless.filler] {
            if (socket->bytesToWrite() == 0)
                socket->write(filler);
        });
        return;
    }
    // The socket owns the timer, so the filler stops when the socket is deleted.
    auto* timer = new QTimer(socket);
    connect(timer, &QTimer::timeout, socket, [socket, filler = endless.filler] {
        // The timer may still fire between the disconnection and the deletion of the socket.
        if (socket->state() == QAbstractSocket::ConnectedState)
            socket->write(filler);
    });
    timer->start(endless.intervalMs);
}
