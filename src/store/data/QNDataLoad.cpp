#include "QNData.h"

#include "FileModelStore.h"
#include "ImportModel.h"
#include "ReadingNote.h"
#include "RecordScan.h"
#include "SBFileInfo.h"
#include "SBFilesModel.h"
#include "StagedRemovals.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/OwnFiles.h"
#include "platform/UserDefaults.h"
#include "store/mapping/KeyTable.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryDocument.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

struct Messages {
    Q_DECLARE_TR_FUNCTIONS(QNData)
};

const QString kFirstRunKey = QStringLiteral("trialfirstrun");

void logLine(QStringList& log, const QString& error)
{
    log.append(QStringLiteral("Error: %1\n").arg(error));
    qWarning("%s", qPrintable(error));
}

// An inventory whose data file does not exist yet. The very first load of the account gets
// every list; later ones the lists a new inventory starts with and the version.
std::shared_ptr<QNP_Model> newInventory(bool firstLaunch, const QString& version)
{
    auto model = std::make_shared<QNP_Model>();
    if (firstLaunch) {
        model->allocateEmptyArrays();
        return model;
    }
    model->version = version;
    model->assetscat = makeRecordList<SB_InventoryItem>();
    model->liabilitycat = makeRecordList<SB_InventoryItem>();
    model->qnLogArray = makeRecordList<QNP_QNLog>();
    model->tags = makeRecordList<QNP_Tags>();
    model->rooms = makeRecordList<QNP_Rooms>();
    model->locationsArray = makeRecordList<QNPAssetLocation>();
    model->documentsArray = makeRecordList<QNP_CategoryDocument>();
    return model;
}

// Whether the item keeps the file's value of the field under the key, one no field could read:
// the value stays as it came rather than be filled in.
bool keepsValueOf(const SB_InventoryItem& item, const char* key)
{
    return item.keptValues() && SB_InventoryItem::keyTable().keepsValueOf(item, QLatin1String(key));
}

void fillItemDates(QNP_Model& model)
{
    const QDateTime now = Clock::now();
    for (const auto& item : std::as_const(*model.assetscat)) {
        if (!item->createTS && !keepsValueOf(*item, "create_ts"))
            item->createTS = item->purchaseTS ? *item->purchaseTS : now;
        if (!item->updateTS && !keepsValueOf(*item, "update_ts"))
            item->updateTS = now;
    }
}

// Attached files lie beside the data file; a moved or restored inventory keeps its links. Path
// and thumbnail are rebased each on its own, so that a document without a thumbnail does not
// keep a path into the old place. A name of the application's own files or of an inventory's
// folder is no attachment: the document keeps no path there, so that no delete, edit or export
// reaches that file through it.
void rebaseDocuments(const RecordList<QNP_InventoryDocument>& documents, const QString& folder,
                     const QStringList& inventoryIDs)
{
    const auto rebase = [&](std::optional<QString>& path) {
        if (!path || path->isEmpty())
            return;
        // The file name as QFileInfo gives it, without making one for each of many documents.
        const QStringView name = QStringView(*path).sliced(path->lastIndexOf(u'/') + 1);
        if (OwnFiles::isOwnName(name) || inventoryIDs.contains(name)) {
            path.reset();
            return;
        }
        QString rebased;
        rebased.reserve(folder.size() + 1 + name.size());
        path = rebased.append(folder).append(u'/').append(name);
    };
    for (const auto& document : std::as_const(*documents)) {
        rebase(document->thumbnail);
        rebase(document->path);
    }
}

// The file IDs of the inventory list, which name the other inventories' folders.
QStringList inventoryIDs(const std::shared_ptr<SBFilesModel>& list)
{
    QStringList ids;
    if (list)
        for (const auto& entry : std::as_const(list->FileList))
            if (entry)
                ids.append(entry->ID);
    return ids;
}

// The name the user reads of the listed inventory with the ID; null when it is not listed.
QString listedName(const SBFilesModel& list, const QString& id)
{
    for (const auto& entry : list.FileList)
        if (entry && entry->ID == id)
            return entry->displayName();
    return {};
}

// Items without tags or documents are written back with empty lists, not null.
void giveItemsLists(QNP_Model& model)
{
    for (const auto& item : std::as_const(*model.assetscat)) {
        if (!item->tags && !keepsValueOf(*item, "tags"))
            item->tags = makeIdList();
        if (!item->documentList && !keepsValueOf(*item, "document_list"))
            item->documentList = makeIdList();
    }
    for (const auto& item : std::as_const(*model.liabilitycat))
        if (!item->tags && !keepsValueOf(*item, "tags"))
            item->tags = makeIdList();
}

