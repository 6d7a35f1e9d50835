#pragma once

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

class BACKSYNC_InventoryItem;
class BACKSYNC_InventoryPhoto;
class DocumentFileHandler;
class QNData;
class QNP_InventoryDocument;
class SB_InventoryItem;

// The companion-device service as the shell starts and stops it. Until the exchange with the
// companion application is built it publishes nothing and accepts no connection; it keeps the
// communication log that the log sheet reads and stores the items the companion sends.
class SBBonjourServer : public QObject {
    Q_OBJECT

public:
    explicit SBBonjourServer(QObject* parent = nullptr);

    void startBroadCasting();
    void stopBroadcasting();
    bool isBroadcasting() const { return m_broadcasting; }
    // The log lines, each ending with a line break; none before the service first started.
    // The log sheet may empty the list; the service goes on appending to the same one.
    std::shared_ptr<QStringList> commLogArray() const { return m_commLog; }
    // Appends the line with a line break, once the log exists.
    void logMessage(const QString& line);

    // A new transfer begins: its first failed save is reported again.
    void beginTransfer();
    // Applies a received item to the open inventory on the GUI thread: updates the item of the
    // same ID or appends a new one, stores each new photo as an item document with its file and
    // thumbnail in the inventory's folder, and saves in the background. The caller acknowledges
    // the item at once; a failed save leaves the records in memory for the next save.
    void storeReceivedItem(const BACKSYNC_InventoryItem& received);

signals:
    // A save after a received item failed; sent once per transfer.
    void saveFailed(const QString& error);

private:
    // The item the record applies to, updated or newly appended; none when it is skipped.
    std::shared_ptr<SB_InventoryItem> applyItem(QNData& store,
                                                const BACKSYNC_InventoryItem& received);
    // The document of a photo whose file was written, or none when the photo is skipped.
    std::shared_ptr<QNP_InventoryDocument> storePhoto(const BACKSYNC_InventoryPhoto& photo,
                                                      const SB_InventoryItem& item,
                                                      const QString& folder,
                                                      DocumentFileHandler& handler);
    // The thumbnail file's path, or none when no thumbnail could be made or written.
    std::optional<QString> storeThumbnail(const QString& imagePath, const QString& id,
                                          const QString& folder, DocumentFileHandler& handler);
    void saveInBackground(QNData& store);

    bool m_broadcasting = false;
    bool m_saveFailureReported = false;
    std::shared_ptr<QStringList> m_commLog;
};
