/*
 * Binds every field of an inventory item to its pair of names, and merges an item received from
 * the companion device into an existing one. SB_InventoryItemEx extends the table built here, so a
 * field added to it becomes part of the report rows' table as well.
 */
#include "SB_InventoryItem.h"

#include "BACKSYNC_InventoryItem.h"
#include "store/mapping/RecordOfImpl.h"

template class RecordOf<SB_InventoryItem>;

const KeyTable<SB_InventoryItem>& SB_InventoryItem::keyTable()
{
    using R = SB_InventoryItem;
    // The second name cannot be derived from the first: warrantyIssuer pairs with war_issuer,
    // depreciationRate with depr_rate, propertyInsurance with propins. A new member needs both
    // spelled out here, or it stays unbound.
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("Name", "name", &R::Name),
        field("desc", "desc", &R::desc),
        field("tags", "tags", &R::tags),
        field("sortOrder", "sort_order", &R::sortOrder),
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
        field("documentList", "document_list", &R::documentList),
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
        field("customE", "custom_e", &R::customE),
        field("customF", "custom_f", &R::customF),
        field("customG", "custom_g", &R::customG),
        field("createTS", "create_ts", &R::createTS),
        field("syncked", "syncked", &R::syncked),
        field("archived", "archived", &R::archived),
        field("InvoiceDocumentID", "invoice_doc_id", &R::InvoiceDocumentID),
        field("weight", "weight", &R::weight),
        field("replacementCost", "replacement_cost", &R::replacementCost),
        field("updateTS", "update_ts", &R::updateTS),
        field("flagged", "flagged", &R::flagged),
        field("propertyInsurance", "propins", &R::propertyInsurance),
    });
    return table;
}

// Works in place and touches only the fields assigned below; tags, notes, warranty data and
// documents keep their values. The IDs of the two records are not compared, so the caller must
// already have picked the matching item. updateTS and syncked are left alone too, so a caller that
// wants them changed sets them itself.
void SB_InventoryItem::updateFromIOS(const BACKSYNC_InventoryItem& received)
{
    // Every item has a name; a record that arrives without one keeps the item's.
    if (received.Name && !received.Name->isEmpty())
        Name = received.Name;
    // From here on the copy is unconditional: an item described as "Oak desk" that receives no
    // description ends up without one.
    desc = received.desc;
    // The three IDs are taken as they come; nothing here looks up whether such a location, room or
    // collection exists.
    locationID = received.locationID;
    roomID = received.roomID;
    collectionID = received.collectionID;
    serialNumber = received.serialNumber;
    quantity = received.quantity;
    yearBuilt = received.yearBuilt;
    make = received.make;
    model = received.model;
    purchasePrice = received.purchasePrice;
    purchaseTS = received.purchaseTS;
    // Set whatever the item had before, and not read from the received record.
    trackValues = true;
}
