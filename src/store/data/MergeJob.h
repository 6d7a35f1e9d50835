#pragma once

#include "AttachedFiles.h"
#include "files/core/ArchiveGuard.h"
#include "platform/OwnFiles.h"
#include "store/mapping/RecordTypes.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QNPAssetLocation;
class QNP_Claim;
class QNP_Collections;
class QNP_Contact;
class QNP_Insurance;
class QNP_InventoryDocument;
class QNP_Model;
class QNP_PackingList;
class QNP_Rooms;
class QNP_Tags;
class SB_InventoryItem;

// One merge of a backup archive into the open inventory, made by QNData::beginMerge() on the
// GUI thread and completed by QNData::finishMerge() there. run() unpacks the archive into the
// staging folder, reads the data file of the inventory it holds (the open one's own where it
// holds several) and chooses the records whose IDs the open inventory lacks, against the IDs
// copied at the begin, and moves their files out of the staging folder;
// it touches no live record, so it may run on a worker. It holds the right to run (ArchiveGuard)
// until it is finished.
class MergeJob {
public:
    static constexpr const char* StagingFolderName = OwnFiles::MergeStagingFolderName;

    // Null when the records were chosen, else the reason; once only.
    QString run();
    // Whether the records chosen are none: the backup holds nothing the inventory lacks.
    bool choseNothing() const;

    // The IDs of the open inventory per kind; item documents only under documents, as the
    // store looks documents up among them.
    struct KnownIDs {
        QSet<QString> tags, collections, rooms, contacts, packing, locations, documents, insurance,
            claims, items;
    };
    // The new records of each list, in the order they are appended.
    struct Chosen {
        QList<std::shared_ptr<QNP_Tags>> tags;
        QList<std::shared_ptr<QNP_Collections>> collections;
        QList<std::shared_ptr<QNP_Rooms>> rooms;
        QList<std::shared_ptr<QNP_Contact>> contacts;
        QList<std::shared_ptr<QNP_PackingList>> packing;
        QList<std::shared_ptr<QNPAssetLocation>> locations;
        QList<std::shared_ptr<QNP_InventoryDocument>> locdocs;
        QList<std::shared_ptr<QNP_InventoryDocument>> documents;
        QList<std::shared_ptr<QNP_Insurance>> insurance;
        QList<std::shared_ptr<QNP_Claim>> claims;
        QList<std::shared_ptr<SB_InventoryItem>> items;
    };

private:
    friend class QNData;
    // openFileID: the open inventory's file ID, empty for the primary one.
    MergeJob(ArchiveGuard guard, QString archive, QString stagingFolder, QString openFolder,
             QString openFileID, KnownIDs known, QString appVersion);

    void removeStagingFolder() const;
    std::shared_ptr<QNP_Model> readSource(QString* reason);
    using DocumentsByOwner = QHash<QString, QList<std::shared_ptr<QNP_InventoryDocument>>>;
    void choose(const QNP_Model& source);
    void chooseOwned(const QString& ownerID, const DocumentsByOwner& documents,
                     QList<std::shared_ptr<QNP_InventoryDocument>>& chosen);
    void placeFiles(QNP_InventoryDocument& document);

    ArchiveGuard m_guard;
    QString m_archive;
    QString m_staging;
    QString m_openFolder;
    QString m_openFileID;
    KnownIDs m_known;
    QString m_appVersion;
    Chosen m_chosen;
    // From the unpacked inventory's folder in the staging folder to the open folder.
    std::optional<AttachedFiles::FolderMove> m_files;
    QStringList m_placed; // files this merge put there, removed again when its save fails
    QStringList m_openLog;
    QString m_error;
    bool m_ran = false;
    // The backup's documents, policies and claims by their owner's ID, in the backup's order.
    DocumentsByOwner m_documentsOf, m_locdocsOf;
    QHash<QString, QList<std::shared_ptr<QNP_Insurance>>> m_insuranceOf;
    QHash<QString, QList<std::shared_ptr<QNP_Claim>>> m_claimsOf;
};
