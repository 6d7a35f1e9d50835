/*
 * Decides whether a data file holds anything worth keeping, by comparing it with the sample
 * archive's data file and then by looking for content. of() unpacks the archive once and keeps the
 * hash and file names; needsKeeping() first compares hashes and parses the bytes only when they
 * differ or the sample is not known. The results of of() live in a static map, so the references
 * it hands out stay valid.
 */
#include "SampleInventory.h"

#include "QNData.h"
#include "files/core/ZipBackups.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryDocument.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/QNP_Trip.h"
#include "store/records/SB_InventoryItem.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <map>

namespace {

template <class List> void addIDs(const List& list, QSet<QString>& ids, bool* withoutID)
{
    if (!list)
        return;
    // The flag is set here but not cleared, so one call after another can add to it; the caller
    // starts it at false.
    for (const auto& record : std::as_const(*list)) {
        if (record && record->ID)
            ids.insert(*record->ID);
        else
            *withoutID = true;
    }
}

// The IDs of every record that has one; *withoutID tells of a record that has none.
QSet<QString> recordIDs(const QNP_Model& m, bool* withoutID)
{
    QSet<QString> ids;
    addIDs(m.assetscat, ids, withoutID);
    addIDs(m.liabilitycat, ids, withoutID);
    addIDs(m.tags, ids, withoutID);
    addIDs(m.rooms, ids, withoutID);
    addIDs(m.locationsArray, ids, withoutID);
    addIDs(m.documentsArray, ids, withoutID);
    addIDs(m.journal, ids, withoutID);
    addIDs(m.events, ids, withoutID);
    addIDs(m.documents, ids, withoutID);
    addIDs(m.locdocs, ids, withoutID);
    addIDs(m.collections, ids, withoutID);
    addIDs(m.contacts, ids, withoutID);
    addIDs(m.insurance, ids, withoutID);
    addIDs(m.claims, ids, withoutID);
    addIDs(m.loans, ids, withoutID);
    addIDs(m.trips, ids, withoutID);
    addIDs(m.packing, ids, withoutID);
    return ids;
}

qsizetype snapshotCount(const QNP_Model& m)
{
    // Snapshots are counted apart because recordIDs() does not visit them.
    return m.qnLogArray ? m.qnLogArray->size() : 0;
}

// The file's bytes; empty when it is missing or cannot be opened.
QByteArray readBytes(const QString& dataFile)
{
    QFile file(dataFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray hashOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

std::shared_ptr<QNP_Model> readModel(const QByteArray& bytes, bool* unreadable)
{
    *unreadable = false;
    // Null stands for two cases: blank bytes leave *unreadable false, while bytes that fail to
    // parse set it.
    if (bytes.trimmed().isEmpty())
        return nullptr;
    QString error;
    auto model = QNP_Model::fromData(bytes, &error);
    *unreadable = !model;
    return model;
}

} // namespace

const SampleInventory& SampleInventory::of(const QString& archive)
{
    // A map: its elements stay where they are as others are added.
    static std::map<QString, SampleInventory> read;
    // The first request for an archive creates an unread element here. As m_read is set only after
    // success, a failed attempt is repeated at the next call.
    SampleInventory& sample = read[archive];
    if (sample.m_read)
        return sample;
    sample = {};
    // The folder is deleted with its content when this function returns, so whatever is needed
    // later has to be copied into the sample before that.
    QTemporaryDir folder;
    // A null string from the unzip call means success; any other result leaves the sample unread.
    if (!folder.isValid() ||
        !ZipBackups::shared()->unzipWithFolderURL(folder.path(), archive).isNull())
        return sample;
    const QByteArray bytes = readBytes(folder.filePath(QLatin1String(QNData::DataFileName)));
    bool unreadable = false;
    const auto model = readModel(bytes, &unreadable);
    if (!model)
        return sample;
    sample.m_dataFileHash = hashOf(bytes);
    // Takes the files at the top level, hidden ones included, sorted by name. Subfolders are not
    // entered.
    sample.m_fileNames = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    sample.m_fileNames.removeAll(QLatin1String(QNData::DataFileName));
    sample.m_read = true;
    return sample;
}

bool SampleInventory::fileNeedsKeeping(const QString& dataFile) const
{
    return needsKeeping(readBytes(dataFile));
}

bool SampleInventory::needsKeeping(const QByteArray& bytes) const
{
    // Equal hashes settle the question without parsing. A single differing byte, even white space,
    // leads on to the checks of the content below.
    if (m_read && hashOf(bytes) == m_dataFileHash)
        return false;
    bool unreadable = false;
    const auto model = readModel(bytes, &unreadable);
    // This has to come before the test for a null model, as the model is null here too. Content
    // that cannot be parsed cannot be shown to be empty, so it is kept.
    if (unreadable)
        return true;
    if (!model)
        return false;
    // The set of IDs alone would miss records without one, so a file holding a single such record
    // still counts as having content.
    bool withoutID = false;
    const bool withID = !recordIDs(*model, &withoutID).isEmpty();
    return withID || withoutID || snapshotCount(*model) > 0;
}
