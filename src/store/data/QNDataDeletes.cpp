#include "QNData.h"

#include "InventoryHold.h"
#include "ModelCheckpoint.h"
#include "RecordIndexes.h"
#include "RecordScan.h"
#include "SnapshotIndex.h"
#include "StagedRemovals.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryDocument.h"
#include "store/records/QNP_CategoryLog.h"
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
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/QNP_Trip.h"
#include "store/records/SB_InventoryItem.h"

#include <QSet>
#include <algorithm>

using RecordScan::sameText;

namespace {

template <class T> using Member = RecordList<T> QNP_Model::*;

// Removes every record of the root record's list that equals the given one (records without an
// ID, such as snapshot entries, can have several equal copies). The list's index follows.
template <class T>
void removeEqual(RecordIndexes& indexes, QNP_Model& model, Member<T> list,
                 const std::shared_ptr<T>& record)
{
    if (record)
        indexes.removeEqual(model, list, *record);
}

// Whether a record of the list that the delete leaves, one not equal to the record, holds the
// record's ID: what names that ID is then the remaining record's too, and stays. Only a list
// whose IDs are not all different is looked through.
template <class T>
bool twinStays(RecordIndexes& indexes, const QNP_Model& model, Member<T> list, const T& record)
{
    const RecordList<T>& records = model.*list;
    if (!record.ID || !records || indexes.idsKnownUnique(model, list))
        return false;
    for (const auto& other : std::as_const(*records))
        if (other && other->ID == record.ID && other.get() != &record && !other->equals(record))
            return true;
    return false;
}

// Removes the records whose itemID names the owner.
template <class T>
void removeOwnedBy(RecordIndexes& indexes, QNP_Model& model, Member<T> list,
                   const std::optional<QString>& ownerID)
{
    indexes.removeIf(model, list, [&](const std::shared_ptr<T>& r) {
        return r && sameText(r->itemID, ownerID);
    });
}

// Removes the events that match and withdraws their reminders: an event that leaves the
// inventory must not remind the user any more.
template <class Match> void removeEvents(const RecordList<QNP_Event>& events, Match matches)
{
    if (!events)
        return;
    events->removeIf([&](const std::shared_ptr<QNP_Event>& event) {
        if (!event || !matches(*event))
            return false;
        event->withdrawSystemNotification();
        return true;
    });
}

void removeFromTagLists(const RecordList<SB_InventoryItem>& items, const QString& tagID)
{
    if (!items)
        return;
    for (const auto& item : std::as_const(*items))
        if (item && item->tags)
            item->tags->removeAll(tagID);
}

// Makes the items' reference absent wherever it names the record.
void clearReference(const RecordList<SB_InventoryItem>& items,
                    std::optional<QString> SB_InventoryItem::*field,
                    const std::optional<QString>& recordID)
{
    if (!items)
        return;
    for (const auto& item : std::as_const(*items))
        if (item && sameText((*item).*field, recordID))
            ((*item).*field).reset();
}

// Items covered by one of the policies lose the cover.
void clearCover(const RecordList<SB_InventoryItem>& items, const QSet<QString>& policyIDs)
{
    if (!items || policyIDs.isEmpty())
        return;
    for (const auto& item : std::as_const(*items))
        if (item && item->propertyInsurance && policyIDs.contains(*item->propertyInsurance))
            item->propertyInsurance.reset();
}

bool hasPositiveValue(const QNP_CategoryLog& entry)
{
    return entry.value.value_or(0) > 0;
}

// The position of the item's first entry of positive value, by a scan; -1 when none.
qsizetype scannedEntryOf(const QList<std::shared_ptr<QNP_CategoryLog>>& entries,
                         const std::optional<QString>& itemID)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const auto& entry = entries.at(i);
        if (entry && sameText(entry->categoryID, itemID) && hasPositiveValue(*entry))
            return i;
    }
    return -1;
}

// The same from the list's keys: only the item's own entries are read.
qsizetype indexedEntryOf(const SnapshotIndex::Entries& entries, qint32 key)
{
    if (key < 0)
        return -1;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.keyAt(i) == key && hasPositiveValue(*entries.at(i)))
            return i;
    return -1;
}

