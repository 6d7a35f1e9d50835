#pragma once

#include "store/mapping/RecordOf.h"

#include <QString>

class QNP_Model;
class SYNC_Collections;
class SYNC_InventoryItem;
class SYNC_Location;
class SYNC_Rooms;
class SYNC_Tags;

// The model packet sent to the companion device: every item, archived ones included, with the
// tags, rooms, locations and collections they refer to, in the store's order.
class SYNC_Model : public RecordOf<SYNC_Model> {
public:
    static constexpr const char* ClassName = "SYNC_Model";
    static const KeyTable<SYNC_Model>& keyTable();
    // The five lists are always present: a list the root record lacks is sent empty.
    static std::shared_ptr<SYNC_Model> initWith(const QNP_Model& model);

    std::optional<QString> version;
    RecordList<SYNC_InventoryItem> assetscat;
    RecordList<SYNC_Tags> tags;
    RecordList<SYNC_Rooms> rooms;
    RecordList<SYNC_Location> locationsArray;
    RecordList<SYNC_Collections> collections;
};
