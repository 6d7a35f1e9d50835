#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

class QTcpSocket;

// One connection of the companion exchange as the server's steps see it: writes that report
// their completion by tag, and reads by tag that wait until enough bytes are there. Unread bytes
// stay in the socket's buffer for the next read; the buffer is bounded, so bytes that no step
// expects stay with the peer. A unit begun and left without a byte for the idle time ends the
// connection.
class CompanionLink : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 readBufferBytes = 1 << 20;

    CompanionLink(QTcpSocket* socket, int idleMs, QObject* parent = nullptr);

    void write(const QByteArray& bytes, int tag);
    // Says readable(tag) once at least minBytes are buffered.
    void startRead(int tag, qint64 minBytes);
    qint64 available() const;
    QByteArray read(qint64 count);
    qint64 readInto(char* target, qint64 count);
    // Whether a unit is under way although nothing is buffered (part of an item has come).
    void setUnitOpen(bool open);
    void close();

signals:
    void wroteData(int tag);
    void readable(int tag);
    void idleTimedOut();
    // The connection ended; errorText is empty when it was closed from here.
    void closed(const QString& errorText);

private:
    struct PendingWrite {
        qint64 end;
        int tag;
    };
    void schedulePump();
    void pump();
    void bytesArrived();
    void written(qint64 count);
    void refreshIdle();

    QTcpSocket* m_socket;
    QTimer m_idle;
    QList<PendingWrite> m_writes;
    qint64 m_queued = 0;
    qint64 m_written = 0;
    int m_readTag = -1;
    qint64 m_readMin = 0;
    bool m_pumpScheduled = false;
    bool m_unitOpen = false;
    bool m_closing = false;
};