// Where the snapshot's first entry of positive value for the item is; -1 when none. A list the
// snapshot index holds as it is now is read by its keys; another is scanned. One that was never
// indexed and has no such entry is indexed then: it stays as it is, and a later delete of an
// item it lacks, as of one just made, reads none of its entries. One indexed before and changed
// since is left to the screens that show values: indexing it again after every change would
// cost more than the scans it spares.
qsizetype entryToRemove(const QNP_Model& model, const QNP_QNLog& log,
                        const std::optional<QString>& itemID)
{
    SnapshotIndex& index = SnapshotIndex::shared();
    const auto held = index.held(log, &QNP_QNLog::assetLogs);
    if (held && held->isCurrent())
        return itemID ? indexedEntryOf(*held, index.keyOf(*itemID)) : -1;
    const qsizetype at = scannedEntryOf(*log.assetLogs, itemID);
    if (at < 0 && !held)
        index.entries(model, log, &QNP_QNLog::assetLogs);
    return at;
}

// The item's first entry of positive value in each snapshot leaves it and is taken off its
// totals. Entries of 0 or less stay, and so do the totals for them.
void removeSnapshotEntries(const QNP_Model& model, const std::optional<QString>& itemID)
{
    if (!model.qnLogArray)
        return;
    for (const auto& log : std::as_const(*model.qnLogArray)) {
        if (!log || !log->assetLogs)
            continue;
        const qsizetype at = entryToRemove(model, *log, itemID);
        if (at < 0)
            continue;
        const double value = *log->assetLogs->at(at)->value;
        log->assets = log->assets.value_or(0) - value;
        log->qn = log->qn.value_or(0) - value;
        // Only this entry: an identical twin would leave the totals short by its value.
        log->assetLogs->removeAt(at);
    }
}

// The items of one delete, by ID: where each ID stands in the list given (an item given twice
// counts twice, as two deletes of it one after the other would).
class DeletedItems {
public:
    explicit DeletedItems(const QList<std::shared_ptr<SB_InventoryItem>>& items) : m_items(items)
    {
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items.at(i)->ID)
                m_positions[*items.at(i)->ID].append(i);
            else
                m_withoutID.append(items.at(i));
        }
    }

    bool contains(const std::optional<QString>& id) const
    {
        return id && m_positions.contains(*id);
    }
    // The positions of the given items with the ID; none when there is none.
    const QList<qsizetype>* positionsOf(const QString& id) const
    {
        const auto found = m_positions.constFind(id);
        return found == m_positions.cend() ? nullptr : &*found;
    }
    // Whether the record is one of the given items, or equal to one: the delete of an item
    // takes every record equal to it.
    bool isOneOf(const SB_InventoryItem& record) const
    {
        const QList<qsizetype>* positions = record.ID ? positionsOf(*record.ID) : nullptr;
        if (!positions)
            return false;
        for (const qsizetype at : *positions)
            if (m_items.at(at).get() == &record)
                return true;
        for (const qsizetype at : *positions)
            if (m_items.at(at)->equals(record))
                return true;
        return false;
    }
    // Items without an ID take nothing with them; each leaves by value alone.
    const QList<std::shared_ptr<SB_InventoryItem>>& withoutID() const { return m_withoutID; }

private:
    const QList<std::shared_ptr<SB_InventoryItem>>& m_items;
    QHash<QString, QList<qsizetype>> m_positions;
    QList<std::shared_ptr<SB_InventoryItem>> m_withoutID;
};

// The IDs of the items given that an item the delete leaves holds too.
QSet<QString> idsOfTwinsLeft(RecordIndexes& indexes, const QNP_Model& model,
                             const DeletedItems& deleted)
{
    QSet<QString> ids;
    if (indexes.idsKnownUnique(model, &QNP_Model::assetscat))
        return ids;
    for (const auto& item : std::as_const(*model.assetscat))
        if (item && deleted.contains(item->ID) && !deleted.isOneOf(*item))
            ids.insert(*item->ID);
    return ids;
}

// A document that shares its ID with one that stays shares its files, and its item's main photo.
bool documentTwinStays(RecordIndexes& indexes, const QNP_Model& model,
                       const QNP_InventoryDocument& document)
{
    return twinStays(indexes, model, &QNP_Model::documents, document) ||
           twinStays(indexes, model, &QNP_Model::locdocs, document);
}

