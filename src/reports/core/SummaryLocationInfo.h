#pragma once

#include "SummaryRoomInfo.h"

#include <QMap>

// One location group of a report: its name as the first row gave it (none for the rows
// without a location), its count of rows and their summed value, and either its room groups
// (two-level groupings) or its rows by item ID (location-only groupings).
class SummaryLocationInfo {
public:
    using Rooms = QMap<QString, std::shared_ptr<SummaryRoomInfo>>;
    using RowsByID = QMap<QString, std::shared_ptr<SB_InventoryItemEx>>;

    std::optional<QString> locationName;
    double totalValue = 0;
    qint32 numberOfItems = 0;
    std::shared_ptr<Rooms> roomDictionary;
    std::shared_ptr<RowsByID> itemDictionary;
};
