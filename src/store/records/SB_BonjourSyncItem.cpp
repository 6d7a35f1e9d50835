/*
 * Lists the fields of the item summary for the record mapping and builds a filled summary from
 * loose values. The table is a function-local static, so it is built on the first call and the
 * same object is returned from then on.
 */
#include "SB_BonjourSyncItem.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<SB_BonjourSyncItem>;

const KeyTable<SB_BonjourSyncItem>& SB_BonjourSyncItem::keyTable()
{
    using R = SB_BonjourSyncItem;
    static const KeyTable<R> table({
        field("name", "name", &R::name),
        field("make", "make", &R::make),
        field("model", "model", &R::model),
        field("serial", "serial", &R::serial),
        field("itemID", "itemID", &R::itemID),
        field("roomID", "roomID", &R::roomID),
        field("locationID", "locationID", &R::locationID),
        field("collectionID", "collectionID", &R::collectionID),
        field("price", "price", &R::price),
    });
    return table;
}

// The price comes second here but last in the table. The eight texts share one type, so swapped
// arguments, say roomID and locationID, still compile.
std::shared_ptr<SB_BonjourSyncItem> SB_BonjourSyncItem::initWithName(
    const std::optional<QString>& name, double price, const std::optional<QString>& make,
    const std::optional<QString>& model, const std::optional<QString>& serial,
    const std::optional<QString>& itemID, const std::optional<QString>& roomID,
    const std::optional<QString>& locationID, const std::optional<QString>& collectionID)
{
    auto record = std::make_shared<SB_BonjourSyncItem>();
    record->name = name;
    // A plain double cannot be absent as the texts can: a caller without a price has to pass a
    // number.
    record->price = price;
    record->make = make;
    record->model = model;
    record->serial = serial;
    record->itemID = itemID;
    record->roomID = roomID;
    record->locationID = locationID;
    record->collectionID = collectionID;
    return record;
}