// The same as removeSnapshotEntries() for each item in the order given, in one pass over each
// snapshot's entries. The values come off the totals in the order of the items, so that the
// totals come out exactly as from one delete after the other.
void removeSnapshotEntries(const QNP_Model& model, const DeletedItems& deleted)
{
    if (!model.qnLogArray)
        return;
    for (const auto& log : std::as_const(*model.qnLogArray)) {
        if (!log || !log->assetLogs)
            continue;
        const QList<std::shared_ptr<QNP_CategoryLog>>& entries = *log->assetLogs;
        QHash<QString, qsizetype> taken;              // of each item's positions
        QList<std::pair<qsizetype, double>> values;   // the item's position, the entry's value
        QList<std::shared_ptr<QNP_CategoryLog>> left; // made at the first entry that goes
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const auto& entry = entries.at(i);
            const QList<qsizetype>* positions =
                entry && entry->categoryID && hasPositiveValue(*entry)
                    ? deleted.positionsOf(*entry->categoryID)
                    : nullptr;
            qsizetype* n = positions ? &taken[*entry->categoryID] : nullptr;
            if (!n || *n >= positions->size()) {
                if (!values.isEmpty())
                    left.append(entry);
                continue;
            }
            if (values.isEmpty()) {
                left.reserve(entries.size() - 1);
                left.append(entries.first(i));
            }
            values.append({positions->at((*n)++), *entry->value});
        }
        if (values.isEmpty())
            continue;
        *log->assetLogs = std::move(left);
        std::sort(values.begin(), values.end());
        for (const auto& [position, value] : std::as_const(values)) {
            log->assets = log->assets.value_or(0) - value;
            log->qn = log->qn.value_or(0) - value;
        }
    }
}

// The first other document of the item becomes its main photo; with none it stays as it is.
void chooseNewMainPhoto(const RecordList<QNP_InventoryDocument>& documents, SB_InventoryItem& item,
                        const QNP_InventoryDocument& deleted)
{
    if (!documents)
        return;
    for (const auto& document : std::as_const(*documents)) {
        if (!document || document.get() == &deleted || !sameText(document->itemID, item.ID) ||
            sameText(document->ID, deleted.ID))
            continue;
        item.PrimaryDocumentID = document->ID;
        return;
    }
}

template <class T> void empty(const RecordList<T>& list)
{
    if (list)
        list->clear();
}

} // namespace

void QNData::stageDocumentFiles(const QNP_InventoryDocument& document)
{
    const QString folder = inventoryFolder();
    m_staged->stage(document.path, folder);
    m_staged->stage(document.thumbnail, folder);
}

void QNData::deleteRoom(std::shared_ptr<QNP_Rooms> room)
{
    if (m_appData)
        removeEqual(*m_indexes, *m_appData, &QNP_Model::rooms, room);
}

void QNData::deleteRooms(QList<std::shared_ptr<QNP_Rooms>> rooms)
{
    for (const auto& room : rooms)
        deleteRoom(room);
}

void QNData::deleteCollection(std::shared_ptr<QNP_Collections> collection)
{
    if (m_appData)
        removeEqual(*m_indexes, *m_appData, &QNP_Model::collections, collection);
}

void QNData::deleteCollections(QList<std::shared_ptr<QNP_Collections>> collections)
{
    for (const auto& collection : collections)
        deleteCollection(collection);
}

// The loans keep the borrower's name, so that what was lent to whom is still read.
void QNData::deleteContact(std::shared_ptr<QNP_Contact> contact)
{
    if (!m_appData || !contact)
        return;
    if (twinStays(*m_indexes, *m_appData, &QNP_Model::contacts, *contact))
        return removeEqual(*m_indexes, *m_appData, &QNP_Model::contacts, contact);
    clearReference(m_appData->assetscat, &SB_InventoryItem::heirID, contact->ID);
    clearReference(m_appData->liabilitycat, &SB_InventoryItem::heirID, contact->ID);
    if (m_appData->loans)
        for (const auto& loan : std::as_const(*m_appData->loans)) {
            if (!loan || !sameText(loan->loanedToID, contact->ID))
                continue;
            if (loan->name.value_or(QString()).trimmed().isEmpty())
                loan->name = contact->name;
            loan->loanedToID.reset();
        }
    removeEqual(*m_indexes, *m_appData, &QNP_Model::contacts, contact);
}

