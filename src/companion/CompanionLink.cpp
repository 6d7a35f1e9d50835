#include "CompanionLink.h"

#include <QTcpSocket>

CompanionLink::CompanionLink(QTcpSocket* socket, int idleMs, QObject* parent)
    : QObject(parent), m_socket(socket)
{
    m_socket->setParent(this);
    m_socket->setReadBufferSize(readBufferBytes);
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleMs);
    connect(&m_idle, &QTimer::timeout, this, &CompanionLink::idleTimedOut);
    connect(m_socket, &QTcpSocket::readyRead, this, &CompanionLink::bytesArrived);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &CompanionLink::written);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        m_idle.stop();
        const bool remote = !m_closing;
        emit closed(remote ? m_socket->errorString() : QString());
    });
}

void CompanionLink::write(const QByteArray& bytes, int tag)
{
    m_queued += bytes.size();
    m_writes.append({m_queued, tag});
    m_socket->write(bytes);
}

void CompanionLink::written(qint64 count)
{
    m_written += count;
    while (!m_writes.isEmpty() && m_writes.first().end <= m_written)
        emit wroteData(m_writes.takeFirst().tag);
}

void CompanionLink::startRead(int tag, qint64 minBytes)
{
    m_readTag = tag;
    m_readMin = minBytes;
    refreshIdle();
    schedulePump();
}

// Reads are answered from the event loop, never from inside the step that asked for them, so
// that many units in one buffer do not nest steps.
void CompanionLink::schedulePump()
{
    if (m_pumpScheduled)
        return;
    m_pumpScheduled = true;
    QMetaObject::invokeMethod(this, &CompanionLink::pump, Qt::QueuedConnection);
}

void CompanionLink::pump()
{
    m_pumpScheduled = false;
    if (m_readTag < 0 || available() < m_readMin)
        return;
    const int tag = m_readTag;
    m_readTag = -1;
    emit readable(tag);
    refreshIdle();
}

void CompanionLink::bytesArrived()
{
    m_idle.stop();
    refreshIdle();
    pump();
}

qint64 CompanionLink::available() const
{
    return m_socket->bytesAvailable();
}

QByteArray CompanionLink::read(qint64 count)
{
    return m_socket->read(count);
}

qint64 CompanionLink::readInto(char* target, qint64 count)
{
    return m_socket->read(target, count);
}

void CompanionLink::setUnitOpen(bool open)
{
    m_unitOpen = open;
    refreshIdle();
}

// The idle clock runs while a unit is under way: part of an item has come, or a read waits on a
// partial unit. Between units a phone may wait as long as it likes.
void CompanionLink::refreshIdle()
{
    const bool unitBegun = m_unitOpen || (m_readTag >= 0 && available() > 0);
    if (!unitBegun)
        m_idle.stop();
    else if (!m_idle.isActive())
        m_idle.start();
}

void CompanionLink::close()
{
    m_closing = true;
    m_idle.stop();
    m_readTag = -1;
    m_socket->disconnectFromHost();
}
