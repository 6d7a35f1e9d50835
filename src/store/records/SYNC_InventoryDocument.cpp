/*
 * Binds a packet document's fields to their names and makes such a record from a stored document.
 * The table includes imageData although initWith() does not set it, so a caller that wants the
 * bytes in the record has to fill them in afterwards.
 */
#include "SYNC_InventoryDocument.h"

#include "QNP_InventoryDocument.h"
#include "store/mapping/RecordOfImpl.h"

template class RecordOf<SYNC_InventoryDocument>;

const KeyTable<SYNC_InventoryDocument>& SYNC_InventoryDocument::keyTable()
{
    using R = SYNC_InventoryDocument;
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("name", "name", &R::name),
        field("desc", "desc", &R::desc),
        field("dateAdded", "date_added", &R::dateAdded),
        field("type", "type", &R::type),
        field("imageData", "image_data", &R::imageData),
    });
    return table;
}

std::shared_ptr<SYNC_InventoryDocument>
SYNC_InventoryDocument::initWith(const QNP_InventoryDocument& document)
{
    // Each call makes a new record, so later changes to it leave the stored document alone.
    auto record = std::make_shared<SYNC_InventoryDocument>();
    record->ID = document.ID;
    record->name = document.name;
    record->desc = document.desc;
    record->dateAdded = document.dateAdded;
    record->type = document.type;
    return record;
}