// The whole number at or below a stored one; out of range it counts as absent, as the charts
// read it.
qint64 wholeFloor(const std::optional<double>& number)
{
    return RecordScan::wholeNumber(number ? std::optional(std::floor(*number)) : std::nullopt);
}

// A snapshot's place in time: months counted from year 0, so that month 13 or 0 falls where
// the first day of that month would.
qint64 monthIndex(const QNP_QNLog& log)
{
    return wholeFloor(log.year) * 12 + wholeFloor(log.month) - 1;
}

} // namespace

QString QNData::getApplicationData()
{
    return install(readApplicationData(prepareLoad()));
}

QNData::LoadRequest QNData::prepareLoad()
{
    LoadRequest request;
    request.documentsFolder = AppPaths::documentsFolder();
    request.appVersion = QCoreApplication::applicationVersion();
    request.firstLaunch =
        !(UserDefaults::contains(kFirstRunKey) && !UserDefaults::boolForKey(kFirstRunKey));
    UserDefaults::setValue(kFirstRunKey, false);
    request.fileList = FileModelStore::shared()->filesModel()->copy();
    request.finishInterruptedRestore = !std::exchange(m_interruptedRestoreChecked, true);
    return request;
}

QNData::LoadResult QNData::readApplicationData(const LoadRequest& request)
{
    LoadResult result;
    const QString primary =
        request.documentsFolder + QLatin1Char('/') + QLatin1String(DataFileName);
    result.openLog << QStringLiteral("Open start\n\n")
                   << QStringLiteral("archivePath: %1\n").arg(primary);
    if (request.finishInterruptedRestore)
        result.interruptedRestore =
            finishInterruptedRestore(request.documentsFolder, &result.openLog);

    // The list decides which inventory is open, whether or not the primary data file exists.
    FileModelStore::ReadResult list = FileModelStore::readModel(request.documentsFolder);
    for (const QString& note : std::as_const(list.notes))
        result.openLog.append(note + QLatin1Char('\n'));
    if (!list.error.isNull())
        logLine(result.openLog, list.error);
    if (!list.repaired.isNull()) {
        logLine(result.openLog, list.repaired);
        result.notices.append(list.repaired);
    }
    result.fileList = list.model ? list.model : request.fileList->copy();
    result.fileListRead = list.fingerprint;

    QString note;
    QString fileID = FileModelStore::openFileID(*result.fileList, &note);
    if (!note.isEmpty())
        logLine(result.openLog, note);
    QString file = ImportModel::inventoryFilePath(primary, fileID);
    // A listed inventory is opened only from its own data file: without it, the primary one
    // opens, and the user is told.
    if (!fileID.isEmpty() && !ImportModel::dataFileExists(file)) {
        const QString missing =
            Messages::tr("The inventory \"%1\" cannot be opened: its data "
                         "file \"%2\" is missing. The primary inventory "
                         "is open instead.")
                .arg(listedName(*result.fileList, fileID), QDir::toNativeSeparators(file));
        logLine(result.openLog, missing);
        result.notices.append(missing);
        fileID.clear();
        file = primary;
    }
    // The title names the inventory read.
    if (fileID.isEmpty() && !listedName(*result.fileList, QStringLiteral("1")).isNull())
        result.fileList->LastFile = QStringLiteral("1");
    result.folder = QFileInfo(file).absolutePath();

    if (!ImportModel::dataFileExists(file)) {
        result.model = newInventory(request.firstLaunch, request.appVersion);
        result.dataFileRead = FileFingerprint::absent();
        return result;
    }

    ImportModel reader(request.appVersion);
    auto model = reader.openInventoryModelData(primary, fileID, &result.error);
    result.openLog.append(reader.log());
    result.dataFileRead = reader.fingerprint();
    if (!model) {
        result.error = Messages::tr("The inventory was not opened. %1").arg(result.error);
        result.model = std::make_shared<QNP_Model>();
        result.unreadableFile = file;
        return result;
    }
    // Files of deletes that a run left staged go back where this data file names them.
    StagedRemovals::settleFolder(result.folder, *model, &result.openLog);
    fillItemDates(*model);
    const QStringList inventories = inventoryIDs(list.model ? list.model : request.fileList);
    rebaseDocuments(model->documents, result.folder, inventories);
    rebaseDocuments(model->locdocs, result.folder, inventories);
    giveItemsLists(*model);
    result.readingNote = ReadingNote::of(*model, reader.read()).text();
    result.model = std::move(model);
    return result;
}

