/*
 * Maps an attached photo, document or receipt to its keys in the data file. One table serves the
 * item and location documents alike, and the photo report's row extends it.
 */
#include "QNP_InventoryDocument.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNP_InventoryDocument>;

const KeyTable<QNP_InventoryDocument>& QNP_InventoryDocument::keyTable()
{
    using R = QNP_InventoryDocument;
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("itemID", "item_id", &R::itemID),
        field("name", "name", &R::name),
        field("desc", "desc", &R::desc),
        field("path", "path", &R::path),
        field("thumbnail", "thumbnail", &R::thumbnail),
        field("dateAdded", "date_added", &R::dateAdded),
        field("type", "type", &R::type),
    });
    return table;
}
