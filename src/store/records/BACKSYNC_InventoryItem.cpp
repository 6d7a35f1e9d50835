/*
 * Ties each member of the companion item to its JSON key, so that the shared record code can go
 * over the members through one table. The photo header is included because the item's own header
 * only declares that type by name.
 */
#include "BACKSYNC_InventoryItem.h"

#include "BACKSYNC_InventoryPhoto.h"
#include "store/mapping/RecordOfImpl.h"

template class RecordOf<BACKSYNC_InventoryItem>;

const KeyTable<BACKSYNC_InventoryItem>& BACKSYNC_InventoryItem::keyTable()
{
    using R = BACKSYNC_InventoryItem;
    // Built on the first call, once even when several threads ask together; callers get a
    // reference to this one table.
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("Name", "name", &R::Name),
        field("desc", "desc", &R::desc),
        field("purchaseTS", "purchase_ts", &R::purchaseTS),
        field("purchasePrice", "purchase_price", &R::purchasePrice),
        field("locationID", "location_id", &R::locationID),
        field("roomID", "room_id", &R::roomID),
        field("collectionID", "collection_id", &R::collectionID),
        field("quantity", "quantity", &R::quantity),
        field("yearBuilt", "year_built", &R::yearBuilt),
        field("make", "make", &R::make),
        field("model", "model", &R::model),
        field("serialNumber", "serial_number", &R::serialNumber),
        field("photos", "photos", &R::photos),
        field("PrimaryDocumentID", "primary_doc_id", &R::PrimaryDocumentID),
    });
    return table;
}
