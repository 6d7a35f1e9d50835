#pragma once

#include "ReceivedPhotos.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

class BACKSYNC_InventoryItem;
class CompanionLink;
class LocalPeerGuard;
class QTcpServer;
class QTcpSocket;
class QThreadPool;
class ServicePublisher;
class QNData;
class SB_InventoryItem;

// The desktop side of the exchange with the companion application. It listens on a port the
// system chooses, publishes it as "_mbstowbook._tcp." in "local.", sends each companion the
// model packet and stores the items it sends back, acknowledging each. Every step is written to
// the communication log that the log sheet reads.
//
// Around the companion's protocol: only peers on this computer's own networks are served, and a
// peer the user has not yet allowed waits, unanswered, until the user allows it. A received
// item is decoded and its photos written on a worker; only the store's insert runs on the GUI
// thread, and the item is acknowledged after it. Stopping the service, or another inventory
// about to be installed, ends the transfer: an item still in work is then dropped, unanswered,
// and the phone sends it again on its next connection.
class SBBonjourServer : public QObject {
    Q_OBJECT

public:
    // The transfer states; their numbers appear in the log.
    enum State {
        Idle = 0,
        Accepted = 1,
        LengthSent = 2,
        ModelSent = 3,
        ReceivedDataACK = 4,
        ReceivingItem = 5,
        AwaitingItem = 6
    };
    // Write tags: 0 a command, 1 the packet's count, 2 the packet. Read tags: 3 the command after
    // the packet, 4 an item's first chunk, 5 its further chunks.
    enum Tag {
        TagCommand = 0,
        TagPacketLength = 1,
        TagPacket = 2,
        TagReadCommand = 3,
        TagItemFirst = 4,
        TagItemFurther = 5
    };
    static constexpr quint64 bjCmdModelACK = 0xFF01;
    static constexpr quint64 bjCmdSendNew = 0xFF02;
    // The largest item taken; a phone's photos stay far below it.
    static constexpr quint64 maxItemBytes = quint64(256) << 20;
    // The log keeps its newest lines, each cut to a bounded length, so that neither a long
    // session nor a peer's long texts make it grow without end.
    static constexpr int maxLogLines = 5000;
    static constexpr int maxLogLineChars = 500;
    static inline const QString approvedPeersKey = QStringLiteral("companionApprovedPeers");

    struct Limits {
        int idleMs = 120'000;
        int approvalMs = 60'000;
        int maxWaiting = 4;
        quint16 port = 0; // 0: the system chooses
    };
    // Asks the user whether the device at the address may exchange, without blocking; answer
    // comes back once. Returns what withdraws the question when it goes unanswered.
    using Approver = std::function<std::function<void()>(const QString& address,
                                                         std::function<void(bool)> answer)>;

    explicit SBBonjourServer(QObject* parent = nullptr);
    ~SBBonjourServer() override;

    void setApprover(Approver approver) { m_approver = std::move(approver); }
    void setPeerGuard(const LocalPeerGuard& guard);
    void setLimits(const Limits& limits) { m_limits = limits; }

    void startBroadCasting();
    // Also ends the current transfer, so that the phone sees it and tries again later.
    void stopBroadcasting();
    // Ends the current transfer, if any; its half-received item, or one still in work, is
    // dropped.
    void closeConnection();
    bool isBroadcasting() const { return m_socketPub != nullptr; }
    quint16 port() const;
    int state() const { return m_state; }
    int itemCounter() const { return m_itemCounter; }
    // The log lines, each ending with a line break; none before the service first started.
    // The log sheet may empty the list; the service goes on appending to the same one.
    std::shared_ptr<QStringList> commLogArray() const { return m_commLog; }
    // Appends the line with a line break, once the log exists.
    void logMessage(const QString& line);
    // The same, for the start-up and publication lines.
    void logOnStartupMessage(const QString& line) { logMessage(line); }

    // Whether a received item is being decoded or its photos written.
    bool isItemInWork() const { return m_itemInWork; }

