/*
 * Builds the companion's model packet from the root record. initWith() copies the version and
 * sends each of the five store lists through packetList(), which converts record by record with
 * the packet class's own initWith(), so the packet holds new records and not the store's.
 */
#include "SYNC_Model.h"

#include "QNPAssetLocation.h"
#include "QNP_Collections.h"
#include "QNP_Model.h"
#include "QNP_Rooms.h"
#include "QNP_Tags.h"
#include "SB_InventoryItem.h"
#include "SYNC_Collections.h"
#include "SYNC_InventoryItem.h"
#include "SYNC_Location.h"
#include "SYNC_Rooms.h"
#include "SYNC_Tags.h"
#include "store/mapping/RecordOfImpl.h"

template class RecordOf<SYNC_Model>;

namespace {

// One packet record per record of the store's list, made by the packet class's initWith.
template <class Packet, class Stored> RecordList<Packet> packetList(const RecordList<Stored>& list)
{
    // Made before the null check, so both exits return a real list.
    RecordList<Packet> out = makeRecordList<Packet>();
    if (!list)
        return out;
    out->reserve(list->size());
    // The const view keeps the loop from detaching the store's list. Null entries are skipped, so
    // three entries with one null among them give two packet records.
    for (const auto& record : std::as_const(*list))
        if (record)
            out->append(Packet::initWith(*record));
    return out;
}

} // namespace

const KeyTable<SYNC_Model>& SYNC_Model::keyTable()
{
    using R = SYNC_Model;
    static const KeyTable<R> table({
        field("version", "version", &R::version),
        field("assetscat", "a_cat", &R::assetscat),
        field("tags", "tags", &R::tags),
        field("rooms", "rooms", &R::rooms),
        field("locationsArray", "locations", &R::locationsArray),
        field("collections", "collections", &R::collections),
    });
    return table;
}

std::shared_ptr<SYNC_Model> SYNC_Model::initWith(const QNP_Model& model)
{
    auto packet = std::make_shared<SYNC_Model>();
    packet->version = model.version;
    packet->assetscat = packetList<SYNC_InventoryItem>(model.assetscat);
    packet->tags = packetList<SYNC_Tags>(model.tags);
    packet->rooms = packetList<SYNC_Rooms>(model.rooms);
    packet->locationsArray = packetList<SYNC_Location>(model.locationsArray);
    packet->collections = packetList<SYNC_Collections>(model.collections);
    return packet;
}
