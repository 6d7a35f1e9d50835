#pragma once

#include "SB_InventoryItem.h"

class QNPAssetLocation;

// The row of every report view: an item (or a location standing in for one) with the names
// and figures the report shows beside it. Never stored.
class SB_InventoryItemEx : public RecordOf<SB_InventoryItemEx, SB_InventoryItem> {
public:
    static constexpr const char* ClassName = "SB_InventoryItemEx";
    static const KeyTable<SB_InventoryItemEx>& keyTable();

    std::optional<QString> LocationName;
    std::optional<QString> RoomName;
    std::optional<QString> CollectionName;
    bool expired = false;
    std::optional<QDateTime> expireTS;
    std::optional<QString> PolicyNumber;
    std::optional<QString> InsuranceCompany;
    std::optional<double> PolicyOrClaimedAmount;
    std::optional<double> PaidAmount;
    bool isForLocation = false;

    // A row sharing the item's values (its tag and document lists are the item's own), without
    // its depreciation.
    static std::shared_ptr<SB_InventoryItemEx> initWith(const SB_InventoryItem& item);
    // A row for a location: its ID, name and description, quantity 0.
    static std::shared_ptr<SB_InventoryItemEx> initWithLocation(const QNPAssetLocation& location);
};
