#include "MergeJob.h"

#include "BackupEntryNames.h"
#include "ImportModel.h"
#include "QNData.h"
#include "files/core/ZipBackups.h"
#include "platform/SafePath.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct Messages {
    Q_DECLARE_TR_FUNCTIONS(QNData)
};

// Appends each record whose ID is not known yet; its ID is known from then on, as a lookup in
// the growing list would find it. A record without an ID is always new.
template <class T>
void chooseNew(const QList<std::shared_ptr<T>>& from, QSet<QString>& known,
               QList<std::shared_ptr<T>>& chosen)
{
    for (const auto& record : from) {
        if (!record || (record->ID && known.contains(*record->ID)))
            continue;
        if (record->ID)
            known.insert(*record->ID);
        chosen.append(record);
    }
}

template <class T> QList<std::shared_ptr<T>> listOf(const RecordList<T>& list)
{
    return list ? *list : QList<std::shared_ptr<T>>();
}

template <class T> QHash<QString, QList<std::shared_ptr<T>>> byOwner(const RecordList<T>& list)
{
    QHash<QString, QList<std::shared_ptr<T>>> owned;
    if (!list)
        return owned;
    for (const auto& record : std::as_const(*list))
        if (record && record->itemID)
            owned[*record->itemID].append(record);
    return owned;
}

bool hasText(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

bool holdsDataFile(const QString& folder)
{
    return QFileInfo(folder + QLatin1Char('/') + QLatin1String(QNData::DataFileName)).isFile();
}

// The inventories of an unpacked backup by file ID, the primary one's empty: a data file at the
// root, and one in each folder named by a plain ID, as a backup of the documents folder holds
// them.
QStringList inventoriesIn(const QString& folder)
{
    QStringList ids;
    if (holdsDataFile(folder))
        ids.append(QString());
    const QStringList folders =
        QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : folders)
        if (SafePath::isPlainName(name) && holdsDataFile(folder + QLatin1Char('/') + name))
            ids.append(name);
    return ids;
}

} // namespace

MergeJob::MergeJob(ArchiveGuard guard, QString archive, QString stagingFolder, QString openFolder,
                   QString openFileID, KnownIDs known, QString appVersion)
    : m_guard(std::move(guard)), m_archive(std::move(archive)), m_staging(std::move(stagingFolder)),
      m_openFolder(std::move(openFolder)), m_openFileID(std::move(openFileID)),
      m_known(std::move(known)), m_appVersion(std::move(appVersion))
{
}

bool MergeJob::choseNothing() const
{
    const Chosen& c = m_chosen;
    return c.tags.isEmpty() && c.collections.isEmpty() && c.rooms.isEmpty() &&
           c.contacts.isEmpty() && c.packing.isEmpty() && c.locations.isEmpty() &&
           c.locdocs.isEmpty() && c.documents.isEmpty() && c.insurance.isEmpty() &&
           c.claims.isEmpty() && c.items.isEmpty();
}

QString MergeJob::run()
{
    if (m_ran)
        return m_error;
    m_ran = true;
    removeStagingFolder();
    const ZipResult unpacked = ZipBackups::shared()->unzipArchiveIntoNewFolder(
        m_archive, m_staging, &BackupEntryNames::describe);
    if (!unpacked.isSuccess()) {
        m_error = unpacked.localizedDescription();
        return m_error;
    }
    QString reason;
    const std::shared_ptr<QNP_Model> source = readSource(&reason);
    if (!source) {
        m_error = Messages::tr("Unable to restore selected file! %1").arg(reason);
        return m_error;
    }
    choose(*source);
    return {};
}

// A backup holds every inventory of the documents folder it was made of. The one merged is the
// open inventory's own when the backup holds it, else the only one it holds, else its primary
// one; none, with the reason, when there is no such inventory or its data file cannot be read.
std::shared_ptr<QNP_Model> MergeJob::readSource(QString* reason)
{
    const QStringList held = inventoriesIn(m_staging);
    const bool holdsOpen = held.contains(m_openFileID);
    if (!holdsOpen && held.size() != 1 && !held.contains(QString())) {
        *reason = held.isEmpty()
                      ? Messages::tr("The backup holds no inventory: there is no \"%1\" in it.")
                            .arg(QLatin1String(QNData::DataFileName))
                      : Messages::tr("The backup holds several inventories, but neither the "
                                     "open one nor the primary one.");
        return nullptr;
    }
    const QString id = holdsOpen ? m_openFileID : held.size() == 1 ? held.first() : QString();
    const QString folder = id.isEmpty() ? m_staging : m_staging + QLatin1Char('/') + id;
    const QString dataFile = QLatin1String(QNData::DataFileName);
    ImportModel reader(m_appVersion);
    QString readError;
    std::shared_ptr<QNP_Model> source =
        reader.openMergeModelData(folder + QLatin1Char('/') + dataFile, {}, &readError);
    m_openLog = reader.log();
    if (!source) {
        *reason = Messages::tr("Its data file \"%1\" cannot be read: %2")
                      .arg(id.isEmpty() ? dataFile : id + QLatin1Char('/') + dataFile, readError);
        return nullptr;
    }
    m_files.emplace(folder, m_openFolder);
    return source;
}

