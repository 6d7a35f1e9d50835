/*
 * Answers questions about the open inventory: which record has an ID or a name, whether a name is
 * taken, and which documents, loans or items belong to a record. Most lookups by ID go through
 * recordWithID and the indexes in m_indexes, while lookups by name and by other fields scan a list
 * of m_appData. Nothing here changes a list of the inventory. The records handed out are the
 * inventory's own shared ones, though, so a change made through a result shows wherever that
 * record is held.
 */
#include "QNData.h"

#include "RecordIndexes.h"
#include "RecordScan.h"
#include "platform/Clock.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"

using RecordScan::firstWith;
using RecordScan::sameText;

namespace {

// The list of the root record, or none when no inventory is open.
template <class T>
RecordList<T> listOf(const std::shared_ptr<QNP_Model>& model, RecordList<T> QNP_Model::*list)
{
    // Hands out the list itself, not a copy of its records. The result is also null when the open
    // inventory has no such list, so the loops below test it once before they start.
    return model ? (*model).*list : nullptr;
}

// Lets a lookup be chained to a field without a null check between. A missing record and a record
// without the field both give nullopt, so the caller cannot tell them apart.
template <class T>
std::optional<QString> fieldOf(const std::shared_ptr<T>& record, std::optional<QString> T::*field)
{
    return record ? (*record).*field : std::nullopt;
}

// One tag in common is enough: an item tagged a and b matches the selection c, b at its second
// entry. An empty selection matches no item.
bool carriesAnyTag(const SB_InventoryItem& item, const QStringList& tagIDs)
{
    if (!item.tags)
        return false;
    for (const QString& tagID : tagIDs)
        if (item.tags->contains(tagID))
            return true;
    return false;
}

// The scan goes on past an item that has the ID but none of the tags, so where several items share
// an ID, one tagged item among them is enough.
bool anyItemTagged(const RecordList<SB_InventoryItem>& items, const std::optional<QString>& itemID,
                   const QStringList& tagIDs)
{
    if (!items)
        return false;
    for (const auto& item : std::as_const(*items))
        if (item && sameText(item->ID, itemID) && carriesAnyTag(*item, tagIDs))
            return true;
    return false;
}

} // namespace

// The record type alone picks the index. The inventory is passed anew on each call, as a null
// pointer when none is open. Since the body stands in this source file, other files cannot
// instantiate it and use the typed getters instead.
template <class T> std::shared_ptr<T> QNData::recordWithID(const Text& id) const
{
    return m_indexes->of<T>().find(m_appData.get(), id);
}

std::shared_ptr<SB_InventoryItem> QNData::getInventoryFromID(const Text& itemID) const
{
    return recordWithID<SB_InventoryItem>(itemID);
}

// Answers from the same index that getInventoryFromID searches, so it tells whether an ID given to
// that lookup can stand for more than one item.
bool QNData::inventoryIDsAreUnique() const
{
    return m_indexes->of<SB_InventoryItem>().idsAreUnique(m_appData.get());
}

quint64 QNData::inventoryGeneration() const
{
    return m_indexes->of<SB_InventoryItem>().generation(m_appData.get());
}

// Gives the name as stored, without the ShownName::of step that borrowerName applies. An unknown
// ID and an item without a name both give nullopt.
QNData::Text QNData::getInventoryItemNameFromID(const Text& itemID) const
{
    return fieldOf(getInventoryFromID(itemID), &SB_InventoryItem::Name);
}

QNData::Text QNData::getAssetCategoryIdFromCategoryName(const Text& name) const
{
    return fieldOf(
        firstWith(listOf(m_appData, &QNP_Model::assetscat), &SB_InventoryItem::Name, name),
        &SB_InventoryItem::ID);
}

std::shared_ptr<QNPAssetLocation> QNData::getLocationFromID(const Text& locationID) const
{
    return recordWithID<QNPAssetLocation>(locationID);
}

std::shared_ptr<QNPAssetLocation> QNData::getLocationFromName(const Text& name) const
{
    return firstWith(listOf(m_appData, &QNP_Model::locationsArray), &QNPAssetLocation::name, name);
}

std::shared_ptr<QNP_Rooms> QNData::getRoomFromID(const Text& roomID) const
{
    return recordWithID<QNP_Rooms>(roomID);
}

std::shared_ptr<QNP_Rooms> QNData::getRoomFromName(const Text& name) const
{
    return firstWith(listOf(m_appData, &QNP_Model::rooms), &QNP_Rooms::name, name);
}

std::shared_ptr<QNP_Collections> QNData::getCollectionFromID(const Text& collectionID) const
{
    return recordWithID<QNP_Collections>(collectionID);
}

