/*
 * Counts the records tied by ID to a location, a contact or a set of items, reading the model and
 * changing nothing. For a location or contact, twinStays() decides first: if another record keeps
 * the ID, the counts come back zero. For items, the chosen IDs are tallied and ownersGone() takes
 * out those that a remaining item shares. Documents, events and the like are matched against what
 * is left, snapshot entries against the full tally. An absent list counts as zero.
 */
#include "DeletionCounts.h"

#include "RecordScan.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"

#include <QHash>

#include <algorithm>

using RecordScan::sameText;

namespace {

// Null entries are skipped before matches is called, so the lambdas passed in may use their record
// without a check; the bool result adds 0 or 1.
template <class T, class Match> qsizetype countOf(const RecordList<T>& list, Match matches)
{
    qsizetype count = 0;
    if (list)
        for (const auto& record : std::as_const(*list))
            count += record && matches(*record);
    return count;
}

template <class T>
qsizetype countWith(const RecordList<T>& list, std::optional<QString> T::*field,
                    const std::optional<QString>& id)
{
    return countOf(list, [&](const T& record) { return sameText(record.*field, id); });
}

// Only the keys of owners matter here: a document of an item chosen twice still counts once.
template <class T>
qsizetype countOwned(const RecordList<T>& list, const QHash<QString, int>& owners)
{
    return countOf(
        list, [&](const T& record) { return record.itemID && owners.contains(*record.itemID); });
}

// Each delete of an item takes its first positive entry from every snapshot; an item chosen
// twice, twice.
qsizetype countSnapshotValues(const QNP_Model& model, const QHash<QString, int>& deletes)
{
    qsizetype count = 0;
    if (!model.qnLogArray)
        return 0;
    for (const auto& log : std::as_const(*model.qnLogArray)) {
        if (!log || !log->assetLogs)
            continue;
        // Started anew for each snapshot, so the limit holds per snapshot. With an item chosen
        // twice and its entries worth 0, 5, 7 and 9, the 0 is skipped, 5 and 7 are counted and 9
        // is left.
        QHash<QString, int> taken;
        for (const auto& entry : std::as_const(*log->assetLogs)) {
            if (!entry || !entry->categoryID || entry->value.value_or(0) <= 0)
                continue;
            const int times = deletes.value(*entry->categoryID);
            if (times == 0)
                continue;
            if (int& n = taken[*entry->categoryID]; n < times) {
                ++n;
                ++count;
            }
        }
    }
    return count;
}

// Whether another record of the list, one the delete leaves, holds the record's ID: what names
// the ID then stays.
template <class T> bool twinStays(const RecordList<T>& list, const T& record)
{
    // The address test leaves out the record itself, and equals() its duplicates, which do not
    // count as staying. A record without an ID has no twin.
    return record.ID && countOf(list, [&](const T& other) {
                            return &other != &record && other.ID == record.ID &&
                                   !other.equals(record);
                        }) > 0;
}

// The IDs given, less those that an item the delete leaves holds too: what such an ID owns stays
// with that item.
QHash<QString, int> ownersGone(const QNP_Model& model,
                               const QList<std::shared_ptr<SB_InventoryItem>>& items,
                               const QHash<QString, int>& deletes)
{
    // A list per ID, since different chosen items may share one. The pointers are borrowed from
    // items, which outlives this map.
    QHash<QString, QList<const SB_InventoryItem*>> given;
    for (const auto& item : items)
        if (item && item->ID)
            given[*item->ID].append(item.get());
    QHash<QString, int> owners = deletes;
    if (!model.assetscat)
        return owners;
    for (const auto& item : std::as_const(*model.assetscat)) {
        const auto found = item && item->ID ? given.constFind(*item->ID) : given.cend();
        if (found == given.cend())
            continue;
        // If X is chosen with ID 7 and the model also holds a different Y with ID 7, Y matches no
        // chosen item, so 7 is removed and its documents are not counted.
        const bool goes = std::any_of(found->begin(), found->end(), [&](const auto* one) {
            return one == item.get() || one->equals(*item);
        });
        if (!goes)
            owners.remove(*item->ID);
    }
    return owners;
}

} // namespace

DeletionCounts::Location DeletionCounts::ofLocation(const QNP_Model& model,
                                                    const QNPAssetLocation& location)
{
    if (twinStays(model.locationsArray, location))
        return {};
    const auto& id = location.ID;
    // The values follow the field order of Location; all are qsizetype, so a swap would still
    // compile. Documents, policies and claims are matched by their itemID, which here holds the
    // location's ID.
    return {countWith(model.assetscat, &SB_InventoryItem::locationID, id),
            countWith(model.liabilitycat, &SB_InventoryItem::locationID, id),
            countWith(model.locdocs, &QNP_InventoryDocument::itemID, id),
            countWith(model.insurance, &QNP_Insurance::itemID, id),
            countWith(model.claims, &QNP_Claim::itemID, id)};
}

DeletionCounts::Contact DeletionCounts::ofContact(const QNP_Model& model,
                                                  const QNP_Contact& contact)
{
    if (twinStays(model.contacts, contact))
        return {};
    const auto& id = contact.ID;
    return {countWith(model.assetscat, &SB_InventoryItem::heirID, id) +
                countWith(model.liabilitycat, &SB_InventoryItem::heirID, id),
            countOf(model.loans, [&](const QNP_Loan& loan) {
                return !loan.returned && sameText(loan.loanedToID, id);
            })};
}

DeletionCounts::Inventory DeletionCounts::ofInventory(const QNP_Model& model)
{
    const qsizetype archived =
        countOf(model.assetscat, [](const SB_InventoryItem& item) { return item.archived; });
    // Null entries are part of size() but not of archived, so they count as plain items.
    return {(model.assetscat ? model.assetscat->size() : 0) - archived, archived};
}

DeletionCounts::Items DeletionCounts::ofItems(const QNP_Model& model,
                                              const QList<std::shared_ptr<SB_InventoryItem>>& items)
{
    // Items without an ID take nothing with them.
    QHash<QString, int> deletes;
    for (const auto& item : items)
        if (item && item->ID)
            ++deletes[*item->ID];
    if (deletes.isEmpty())
        return {};
    const QHash<QString, int> owners = ownersGone(model, items, deletes);
    // Snapshots get deletes rather than owners: they need how often each ID was chosen, and an ID
    // shared with a remaining item still counts there.
    return {countOwned(model.documents, owners), countOwned(model.events, owners),
            countOwned(model.journal, owners),   countOwned(model.loans, owners),
            countOwned(model.insurance, owners), countOwned(model.claims, owners),
            countSnapshotValues(model, deletes)};
}
