/*
 * Gives the shared record code the members of an exported item and the keys they are written
 * under. The values are texts by now, so numbers and dates have to be formatted before they are
 * put into the record.
 */
#include "EInventoryItem.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<EInventoryItem>;

const KeyTable<EInventoryItem>& EInventoryItem::keyTable()
{
    using R = EInventoryItem;
    // Member name and key are the same text in each entry. A renamed key changes the export's
    // format.
    static const KeyTable<R> table({
        field("name", "name", &R::name),
        field("desc", "desc", &R::desc),
        field("location", "location", &R::location),
        field("room", "room", &R::room),
        field("collection", "collection", &R::collection),
        field("quantity", "quantity", &R::quantity),
        field("yearmade", "yearmade", &R::yearmade),
        field("condition", "condition", &R::condition),
        field("serial", "serial", &R::serial),
        field("purchasedate", "purchasedate", &R::purchasedate),
        field("purchaseprice", "purchaseprice", &R::purchaseprice),
        field("make", "make", &R::make),
        field("model", "model", &R::model),
        field("deprate", "deprate", &R::deprate),
        field("tags", "tags", &R::tags),
    });
    return table;
}