// What an earlier merge left is taken away, a link without what it leads to; the unpacking makes
// the folder anew, readable by the owner only, as it holds a whole inventory for a while.
void MergeJob::removeStagingFolder() const
{
    const QFileInfo staging(m_staging);
    if (!staging.exists() && !staging.isSymLink())
        return;
    const bool removed = staging.isDir() && !staging.isSymLink()
                             ? QDir(m_staging).removeRecursively()
                             : QFile::remove(m_staging);
    if (!removed)
        qWarning("Error: %s could not be removed", qPrintable(m_staging));
}

void MergeJob::choose(const QNP_Model& source)
{
    m_documentsOf = byOwner(source.documents);
    m_locdocsOf = byOwner(source.locdocs);
    m_insuranceOf = byOwner(source.insurance);
    m_claimsOf = byOwner(source.claims);
    chooseNew(listOf(source.tags), m_known.tags, m_chosen.tags);
    chooseNew(listOf(source.collections), m_known.collections, m_chosen.collections);
    chooseNew(listOf(source.rooms), m_known.rooms, m_chosen.rooms);
    chooseNew(listOf(source.contacts), m_known.contacts, m_chosen.contacts);
    chooseNew(listOf(source.packing), m_known.packing, m_chosen.packing);
    QList<std::shared_ptr<QNPAssetLocation>> locations;
    chooseNew(listOf(source.locationsArray), m_known.locations, locations);
    for (const auto& location : std::as_const(locations)) {
        m_chosen.locations.append(location);
        if (location->ID)
            chooseOwned(*location->ID, m_locdocsOf, m_chosen.locdocs);
    }
    QList<std::shared_ptr<SB_InventoryItem>> items;
    chooseNew(listOf(source.assetscat), m_known.items, items);
    for (const auto& item : std::as_const(items)) {
        m_chosen.items.append(item);
        if (item->ID)
            chooseOwned(*item->ID, m_documentsOf, m_chosen.documents);
    }
}

// A new owner's documents, policies and claims whose IDs are new. Documents are compared with
// the item documents only, which is where the store looks them up, so only an item document's
// ID counts as known once it is chosen.
void MergeJob::chooseOwned(const QString& ownerID, const DocumentsByOwner& documents,
                           QList<std::shared_ptr<QNP_InventoryDocument>>& chosen)
{
    const bool itemDocuments = &chosen == &m_chosen.documents;
    for (const auto& document : documents.value(ownerID)) {
        if (document->ID && m_known.documents.contains(*document->ID))
            continue;
        if (itemDocuments && document->ID)
            m_known.documents.insert(*document->ID);
        placeFiles(*document);
        chosen.append(document);
    }
    chooseNew(m_insuranceOf.value(ownerID), m_known.insurance, m_chosen.insurance);
    chooseNew(m_claimsOf.value(ownerID), m_known.claims, m_chosen.claims);
}

// The files are named after the document's ID in the open folder, whatever names the backup's
// data file gives them, so that no name from the archive can reach another file; a document
// whose ID cannot serve as a name, or gives one of the application's own ("sbFiles" with a
// ".json" file), is taken without files. Both are moved from the staging folder, the thumbnail
// first, never over a file that is there; the unpacking synced them, so they are on the disk
// before the data file that names them is saved. A document without a thumbnail (a picture too
// large for one when it was attached) still comes with its file.
void MergeJob::placeFiles(QNP_InventoryDocument& document)
{
    if (!hasText(document.path))
        return;
    const QString id = document.ID.value_or(QString());
    const QString name = QStringLiteral("%1.%2").arg(id, QFileInfo(*document.path).suffix());
    const QString thumbnail = QStringLiteral("%1_t.jpg").arg(id);
    if (!SafePath::isPlainName(id) || OwnFiles::isOwnName(name)) {
        document.path.reset();
        document.thumbnail.reset();
        return;
    }
    QStringList files;
    if (hasText(document.thumbnail)) {
        document.thumbnail = m_openFolder + QLatin1Char('/') + thumbnail;
        files.append(thumbnail);
    }
    document.path = m_openFolder + QLatin1Char('/') + name;
    files.append(name);
    for (const QString& file : std::as_const(files)) {
        const QString target = m_openFolder + QLatin1Char('/') + file;
        if (m_files->move(file))
            m_placed.append(target);
    }
}
