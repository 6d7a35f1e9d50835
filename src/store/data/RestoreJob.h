#pragma once

#include "QNData.h"
#include "files/core/ArchiveGuard.h"

#include <QString>
#include <QStringList>

#include <memory>

// One restore of a backup archive over the documents folder, made by QNData::beginRestore() on
// the GUI thread and completed by QNData::finishRestore() there. It holds the right to run
// (ArchiveGuard) until it is finished or dropped.
class RestoreJob {
public:
    // Unpacks the archive (all or nothing), lists the inventories it leaves in the documents
    // folder and reads the restored inventory. Null on success, else the reason. Touches no live
    // record, so it may run on a worker; once only.
    QString run();
    // The inventories the backup holds, by the names the user reads; empty until it unpacked.
    QStringList backupInventoryNames() const { return m_backupNames; }
    // The same as a sentence for the confirmation; empty until it unpacked.
    QString backupInventoriesText() const;
    // The files of the archive that are no part of a backup and were not unpacked, by their
    // names in it, sorted; empty until it unpacked.
    QStringList leftOutFiles() const { return m_leftOut; }
    // What the user is told after a restore: the inventories, then the files left out.
    QString restoredText() const;

    // The pieces BackupPreview shares: the sentence naming the inventories (empty for none),
    // the reading of an archive's inventory list (null on success, else the reason), and the
    // refusal of an archive that holds neither a data file nor a list.
    static QString inventoriesText(const QStringList& names);
    static QString readInventoryList(const QByteArray& bytes, std::shared_ptr<SBFilesModel>* list);
    static QString notABackup();

private:
    friend class QNData;
    RestoreJob(ArchiveGuard guard, QString archive, QString documentsFolder,
               QNData::LoadRequest request);

    // Null when the unpacked backup may replace the inventories' files, else the reason; the
    // inventory list it holds goes to *list.
    static QString verifyBackup(const QString& unpackedFolder, std::shared_ptr<SBFilesModel>* list);
    static QString listUnreadable(const QString& reason);
    void writeInventoryList(const std::shared_ptr<SBFilesModel>& before);

    ArchiveGuard m_guard;
    QString m_archive;
    QString m_documentsFolder;
    QNData::LoadRequest m_request;
    QNData::LoadResult m_load;
    std::shared_ptr<SBFilesModel> m_backupList; // none when the archive held none
    QStringList m_backupNames;
    QStringList m_leftOut;
    QString m_error;
    QString m_listError; // the restored inventory list could not be written
    bool m_ran = false;
    bool m_unpacked = false;
};
