#pragma once

#include "FileFingerprint.h"
#include "store/mapping/KeptReader.h"

#include <QStringList>

#include <memory>

class BACKSYNC_InventoryItem;
class QFile;
class QNP_Model;

// Reads data files and companion messages into records. Made fresh for each read; it touches
// nothing shared, so it can run off the GUI thread. The lines it collects belong in the open log.
class ImportModel {
public:
    explicit ImportModel(QString appVersion);

    static bool dataFileExists(const QString& path);
    // The data file of an inventory: the primary path itself for an empty file ID, otherwise
    // the file of the same name in the folder named by the ID beside it.
    static QString inventoryFilePath(const QString& primaryPath, const QString& fileID);

    // The root record of the inventory's data file, with its version filled in (when unset)
    // and every record list present; none with the reason when the file cannot be read,
    // parsed or mapped.
    std::shared_ptr<QNP_Model> openInventoryModelData(const QString& primaryPath,
                                                      const QString& fileID, QString* error);
    // The same reading for a data file that will be merged into the open inventory.
    std::shared_ptr<QNP_Model> openMergeModelData(const QString& path, const QString& fileID,
                                                  QString* error);
    // One item of a companion message, or none with the reason.
    static std::shared_ptr<BACKSYNC_InventoryItem> openBackSyncFromData(const QByteArray& bytes,
                                                                        QString* error);

    // Lines for the open log, each ending with "\n".
    const QStringList& log() const { return m_log; }
    // The data file as the last open read it; unknown when it could not be opened.
    const FileFingerprint& fingerprint() const { return m_fingerprint; }
    // What the last open found of records that keep what they could not read (see KeptValues)
    // and of lists whose records may share IDs; valid while its root record lives.
    const KeptReader& read() const { return m_read; }

private:
    void takeKeptValues(QFile& file);
    void logError(const QString& description);

    QString m_appVersion;
    QStringList m_log;
    FileFingerprint m_fingerprint;
    KeptReader m_read;
};