void QNData::deleteEvent(std::shared_ptr<QNP_Event> event)
{
    if (m_appData && event)
        removeEvents(m_appData->events, [&](const QNP_Event& e) { return e.equals(*event); });
}

void QNData::deleteJournal(std::shared_ptr<QNP_Journal> journal)
{
    if (m_appData)
        removeEqual(*m_indexes, *m_appData, &QNP_Model::journal, journal);
}

void QNData::deleteInsurance(std::shared_ptr<QNP_Insurance> policy)
{
    if (m_appData)
        removeEqual(*m_indexes, *m_appData, &QNP_Model::insurance, policy);
}

void QNData::deleteClaim(std::shared_ptr<QNP_Claim> claim)
{
    if (m_appData)
        removeEqual(*m_indexes, *m_appData, &QNP_Model::claims, claim);
}

void QNData::deleteLoan(std::shared_ptr<QNP_Loan> loan)
{
    if (m_appData)
        removeEqual(*m_indexes, *m_appData, &QNP_Model::loans, loan);
}

void QNData::deleteTagRecord(std::shared_ptr<QNP_Tags> tag)
{
    if (!m_appData || !tag)
        return;
    if (tag->ID && !twinStays(*m_indexes, *m_appData, &QNP_Model::tags, *tag)) {
        removeFromTagLists(m_appData->assetscat, *tag->ID);
        removeFromTagLists(m_appData->liabilitycat, *tag->ID);
    }
    removeEqual(*m_indexes, *m_appData, &QNP_Model::tags, tag);
}

void QNData::deleteTagRecords(QList<std::shared_ptr<QNP_Tags>> tags)
{
    for (const auto& tag : tags)
        deleteTagRecord(tag);
}

void QNData::deletePackingRecord(std::shared_ptr<QNP_PackingList> packingList)
{
    if (!m_appData || !packingList)
        return;
    if (packingList->ID && m_appData->trips &&
        !twinStays(*m_indexes, *m_appData, &QNP_Model::packing, *packingList))
        for (const auto& trip : std::as_const(*m_appData->trips))
            if (trip && trip->packingList)
                trip->packingList->removeAll(*packingList->ID);
    removeEqual(*m_indexes, *m_appData, &QNP_Model::packing, packingList);
}

void QNData::deleteLocationRecord(std::shared_ptr<QNPAssetLocation> location)
{
    if (!m_appData || !location)
        return;
    if (twinStays(*m_indexes, *m_appData, &QNP_Model::locationsArray, *location))
        return removeEqual(*m_indexes, *m_appData, &QNP_Model::locationsArray, location);
    clearReference(m_appData->assetscat, &SB_InventoryItem::locationID, location->ID);
    clearReference(m_appData->liabilitycat, &SB_InventoryItem::locationID, location->ID);
    // The location owns its policies and claims as it owns its documents: left behind, they
    // would name a location that no screen shows, and could be neither opened nor deleted.
    QSet<QString> policies;
    if (m_appData->insurance)
        for (const auto& policy : std::as_const(*m_appData->insurance))
            if (policy && policy->ID && sameText(policy->itemID, location->ID))
                policies.insert(*policy->ID);
    clearCover(m_appData->assetscat, policies);
    clearCover(m_appData->liabilitycat, policies);
    removeOwnedBy(*m_indexes, *m_appData, &QNP_Model::insurance, location->ID);
    removeOwnedBy(*m_indexes, *m_appData, &QNP_Model::claims, location->ID);
    QList<std::shared_ptr<QNP_InventoryDocument>> documents;
    if (m_appData->locdocs)
        for (const auto& document : std::as_const(*m_appData->locdocs))
            if (document && sameText(document->itemID, location->ID))
                documents.append(document);
    deleteInventoryDocuments(documents);
    removeEqual(*m_indexes, *m_appData, &QNP_Model::locationsArray, location);
}

