// The listener, the publication and the steps of a transfer.
#include "SBBonjourServer.h"

#include "CompanionLink.h"
#include "LocalPeerGuard.h"
#include "ServicePublisher.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/TraceLog.h"
#include "store/data/ImportModel.h"
#include "store/data/QNData.h"
#include "store/records/BACKSYNC_InventoryItem.h"

#include <QFutureWatcher>
#include <QHostAddress>
#include <QPromise>
#include <QTcpServer>
#include <QThreadPool>
#include <QtEndian>

namespace {

const QString kDomain = QStringLiteral("local.");
const QString kType = QStringLiteral("_mbstowbook._tcp.");

// Runs the work on the queue and hands its result to then() on the context's thread; nothing is
// handed over once the context is gone.
template <class T, class Work, class Then>
void runOnWorker(QThreadPool& queue, QObject* context, Work work, Then then)
{
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, then = std::move(then)]() mutable {
                         watcher->deleteLater();
                         then(watcher->result());
                     });
    auto promise = std::make_shared<QPromise<T>>();
    watcher->setFuture(promise->future());
    promise->start();
    queue.start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
}

QByteArray eightBytes(quint64 value)
{
    QByteArray bytes(8, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

SBBonjourServer::SBBonjourServer(QObject* parent)
    : QObject(parent), m_guard(std::make_unique<LocalPeerGuard>()),
      m_worker(std::make_unique<QThreadPool>())
{
    // One job at a time: items are stored in the order they came.
    m_worker->setMaxThreadCount(1);
    m_questionTimer.setSingleShot(true);
    connect(&m_questionTimer, &QTimer::timeout, this, [this] {
        logMessage(QStringLiteral("    No answer for %1").arg(m_asking));
        if (m_withdrawQuestion)
            m_withdrawQuestion();
        answered(m_question, false);
    });
    // The phone's packet and its items speak of the inventory open now: the phone reconnects
    // for the packet of the next one.
    NotificationCenter::defaultCenter()->observe(
        NotificationNames::inventoryWillChange, this,
        [this](const NotificationCenter::Notification&) {
            if (!m_socketCon)
                return;
            logMessage(QStringLiteral("    Another inventory is about to be opened"));
            closeConnection();
        });
}

// An item in work stops at its next photo and takes its files away; the worker is waited for, so
// that nothing of it outlives the server.
SBBonjourServer::~SBBonjourServer()
{
    if (m_itemAbandoned)
        *m_itemAbandoned = true;
    m_worker.reset();
}

void SBBonjourServer::setPeerGuard(const LocalPeerGuard& guard)
{
    m_guard = std::make_unique<LocalPeerGuard>(guard);
}

quint16 SBBonjourServer::port() const
{
    return m_socketPub ? m_socketPub->serverPort() : 0;
}

void SBBonjourServer::startBroadCasting()
{
    qCDebug(traceLog, ">>> startBroadcasting");
    if (!m_commLog)
        m_commLog = std::make_shared<QStringList>();
    if (m_socketPub)
        return;
    m_state = Idle;
    auto* listener = new QTcpServer(this);
    if (!listener->listen(QHostAddress::Any, m_limits.port)) {
        logOnStartupMessage(
            QStringLiteral("Unable to create socket. Error %1 with user info %2.")
                .arg(listener->errorString())
                .arg(QStringLiteral("{ code = %1 }").arg(int(listener->serverError()))));
        delete listener;
        return;
    }
    m_socketPub = listener;
    connect(m_socketPub, &QTcpServer::pendingConnectionAvailable, this,
            &SBBonjourServer::acceptPending);
    publish();
}

void SBBonjourServer::publish()
{
    m_service = new ServicePublisher(QStringLiteral("_mbstowbook._tcp"), this);
    connect(
        m_service, &ServicePublisher::published, this, [this](const QString& name, quint16 port) {
            logOnStartupMessage(
                QStringLiteral("Bonjour Service Published: domain(%1) type(%2) name(%3) port(%4)")
                    .arg(kDomain, kType, name)
                    .arg(port));
        });
    connect(m_service, &ServicePublisher::failed, this,
            [this](const QString& name, const QString& reason) {
                logOnStartupMessage(
                    QStringLiteral("Failed to Publish Service: domain(%1) type(%2) name(%3) - %4")
                        .arg(kDomain, kType, name, reason));
            });
    connect(m_service, &ServicePublisher::stopped, this,
            [this] { logOnStartupMessage(QStringLiteral("Service stopped")); });
    m_service->publish(port());
}

// The current transfer ends, an item in work unstored; connections waiting for approval go with
// the listener.
void SBBonjourServer::stopBroadcasting()
{
    qCDebug(traceLog, ">>> stopBroadcasting");
    closeConnection();
    if (m_service) {
        m_service->withdraw();
        delete m_service;
        m_service = nullptr;
    }
    if (m_socketPub) {
        m_socketPub->close();
        delete m_socketPub;
        m_socketPub = nullptr;
        logMessage(QStringLiteral("socketDidDisconnect PUB"));
        m_state = Idle;
        resetCounts();
    }
    while (!m_waiting.isEmpty()) {
        CompanionLink* link = m_waiting.takeFirst().link;
        link->disconnect(this);
        link->close();
        link->deleteLater();
    }
    withdrawQuestion();
}

void SBBonjourServer::closeConnection()
{
    if (!m_socketCon)
        return;
    dropPartialItem();
    endTransfer(QStringLiteral("    Connection closed by this computer"));
}

void SBBonjourServer::resetCounts()
{
    m_itemCounter = 0;
    m_expectedPayloadBytes = 0;
    m_receivedPayloadBytes = 0;
}

// The new connection takes the transfer over; the one held before is closed without a word.
void SBBonjourServer::socketDidAcceptNewSocket(CompanionLink* link)
{
    qCDebug(traceLog, "didAcceptNewSocket");
    if (m_socketCon) {
        dropPartialItem();
        m_socketCon->disconnect(this);
        m_socketCon->close();
        m_socketCon->deleteLater();
    }
    m_socketCon = link;
    connect(link, &CompanionLink::wroteData, this,
            [this, link](int tag) { socketDidWriteDataWithTag(link, tag); });
    connect(link, &CompanionLink::readable, this,
            [this, link](int tag) { socketReadable(link, tag); });
    connect(link, &CompanionLink::idleTimedOut, this, [this, link] {
        logMessage(QStringLiteral("    Idle time-out"));
        link->close();
    });
    m_state = Accepted;
    beginTransfer();
    logMessage(
        QStringLiteral("==== didAcceptNewSocket =========================================="));
    const QByteArray packet = QNData::shared()->generateBonjourSyncPacketForIOS();
    if (packet.isNull()) {
        logMessage(QStringLiteral("didAcceptNewSocket:Disconnecting ... CON "));
        m_state = Idle;
        resetCounts();
        link->close();
        return;
    }
    reportTransfer(true);
    link->write(eightBytes(quint64(packet.size())), TagPacketLength);
    link->write(packet, TagPacket);
    logMessage(
        QStringLiteral("Sent DataModel length. SZ:%1 bytes (len) = %2").arg(8).arg(packet.size()));
    logMessage(QStringLiteral("Sent DataModel. SZ:%1 bytes").arg(packet.size()));
}

void SBBonjourServer::socketDidWriteDataWithTag(CompanionLink* link, int tag)
{
    if (link != m_socketCon)
        return;
    logMessage(QStringLiteral("didWriteDataWithTag: %1").arg(tag));
    if (tag == TagPacketLength) {
        m_state = LengthSent;
    } else if (tag == TagPacket) {
        m_state = ModelSent;
        startRead(TagReadCommand);
    }
}

void SBBonjourServer::startRead(int tag)
{
    // A command and an item's count are taken whole; further chunks as they come.
    m_socketCon->startRead(tag, tag == TagItemFurther ? 1 : 8);
}

void SBBonjourServer::writeCommand(quint64 command)
{
    m_socketCon->write(eightBytes(command), TagCommand);
}

// Takes what the read asked for from the connection's buffer; bytes beyond stay for the next unit.
void SBBonjourServer::socketReadable(CompanionLink* link, int tag)
{
    if (link != m_socketCon)
        return;
    if (tag == TagReadCommand && m_state == ModelSent) {
        const QByteArray bytes = link->read(8);
        logMessage(QStringLiteral("<< didReadData. Tag = %1. Length = %2 ---------------------")
                       .arg(tag)
                       .arg(8));
        readCommand(qFromLittleEndian<quint64>(bytes.constData()), 8);
    } else if (tag == TagItemFirst && m_state == AwaitingItem) {
        readItemStart();
    } else if (tag == TagItemFurther && m_state == ReceivingItem) {
        readItemChunk();
    } else {
        socketDidReadData(link->available(), tag);
    }
}

void SBBonjourServer::socketDidReadData(qint64 length, int tag)
{
    logMessage(QStringLiteral("<< didReadData. Tag = %1. Length = %2 ---------------------")
                   .arg(tag)
                   .arg(length));
    logMessage(QStringLiteral("    [304] Received item# %1 Tag = %2. State = %3 Length = %4")
                   .arg(m_itemCounter)
                   .arg(tag)
                   .arg(m_state)
                   .arg(length));
}

// Any command but the acknowledgement of the packet leaves the transfer waiting.
void SBBonjourServer::readCommand(quint64 command, qint64 length)
{
    if (command == bjCmdModelACK) {
        m_state = ReceivedDataACK;
        m_state = AwaitingItem;
        writeCommand(bjCmdSendNew);
        logMessage(QStringLiteral("    Wrote 'bjCmdSendNew' State: bjReceivedDataACK"));
        m_itemCounter = 0;
        logMessage(QStringLiteral("    Ready to read ... 2"));
        startRead(TagItemFirst);
    }
    logMessage(QStringLiteral("    [190] Received item# %1 Tag = %2. Length = %3")
                   .arg(m_itemCounter)
                   .arg(TagReadCommand)
                   .arg(length));
}

// The count is whole; the item's bytes that came with it are its first bytes. A count the
// companion never sends (2^31 or more, or beyond the cap) ends the connection.
void SBBonjourServer::readItemStart()
{
    const qint64 countLength = 8;
    const QByteArray countBytes = m_socketCon->read(countLength);
    const quint64 count = qFromLittleEndian<quint64>(countBytes.constData());
    const qint64 first =
        count < maxItemBytes ? std::min<qint64>(m_socketCon->available(), qint64(count)) : 0;
    logMessage(QStringLiteral("<< didReadData. Tag = %1. Length = %2 ---------------------")
                   .arg(TagItemFirst)
                   .arg(countLength + first));
    if (count >= (quint64(1) << 31) || count > maxItemBytes) {
        logMessage(QStringLiteral("    Refused item of %1 bytes").arg(count));
        endTransfer(QString());
        return;
    }
    m_expectedPayloadBytes = count;
    m_receivedPayloadBytes = 0;
    m_payloadBytes = QByteArray();
    m_payloadPieces = 0;
    logMessage(QStringLiteral("    [195] Received item #%1 Tag=%2. Length=%3 Expected bytes=%4")
                   .arg(m_itemCounter)
                   .arg(TagItemFirst)
                   .arg(countLength + first)
                   .arg(count));
    if (count == 0) {
        endTransfer(QStringLiteral("    Disconnecting ... 2"));
        return;
    }
    m_state = ReceivingItem;
    m_socketCon->setUnitOpen(true);
    takePayload(first);
    if (m_receivedPayloadBytes == m_expectedPayloadBytes) {
        completeItem();
        return;
    }
    logMessage(QStringLiteral("    Ready to read ... 3"));
    startRead(TagItemFurther);
}

// Never takes more than the item still lacks, so a chunk cannot overrun the count. A phone may
// send an item in any number of pieces: they are counted, and logged once the item is whole.
void SBBonjourServer::readItemChunk()
{
    const qint64 wanted = qint64(m_expectedPayloadBytes - m_receivedPayloadBytes);
    takePayload(std::min(wanted, m_socketCon->available()));
    ++m_payloadPieces;
    if (m_receivedPayloadBytes == m_expectedPayloadBytes) {
        completeItem();
        return;
    }
    startRead(TagItemFurther);
}

// Read straight into the item's buffer, which grows by doubling as the bytes come.
void SBBonjourServer::takePayload(qint64 count)
{
    if (count <= 0)
        return;
    const qsizetype at = m_payloadBytes.size();
    m_payloadBytes.resize(at + count);
    const qint64 read = m_socketCon->readInto(m_payloadBytes.data() + at, count);
    m_payloadBytes.resize(at + std::max<qint64>(read, 0));
    m_receivedPayloadBytes = quint64(m_payloadBytes.size());
}

// Decoding and the photos' files take up to seconds for a phone's photos: they run on a worker,
// one item at a time, and what comes back is taken only while its transfer lasts.
void SBBonjourServer::completeItem()
{
    ++m_itemCounter;
    if (m_payloadPieces > 0)
        logMessage(QStringLiteral("    [211] Received item# %1 Tag=%2. Pieces=%3 Length=%4")
                       .arg(m_itemCounter)
                       .arg(TagItemFurther)
                       .arg(m_payloadPieces)
                       .arg(m_receivedPayloadBytes));
    logMessage(QStringLiteral("    Received full payload of item# %1, ready to decode")
                   .arg(m_itemCounter));
    m_socketCon->setUnitOpen(false);
    const QByteArray bytes = std::exchange(m_payloadBytes, QByteArray());
    m_payloadPieces = 0;
    m_expectedPayloadBytes = 0;
    m_receivedPayloadBytes = 0;
    m_itemInWork = true;
    m_itemAbandoned = std::make_shared<std::atomic_bool>(false);
    struct Decoded {
        std::shared_ptr<BACKSYNC_InventoryItem> record;
        QString error;
    };
    runOnWorker<Decoded>(
        *m_worker, this,
        [bytes] {
            Decoded decoded;
            decoded.record = ImportModel::openBackSyncFromData(bytes, &decoded.error);
            return decoded;
        },
        [this, transfer = m_transfer](Decoded decoded) {
            if (transfer == m_transfer)
                itemDecoded(std::move(decoded.record), decoded.error);
        });
}

// A record that does not decode is acknowledged like a stored one: the companion goes on.
void SBBonjourServer::itemDecoded(std::shared_ptr<BACKSYNC_InventoryItem> record,
                                  const QString& error)
{
    if (!record) {
        logMessage(QStringLiteral("    [320] Error converting input from iOS: %1").arg(error));
        acknowledgeItem();
        return;
    }
    if (!canApply(*record)) {
        acknowledgeItem();
        return;
    }
    runOnWorker<QList<ReceivedPhotos::Entry>>(
        *m_worker, this,
        [photos = choosePhotos(*record), itemID = *record->ID,
         folder = QNData::shared()->inventoryFolder(), abandoned = m_itemAbandoned]() mutable {
            ReceivedPhotos::write(photos, itemID, folder, *abandoned);
            return photos;
        },
        [this, transfer = m_transfer, record](QList<ReceivedPhotos::Entry> photos) {
            // The store's insert waits while a save reads the records.
            QNData::shared()->whenRecordsFree(
                this, [this, transfer, record, photos = std::move(photos)]() mutable {
                    if (transfer == m_transfer)
                        photosWritten(*record, std::move(photos));
                });
        });
}

void SBBonjourServer::photosWritten(const BACKSYNC_InventoryItem& record,
                                    QList<ReceivedPhotos::Entry> photos)
{
    recordItem(record, photos);
    ++m_itemsStored;
    reportTransfer(true);
    acknowledgeItem();
}

void SBBonjourServer::acknowledgeItem()
{
    m_itemInWork = false;
    m_itemAbandoned.reset();
    if (!m_socketCon)
        return;
    m_state = AwaitingItem;
    writeCommand(bjCmdSendNew);
    logMessage(QStringLiteral("    Wrote Payload ACK"));
    logMessage(QStringLiteral("    [293] Ready for a NEW payload. Tag = %1. State: %2 ")
                   .arg(TagItemFurther)
                   .arg(m_state));
    startRead(TagItemFirst);
}

void SBBonjourServer::endTransfer(const QString& line)
{
    if (!line.isEmpty())
        logMessage(line);
    m_state = Idle;
    resetCounts();
    m_payloadBytes = QByteArray();
    m_socketCon->setUnitOpen(false);
    m_socketCon->close();
    reportTransfer(false);
}

// The state stays until the next connection is accepted, but nothing of the closed one is kept:
// not its half-received item, nor a question about it, nor the connection itself.
void SBBonjourServer::socketDidDisconnect(CompanionLink* link, const QString& errorText)
{
    qCDebug(traceLog, "socketDidDisconnect");
    if (!errorText.isEmpty())
        logMessage(QStringLiteral("ERROR: %1").arg(errorText));
    if (link == m_socketCon) {
        dropPartialItem();
        m_socketCon = nullptr;
        reportTransfer(false);
    }
    dropWaiting(link);
    link->deleteLater();
}

// An item its connection left unfinished can never be completed.
void SBBonjourServer::dropPartialItem()
{
    if (m_state == ReceivingItem && m_expectedPayloadBytes > 0)
        logMessage(QStringLiteral("    Item #%1 dropped after %2 of %3 bytes")
                       .arg(m_itemCounter + 1)
                       .arg(m_receivedPayloadBytes)
                       .arg(m_expectedPayloadBytes));
    m_expectedPayloadBytes = 0;
    m_receivedPayloadBytes = 0;
    m_payloadPieces = 0;
    m_payloadBytes = QByteArray();
    abandonItemInWork();
}

// Unanswered, the item is sent again by the phone; its worker removes what it wrote.
void SBBonjourServer::abandonItemInWork()
{
    ++m_transfer;
    if (!std::exchange(m_itemInWork, false))
        return;
    if (m_itemAbandoned)
        *m_itemAbandoned = true;
    m_itemAbandoned.reset();
    logMessage(QStringLiteral("    Item #%1 dropped before it was stored").arg(m_itemCounter));
}