std::shared_ptr<QNP_Collections> QNData::getCollectionFromName(const Text& name) const
{
    return firstWith(listOf(m_appData, &QNP_Model::collections), &QNP_Collections::name, name);
}

std::shared_ptr<QNP_Contact> QNData::getHeirFromID(const Text& contactID) const
{
    return recordWithID<QNP_Contact>(contactID);
}

// Heirs and contacts are the same QNP_Contact records, so both getters give the same answer for an
// ID.
std::shared_ptr<QNP_Contact> QNData::getContactFromID(const Text& contactID) const
{
    return getHeirFromID(contactID);
}

std::shared_ptr<QNP_Contact> QNData::getHeirFromName(const Text& name) const
{
    return firstWith(listOf(m_appData, &QNP_Model::contacts), &QNP_Contact::name, name);
}

std::shared_ptr<QNP_Tags> QNData::getTagFromID(const Text& tagID) const
{
    return recordWithID<QNP_Tags>(tagID);
}

std::shared_ptr<QNP_Tags> QNData::getTagFromName(const Text& name) const
{
    return firstWith(listOf(m_appData, &QNP_Model::tags), &QNP_Tags::name, name);
}

std::shared_ptr<QNP_InventoryDocument> QNData::getDocumentfromID(const Text& documentID) const
{
    return recordWithID<QNP_InventoryDocument>(documentID);
}

std::shared_ptr<QNP_Insurance> QNData::getInsuranceFromID(const Text& policyID) const
{
    return recordWithID<QNP_Insurance>(policyID);
}

// Searches by the policy number in the record, not by the record's ID, which getInsuranceFromID
// takes.
std::shared_ptr<QNP_Insurance> QNData::findInsurance(const Text& policyNo) const
{
    return firstWith(listOf(m_appData, &QNP_Model::insurance), &QNP_Insurance::policyNo, policyNo);
}

std::shared_ptr<QNP_Claim> QNData::getClaimFromID(const Text& claimID) const
{
    return recordWithID<QNP_Claim>(claimID);
}

std::shared_ptr<QNP_PackingList> QNData::getPackingListInfo(const Text& packingListID) const
{
    return recordWithID<QNP_PackingList>(packingListID);
}

QNData::Text QNData::getLiabilityCategoryIdFromCategoryName(const Text& name) const
{
    return fieldOf(
        firstWith(listOf(m_appData, &QNP_Model::liabilitycat), &SB_InventoryItem::Name, name),
        &SB_InventoryItem::ID);
}

// Liability and asset entries share the type SB_InventoryItem, and recordWithID tells lists apart
// by type alone. The liability list is therefore scanned here directly.
QNData::Text QNData::getLiabilityCategoryNameFromCategoryId(const Text& itemID) const
{
    return fieldOf(
        firstWith(listOf(m_appData, &QNP_Model::liabilitycat), &SB_InventoryItem::ID, itemID),
        &SB_InventoryItem::Name);
}

// Gives null, not an empty list, when nothing is found, so callers must test the pointer before
// they loop. The list is a new one: adding to it or removing from it leaves the inventory's
// documents as they are.
RecordList<QNP_InventoryDocument> QNData::getInventoryItemDocuments(const Text& itemID) const
{
    const auto documents = listOf(m_appData, &QNP_Model::documents);
    // A missing ID ends here, so documents that belong to no item are not gathered for it.
    if (!documents || !itemID)
        return nullptr;
    auto found = makeRecordList<QNP_InventoryDocument>();
    for (const auto& document : std::as_const(*documents))
        if (document && sameText(document->itemID, itemID))
            found->append(document);
    return found->isEmpty() ? nullptr : found;
}

std::shared_ptr<QNP_InventoryDocument>
QNData::getAnyOrMainDocumentForItemID(const Text& itemID, const Text& mainDocID) const
{
    // The main document is taken on its own ID alone. The item's ID counts only in the fallback,
    // when no document has the main ID.
    if (auto main = getDocumentfromID(mainDocID))
        return main;
    return firstWith(listOf(m_appData, &QNP_Model::documents), &QNP_InventoryDocument::itemID,
                     itemID);
}

// Follows the order of the packing list and skips IDs that have no item. An ID listed twice gives
// its item twice: with 4, 9, 4 and no item 9, the result is item 4 two times. An unknown packing
// list gives an empty result.
QList<std::shared_ptr<SB_InventoryItem>> QNData::itemsInPackingList(const Text& packingListID) const
{
    QList<std::shared_ptr<SB_InventoryItem>> items;
    const auto packingList = getPackingListInfo(packingListID);
    if (!packingList || !packingList->itemList)
        return items;
    for (const QString& itemID : std::as_const(*packingList->itemList))
        if (auto item = getInventoryFromID(itemID))
            items.append(std::move(item));
    return items;
}