void QNData::deleteInventoryItem(std::shared_ptr<SB_InventoryItem> item)
{
    if (!m_appData || !item)
        return;
    const std::optional<QString>& itemID = item->ID;
    // The item's own value in each snapshot goes; what the item's ID owns stays with a twin.
    removeSnapshotEntries(*m_appData, itemID);
    if (twinStays(*m_indexes, *m_appData, &QNP_Model::assetscat, *item))
        return removeEqual(*m_indexes, *m_appData, &QNP_Model::assetscat, item);
    removeEvents(m_appData->events,
                 [&](const QNP_Event& event) { return sameText(event.itemID, itemID); });
    removeOwnedBy(*m_indexes, *m_appData, &QNP_Model::journal, itemID);
    removeOwnedBy(*m_indexes, *m_appData, &QNP_Model::loans, itemID);
    removeOwnedBy(*m_indexes, *m_appData, &QNP_Model::insurance, itemID);
    removeOwnedBy(*m_indexes, *m_appData, &QNP_Model::claims, itemID);
    removeOwnedDocuments(
        [&](const std::optional<QString>& owner) { return sameText(owner, itemID); });
    removeEqual(*m_indexes, *m_appData, &QNP_Model::assetscat, item);
}

void QNData::deleteInventoryItems(QList<std::shared_ptr<SB_InventoryItem>> items)
{
    if (!m_appData)
        return;
    items.removeAll(nullptr);
    if (items.size() < 2) {
        for (const auto& item : std::as_const(items))
            deleteInventoryItem(item);
        return;
    }
    const DeletedItems deleted(items);
    const QSet<QString> twinsStay = idsOfTwinsLeft(*m_indexes, *m_appData, deleted);
    const auto owned = [&](const std::optional<QString>& owner) {
        return deleted.contains(owner) && !twinsStay.contains(*owner);
    };
    const auto ownedRecord = [&](const auto& record) { return record && owned(record->itemID); };
    removeSnapshotEntries(*m_appData, deleted);
    removeEvents(m_appData->events, [&](const QNP_Event& event) { return owned(event.itemID); });
    m_indexes->removeIf(*m_appData, &QNP_Model::journal, ownedRecord);
    m_indexes->removeIf(*m_appData, &QNP_Model::loans, ownedRecord);
    m_indexes->removeIf(*m_appData, &QNP_Model::insurance, ownedRecord);
    m_indexes->removeIf(*m_appData, &QNP_Model::claims, ownedRecord);
    removeOwnedDocuments(owned);
    m_indexes->removeIf(*m_appData, &QNP_Model::assetscat,
                        [&](const std::shared_ptr<SB_InventoryItem>& item) {
                            return item && deleted.isOneOf(*item);
                        });
    for (const auto& item : deleted.withoutID())
        removeEqual(*m_indexes, *m_appData, &QNP_Model::assetscat, item);
}

template <class Owned> void QNData::removeOwnedDocuments(const Owned& owned)
{
    // The documents are read once; their removal then compares only pointers.
    QSet<const QNP_InventoryDocument*> documents;
    if (m_appData->documents)
        for (const auto& document : std::as_const(*m_appData->documents))
            if (document && owned(document->itemID)) {
                stageDocumentFiles(*document);
                documents.insert(document.get());
            }
    if (!documents.isEmpty())
        m_indexes->removeIf(*m_appData, &QNP_Model::documents, [&](const auto& document) {
            return documents.contains(document.get());
        });
}

std::function<void()> QNData::checkpoint()
{
    if (!m_appData)
        return [] {};
    return takingBackTo(keptModel(m_appData));
}

std::shared_ptr<const ModelCheckpoint> QNData::keptModel(std::shared_ptr<QNP_Model> model) const
{
    // The hourly pass changes the events on its own thread.
    const QMutexLocker lock(&m_eventsLock);
    return std::make_shared<const ModelCheckpoint>(std::move(model));
}