    // A new transfer begins: its first failed save is reported again.
    void beginTransfer();
    // Applies a received item to the open inventory, all of it on the calling (GUI) thread:
    // updates the item of the same ID or appends a new one, named after the phone and the time
    // it came when it has no name; stores each new photo as an item document with its file and
    // thumbnail in the inventory's folder, and saves in the background. A failed save leaves the
    // records in memory for the next save.
    void storeReceivedItem(const BACKSYNC_InventoryItem& received);

signals:
    // A save after a received item failed; sent once per transfer.
    void saveFailed(const QString& error);
    // A transfer began, stored a received item or ended, with the number of items it has
    // stored; sent once for each such change.
    void transferChanged(bool running, int itemsStored);

private:
    struct Waiting {
        CompanionLink* link;
        QString address;
    };
    // Admission of new connections.
    void acceptPending();
    void admit(QTcpSocket* socket);
    void refuse(CompanionLink* link, const QString& reason);
    void queueForApproval(CompanionLink* link, const QString& address);
    void askNext();
    void answered(int question, bool allow);
    void dropWaiting(CompanionLink* link);
    void withdrawQuestion();
    CompanionLink* takeWaiting(const QString& address);
    static bool isApproved(const QString& address);

    // The steps of a transfer.
    void socketDidAcceptNewSocket(CompanionLink* link);
    void socketDidWriteDataWithTag(CompanionLink* link, int tag);
    void socketReadable(CompanionLink* link, int tag);
    void socketDidReadData(qint64 length, int tag);
    void readCommand(quint64 command, qint64 length);
    void readItemStart();
    void readItemChunk();
    void takePayload(qint64 count);
    void completeItem();
    void itemDecoded(std::shared_ptr<BACKSYNC_InventoryItem> record, const QString& error);
    void photosWritten(const BACKSYNC_InventoryItem& record, QList<ReceivedPhotos::Entry> photos);
    void acknowledgeItem();
    void dropPartialItem();
    void abandonItemInWork();
    void endTransfer(const QString& line);
    void reportTransfer(bool running);
    void resetCounts();
    void socketDidDisconnect(CompanionLink* link, const QString& errorText);
    void writeCommand(quint64 command);
    void startRead(int tag);
    void publish();

    // Storing a received item: whether it can be applied at all, the photos to write (those
    // the store does not have yet), and the records made of it once they are written.
    bool canApply(const BACKSYNC_InventoryItem& received);
    static QList<ReceivedPhotos::Entry> choosePhotos(const BACKSYNC_InventoryItem& received);
    void recordItem(const BACKSYNC_InventoryItem& received,
                    const QList<ReceivedPhotos::Entry>& photos);
    // The item the record applies to, updated or newly appended; none without an inventory.
    static std::shared_ptr<SB_InventoryItem> applyItem(QNData& store,
                                                       const BACKSYNC_InventoryItem& received);
    static QString unnamedItemName();
    void saveInBackground(QNData& store);

    Limits m_limits;
    Approver m_approver;
    std::unique_ptr<LocalPeerGuard> m_guard;
    QTcpServer* m_socketPub = nullptr;
    ServicePublisher* m_service = nullptr;
    QPointer<CompanionLink> m_socketCon;
    QList<Waiting> m_waiting;
    QString m_asking;
    int m_question = 0;
    std::function<void()> m_withdrawQuestion;
    QTimer m_questionTimer;
    qint32 m_state = Idle;
    qint32 m_itemCounter = 0;
    quint64 m_expectedPayloadBytes = 0;
    quint64 m_receivedPayloadBytes = 0;
    // The item being received, growing with what arrives rather than with what its count says.
    QByteArray m_payloadBytes;
    // The item's pieces after the one its count came with, for the log's one line per item.
    qint64 m_payloadPieces = 0;
    // Counts the transfers ended: work begun for an earlier one is not recorded.
    quint64 m_transfer = 0;
    bool m_itemInWork = false;
    // Set when the item in work is dropped, so that the worker stops and removes its files.
    std::shared_ptr<std::atomic_bool> m_itemAbandoned;
    bool m_saveFailureReported = false;
    // What the transfer has stored, and what was last said of it.
    int m_itemsStored = 0;
    bool m_reportedRunning = false;
    int m_reportedItems = 0;
    std::shared_ptr<QStringList> m_commLog;
    // Decodes items and writes their photos; last, so that it is waited for first.
    std::unique_ptr<QThreadPool> m_worker;
};
