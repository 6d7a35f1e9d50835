#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

// A small HTTP server on 127.0.0.1 for the tests of downloads: it answers each GET with the
// status and body set for its path (404 for any other path) and closes the connection.
class LocalHttpServer : public QObject {
    Q_OBJECT

public:
    LocalHttpServer();
    ~LocalHttpServer() override;

    // "http://127.0.0.1:<port>/".
    QString baseUrl() const;
    void route(const QString& path, int status, const QByteArray& body);
    // Answers the path with status 200 and a body of no stated length that never ends: the
    // start, then the filler again and again until the client hangs up, one filler every
    // intervalMs, or as fast as the client reads when intervalMs is 0.
    void routeEndless(const QString& path, const QByteArray& start, const QByteArray& filler,
                      int intervalMs);
    // The paths asked for, in order.
    const QStringList& requests() const { return m_requests; }

    // An address where nothing listens, so that a request to it fails at once.
    static QString unreachableUrl();

signals:
    void requested(const QString& path);

private:
    struct Response {
        int status = 404;
        QByteArray body;
    };
    struct Endless {
        QByteArray start;
        QByteArray filler;
        int intervalMs = 0;
    };
    void answer(QTcpSocket* socket);
    static void stream(QTcpSocket* socket, const Endless& endless);

    QTcpServer* m_server;
    QHash<QString, Response> m_routes;
    QHash<QString, Endless> m_endless;
    QHash<QTcpSocket*, QByteArray> m_heads;
    QStringList m_requests;
};