// The charts' snapshot order and the staged files are the GUI thread's; they are taken with the
// records they go with, which nothing changed meanwhile.
std::function<void()> QNData::takingBackTo(std::shared_ptr<const ModelCheckpoint> kept)
{
    const RecordList<QNP_QNLog> chart = chartQnLogArray;
    const QList<std::shared_ptr<QNP_QNLog>> chartOrder =
        chart ? *chart : QList<std::shared_ptr<QNP_QNLog>>();
    const quint64 staged = m_staged->mark();
    return [this, kept, chart, chartOrder, staged] {
        if (m_appData != kept->model())
            return;
        {
            const QMutexLocker lock(&m_eventsLock);
            kept->restore();
        }
        chartQnLogArray = chart;
        if (chart)
            *chart = chartOrder;
        m_staged->putBackSince(staged);
        rebuildReminders();
    };
}

void QNData::deleteInventoryDocument(std::shared_ptr<QNP_InventoryDocument> document,
                                     bool wasPrimary, bool checkForPrimary)
{
    if (!m_appData || !document)
        return;
    // A document that shares its ID with one that stays shares its files and its place.
    if (documentTwinStays(*m_indexes, *m_appData, *document))
        return removeEqual(*m_indexes, *m_appData, &QNP_Model::documents, document);
    stageDocumentFiles(*document);
    if (wasPrimary || checkForPrimary) {
        const auto item = getInventoryFromID(document->itemID);
        if (item && (wasPrimary || sameText(item->PrimaryDocumentID, document->ID)))
            chooseNewMainPhoto(m_appData->documents, *item, *document);
    }
    removeEqual(*m_indexes, *m_appData, &QNP_Model::documents, document);
}

void QNData::deleteInventoryDocuments(QList<std::shared_ptr<QNP_InventoryDocument>> documents)
{
    if (!m_appData)
        return;
    for (const auto& document : std::as_const(documents)) {
        if (!document)
            continue;
        if (!documentTwinStays(*m_indexes, *m_appData, *document)) {
            stageDocumentFiles(*document);
            const auto item = getInventoryFromID(document->itemID);
            if (item && sameText(item->PrimaryDocumentID, document->ID))
                chooseNewMainPhoto(m_appData->documents, *item, *document);
        }
        removeEqual(*m_indexes, *m_appData, &QNP_Model::documents, document);
        removeEqual(*m_indexes, *m_appData, &QNP_Model::locdocs, document);
    }
}

void QNData::deleteLocationDocument(std::shared_ptr<QNP_InventoryDocument> document)
{
    if (!m_appData || !document)
        return;
    if (!documentTwinStays(*m_indexes, *m_appData, *document))
        stageDocumentFiles(*document);
    removeEqual(*m_indexes, *m_appData, &QNP_Model::locdocs, document);
}

void QNData::removeFilesOfDocument(std::shared_ptr<QNP_InventoryDocument> document)
{
    if (!document)
        return;
    stageDocumentFiles(*document);
    document->path.reset();
    document->thumbnail.reset();
}

void QNData::deleteLocationDocuments(QList<std::shared_ptr<QNP_InventoryDocument>> documents)
{
    for (const auto& document : documents)
        deleteLocationDocument(document);
}

QString QNData::deleteAllRecords()
{
    if (InventoryHold::isHeld())
        return InventoryHold::busyText();
    announceInventoryChange();
    if (QNP_Model* model = m_appData.get()) {
        for (const auto& documents : {model->documents, model->locdocs})
            if (documents)
                for (const auto& document : std::as_const(*documents))
                    if (document)
                        stageDocumentFiles(*document);
        removeEvents(model->events, [](const QNP_Event&) { return true; });
        empty(model->qnLogArray);
        empty(model->assetscat);
        empty(model->liabilitycat);
        empty(model->tags);
        empty(model->rooms);
        empty(model->loans);
        empty(model->collections);
        empty(model->locationsArray);
        empty(model->contacts);
        empty(model->events);
        empty(model->journal);
        empty(model->documentsArray);
        empty(model->packing);
        empty(model->locdocs);
        empty(model->insurance);
        empty(model->claims);
        empty(model->documents);
        empty(model->trips);
        for (auto* label : {&model->customA, &model->customB, &model->customC, &model->customD,
                            &model->customE, &model->customF, &model->customG})
            *label = QStringLiteral("");
    }
    empty(chartQnLogArray);
    return {};
}