// Built on getTagFromName, so the check and the lookup cannot disagree on what counts as the same
// name. The checks for locations, rooms, contacts and collections rest on their lookups in the
// same way.
bool QNData::haveTagWithName(const Text& name) const
{
    return getTagFromName(name) != nullptr;
}

bool QNData::haveLocationWithName(const Text& name) const
{
    return getLocationFromName(name) != nullptr;
}

bool QNData::haveRoomWithName(const Text& name) const
{
    return getRoomFromName(name) != nullptr;
}

bool QNData::haveContactWithName(const Text& name) const
{
    return getHeirFromName(name) != nullptr;
}

bool QNData::haveCollectionWithName(const Text& name) const
{
    return getCollectionFromName(name) != nullptr;
}

bool QNData::havePackingListWithName(const Text& name) const
{
    return firstWith(listOf(m_appData, &QNP_Model::packing), &QNP_PackingList::name, name) !=
           nullptr;
}

bool QNData::haveAssetCategoryWithName(const Text& name) const
{
    return firstWith(listOf(m_appData, &QNP_Model::assetscat), &SB_InventoryItem::Name, name) !=
           nullptr;
}

// Looks at liabilities alone: a name used by an asset does not count as taken here, nor the other
// way round in haveAssetCategoryWithName.
bool QNData::haveLiabilityCategoryWithName(const Text& name) const
{
    return firstWith(listOf(m_appData, &QNP_Model::liabilitycat), &SB_InventoryItem::Name, name) !=
           nullptr;
}

// Name and item must match in the same entry, so two items may each have a journal entry of the
// same name.
bool QNData::haveJournalWithName(const Text& name, const Text& inventoryID) const
{
    const auto journal = listOf(m_appData, &QNP_Model::journal);
    if (!journal)
        return false;
    for (const auto& entry : std::as_const(*journal))
        if (entry && sameText(entry->name, name) && sameText(entry->itemID, inventoryID))
            return true;
    return false;
}

// Does not look at whether the loan was returned, so a past loan of the item to this contact
// counts too. openLoanOf is the one that skips returned loans.
bool QNData::haveLoanWithUser(const Text& contactID, const Text& inventoryID) const
{
    const auto loans = listOf(m_appData, &QNP_Model::loans);
    if (!loans)
        return false;
    for (const auto& loan : std::as_const(*loans))
        if (loan && sameText(loan->loanedToID, contactID) && sameText(loan->itemID, inventoryID))
            return true;
    return false;
}

// The liabilities are scanned only when no asset with the ID carries a selected tag.
bool QNData::isCategoryTagged(const Text& itemID, const QStringList& selectedTagIDs) const
{
    return anyItemTagged(listOf(m_appData, &QNP_Model::assetscat), itemID, selectedTagIDs) ||
           anyItemTagged(listOf(m_appData, &QNP_Model::liabilitycat), itemID, selectedTagIDs);
}

// When an item has several loans not yet returned, the first in list order is given.
std::shared_ptr<QNP_Loan> QNData::openLoanOf(const Text& itemID) const
{
    const auto loans = listOf(m_appData, &QNP_Model::loans);
    if (!loans)
        return nullptr;
    for (const auto& loan : std::as_const(*loans))
        if (loan && !loan->returned && sameText(loan->itemID, itemID))
            return loan;
    return nullptr;
}

// The linked contact comes before the name kept in the loan, so a renamed contact shows its new
// name. The loan's own name serves only when no contact has the ID.
QNData::Text QNData::borrowerName(const QNP_Loan& loan) const
{
    if (const auto contact = getHeirFromID(loan.loanedToID))
        return ShownName::of(contact->name);
    return loan.name;
}

// Null means there is no loan list at all; a list without matching loans gives an empty one,
// unlike getInventoryItemDocuments.
RecordList<QNP_Loan> QNData::getAllLoanedItems(bool overdueOnly) const
{
    const auto loans = listOf(m_appData, &QNP_Model::loans);
    if (!loans)
        return nullptr;
    // Read once, so that all loans are measured against the same moment.
    const QDateTime now = Clock::now();
    auto open = makeRecordList<QNP_Loan>();
    for (const auto& loan : std::as_const(*loans)) {
        if (!loan || loan->returned)
            continue;
        // A loan is due from the very moment of its return date: one set for 10:00 is due at
        // 10:00, one set for 10:01 is not yet. The validity test is needed because Qt orders an
        // invalid date before valid ones, which would make it count as due.
        const bool due = loan->returnDateSet && loan->returnDate && loan->returnDate->isValid() &&
                         *loan->returnDate <= now;
        if (overdueOnly && !due)
            continue;
        open->append(loan);
    }
    return open;
}
