/*
 * Lists the photo's members with their JSON keys for the shared record code, which is instantiated
 * here for this type.
 */
#include "BACKSYNC_InventoryPhoto.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<BACKSYNC_InventoryPhoto>;

const KeyTable<BACKSYNC_InventoryPhoto>& BACKSYNC_InventoryPhoto::keyTable()
{
    using R = BACKSYNC_InventoryPhoto;
    // "itemID" is the member's name and "item_id" its key; the pointer says where the value is
    // held.
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("itemID", "item_id", &R::itemID),
        field("name", "name", &R::name),
        field("desc", "desc", &R::desc),
        field("dateAdded", "date_added", &R::dateAdded),
        field("type", "type", &R::type),
        field("imageData", "image_data", &R::imageData),
    });
    return table;
}
