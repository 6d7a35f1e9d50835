/*
 * Turns an inventory item into the form the companion's packet carries. keyTable() binds the
 * packet fields to their names, and initWith() copies an item field by field into a new record,
 * which SYNC_Model gathers into its list. The two have to stay in step: a field in the table that
 * is not copied keeps its default value, and a copied field missing from the table has no name
 * bound to it.
 */
#include "SYNC_InventoryItem.h"

#include "SB_InventoryItem.h"
#include "SYNC_InventoryDocument.h"
#include "store/mapping/RecordOfImpl.h"

template class RecordOf<SYNC_InventoryItem>;

const KeyTable<SYNC_InventoryItem>& SYNC_InventoryItem::keyTable()
{
    using R = SYNC_InventoryItem;
    // Fields shared with SB_InventoryItem have the same pair of names there, such as warrantyTerm
    // with war_term, so a rename has to be made in both tables. documents has no counterpart: the
    // item's documentList holds IDs, this list holds whole records.
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("Name", "name", &R::Name),
        field("desc", "desc", &R::desc),
        field("tags", "tags", &R::tags),
        field("purchaseTS", "purchase_ts", &R::purchaseTS),
        field("purchasedFrom", "purchased_from", &R::purchasedFrom),
        field("purchasePrice", "purchase_price", &R::purchasePrice),
        field("isDepreciable", "is_depreciable", &R::isDepreciable),
        field("depreciationRate", "depr_rate", &R::depreciationRate),
        field("locationID", "location_id", &R::locationID),
        field("roomID", "room_id", &R::roomID),
        field("collectionID", "collection_id", &R::collectionID),
        field("zillowID", "zillow_id", &R::zillowID),
        field("propertyAddress", "property_addr", &R::propertyAddress),
        field("zillowURL", "zillow_url", &R::zillowURL),
        field("notes", "notes", &R::notes),
        field("warrantyIssuer", "war_issuer", &R::warrantyIssuer),
        field("warrantyContract", "war_contract", &R::warrantyContract),
        field("warrantyTerm", "war_term", &R::warrantyTerm),
        field("quantity", "quantity", &R::quantity),
        field("yearBuilt", "year_built", &R::yearBuilt),
        field("make", "make", &R::make),
        field("model", "model", &R::model),
        field("condition", "condition", &R::condition),
        field("serialNumber", "serial_number", &R::serialNumber),
        field("documents", "documents", &R::documents),
        field("zoomLevel", "zoom_level", &R::zoomLevel),
        field("managerInfo", "manager_info", &R::managerInfo),
        field("floorArea", "floor_area", &R::floorArea),
        field("lotArea", "lot_area", &R::lotArea),
        field("PrimaryDocumentID", "primary_doc_id", &R::PrimaryDocumentID),
        field("trackValues", "track_values", &R::trackValues),
        field("heirID", "heir_id", &R::heirID),
        field("customA", "custom_a", &R::customA),
        field("customB", "custom_b", &R::customB),
        field("customC", "custom_c", &R::customC),
        field("customD", "custom_d", &R::customD),
    });
    return table;
}

// Copies values one to one, absent ones staying absent; only the tags and the documents are
// treated differently.
std::shared_ptr<SYNC_InventoryItem> SYNC_InventoryItem::initWith(const SB_InventoryItem& item)
{
    auto record = std::make_shared<SYNC_InventoryItem>();
    record->ID = item.ID;
    record->Name = item.Name;
    record->desc = item.desc;
    // An IdList is a handle, so plain assignment would leave packet and item sharing one list.
    // Going through makeIdList gives the packet its own, and the empty QStringList keeps a missing
    // list from being dereferenced.
    record->tags = makeIdList(item.tags ? *item.tags : QStringList());
    record->purchaseTS = item.purchaseTS;
    record->purchasedFrom = item.purchasedFrom;
    record->purchasePrice = item.purchasePrice;
    // Depreciation is passed on as the item has it, unlike in SB_InventoryItemEx::initWith, which
    // clears it.
    record->isDepreciable = item.isDepreciable;
    record->depreciationRate = item.depreciationRate;
    record->locationID = item.locationID;
    record->roomID = item.roomID;
    record->collectionID = item.collectionID;
    record->zillowID = item.zillowID;
    record->propertyAddress = item.propertyAddress;
    record->zillowURL = item.zillowURL;
    record->notes = item.notes;
    record->warrantyIssuer = item.warrantyIssuer;
    record->warrantyContract = item.warrantyContract;
    record->warrantyTerm = item.warrantyTerm;
    record->quantity = item.quantity;
    record->yearBuilt = item.yearBuilt;
    record->make = item.make;
    record->model = item.model;
    record->condition = item.condition;
    record->serialNumber = item.serialNumber;
    // Set explicitly because a fresh record's handle holds no list at all, which is not the same
    // as an empty one. The item's documentList is not consulted.
    record->documents = makeRecordList<SYNC_InventoryDocument>();
    record->zoomLevel = item.zoomLevel;
    record->managerInfo = item.managerInfo;
    record->floorArea = item.floorArea;
    record->lotArea = item.lotArea;
    // Copied although the document list is empty, so it can name a document that this record does
    // not list.
    record->PrimaryDocumentID = item.PrimaryDocumentID;
    record->trackValues = item.trackValues;
    record->heirID = item.heirID;
    record->customA = item.customA;
    record->customB = item.customB;
    record->customC = item.customC;
    record->customD = item.customD;
    return record;
}