QString QNData::install(LoadResult result)
{
    assertGuiThread();
    std::shared_ptr<QNP_Model> previous = m_appData;
    // The reports shown so far were made from the inventory that goes now.
    AppPaths::removeReportFiles();
    m_basePath = result.folder;
    {
        QMutexLocker lock(&m_logMutex);
        m_openLog = result.openLog;
    }
    if (result.fileList)
        FileModelStore::shared()->setFilesModel(result.fileList, result.fileListRead);
    m_loadNotices = result.notices;
    m_readingNote = result.readingNote;
    setAppData(std::move(result.model));
    m_unreadableFile = result.unreadableFile;
    m_dataFilePath = dataFilePath();
    m_dataFileFingerprint = result.dataFileRead;
    m_conflict.reset();
    m_lastSaveFailed = false;
    m_staged->forget();
    if (!result.interruptedRestore.text.isEmpty())
        m_interruptedRestore = std::move(result.interruptedRestore);
    // Also after a new or failed load, so that no list shows the previous inventory's values.
    updateMakeAndPurchaseFromSets();
    sortQNArray(m_appData->qnLogArray);
    releaseOffTheGuiThread(std::move(previous));
    // The reminders of an inventory that could not be read stay as they were.
    if (!result.error.isNull())
        return result.error;
    rebuildReminders();
    NotificationCenter::defaultCenter()->postQueued(NotificationNames::dataReFetched);
    return {};
}

// Freeing tens of thousands of records takes tens of milliseconds. Records are plain values
// shared through std::shared_ptr alone, so the worker frees only what nobody holds any more;
// whatever a screen still holds stays.
void QNData::releaseOffTheGuiThread(std::shared_ptr<QNP_Model> model)
{
    if (model)
        QThreadPool::globalInstance()->start(
            [model = std::move(model)]() mutable { model.reset(); });
}

void QNData::inventoryListChanged()
{
    assertGuiThread();
    if (m_appData)
        rebuildReminders();
}

// The reminders of the inventory now open follow its events: those of events that are gone are
// withdrawn. The other inventories' reminders stay scheduled.
void QNData::rebuildReminders()
{
    const auto events =
        m_appData->events ? *m_appData->events : QList<std::shared_ptr<QNP_Event>>();
    // Only the items that events name are looked up: a large inventory has far fewer events
    // than items. The first item of an ID gives the name.
    QHash<QString, std::optional<QString>> itemNames;
    for (const auto& event : events)
        if (event)
            itemNames.insert(event->itemID.value_or(QString()), std::nullopt);
    if (m_appData->assetscat && !itemNames.isEmpty())
        for (const auto& item : std::as_const(*m_appData->assetscat))
            if (item->ID)
                if (const auto name = itemNames.find(*item->ID); name != itemNames.end() && !*name)
                    *name = ShownName::of(item->Name);
    const auto [inventory, inventories] = reminderGroups();
    QNP_Event::rebuildSystemNotifications(
        events, [&](const QString& itemID) { return itemNames.value(itemID).value_or(QString()); },
        inventory, inventories);
}

// The open inventory's ID ("1" for the primary one) and the IDs of every inventory in the list:
// the reminders of an inventory no longer listed go. An empty list (one that could not be read)
// names none, so that no other inventory's reminders go with it.
std::pair<QString, QStringList> QNData::reminderGroups()
{
    const QString primary = QStringLiteral("1");
    const auto list = FileModelStore::shared()->filesModel();
    const QString open = FileModelStore::openFileID(*list, nullptr);
    QStringList inventories;
    for (const auto& entry : std::as_const(list->FileList))
        if (entry)
            inventories.append(entry->ID);
    if (!inventories.isEmpty() && !inventories.contains(primary))
        inventories.append(primary);
    return {open.isEmpty() ? primary : open, inventories};
}

void QNData::updateMakeAndPurchaseFromSets()
{
    purchaseFromList.clear();
    makeList.clear();
    if (!m_appData || !m_appData->assetscat)
        return;
    // The texts are looked at where they are: a copy of each would cost two atomic counts.
    const auto present = [](const std::optional<QString>& text) {
        return text && !text->isEmpty();
    };
    for (const auto& item : std::as_const(*m_appData->assetscat)) {
        if (present(item->purchasedFrom))
            purchaseFromList.insert(*item->purchasedFrom);
        if (present(item->make))
            makeList.insert(*item->make);
    }
}

void QNData::sortQNArray(const RecordList<QNP_QNLog>& list)
{
    auto oldestFirst = makeRecordList<QNP_QNLog>();
    if (list)
        *oldestFirst = *list;
    std::stable_sort(oldestFirst->begin(), oldestFirst->end(),
                     [](const auto& a, const auto& b) { return monthIndex(*a) < monthIndex(*b); });
    chartQnLogArray = oldestFirst;
    if (!list || !m_appData)
        return;
    auto newestFirst = makeRecordList<QNP_QNLog>();
    *newestFirst = *list;
    std::stable_sort(newestFirst->begin(), newestFirst->end(),
                     [](const auto& a, const auto& b) { return monthIndex(*a) > monthIndex(*b); });
    m_appData->qnLogArray = newestFirst;
}
