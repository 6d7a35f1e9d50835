#pragma once

#include "store/mapping/RecordOf.h"

#include <QString>

// A summary of an item for the companion exchange: its name, price, make, model and serial with
// the IDs of the item and of its room, location and collection. No exchange sends it.
class SB_BonjourSyncItem : public RecordOf<SB_BonjourSyncItem> {
public:
    static constexpr const char* ClassName = "SB_BonjourSyncItem";
    static const KeyTable<SB_BonjourSyncItem>& keyTable();
    static std::shared_ptr<SB_BonjourSyncItem>
    initWithName(const std::optional<QString>& name, double price,
                 const std::optional<QString>& make, const std::optional<QString>& model,
                 const std::optional<QString>& serial, const std::optional<QString>& itemID,
                 const std::optional<QString>& roomID, const std::optional<QString>& locationID,
                 const std::optional<QString>& collectionID);

    std::optional<QString> name;
    std::optional<QString> make;
    std::optional<QString> model;
    std::optional<QString> serial;
    std::optional<QString> itemID;
    std::optional<QString> roomID;
    std::optional<QString> locationID;
    std::optional<QString> collectionID;
    double price = 0;
};
