#pragma once

#include "SummaryLocationInfo.h"

#include <QCoreApplication>

// Groups report rows by location name and, within a location, by room name, the same way in
// every report. Keys are names, so equally named locations (or rooms of one location) form one
// group; a row without a name falls into the group of undefinedKey(). Keys are kept in
// canonical composition, and the maps order them by code unit, case-sensitively.
class ReportGrouping {
    Q_DECLARE_TR_FUNCTIONS(ReportGrouping)

public:
    using Locations = QMap<QString, std::shared_ptr<SummaryLocationInfo>>;
    using Row = std::shared_ptr<SB_InventoryItemEx>;

    // The key of the rows without a name, for building the groups and for recognising them.
    static QString undefinedKey();
    static QString locationKey(const SB_InventoryItemEx& row);
    static QString roomKey(const SB_InventoryItemEx& row);

    // Two-level grouping: counts the row and adds its value in its room and location groups,
    // keeping the row in the room's list when keepRow is set. Answers the room group.
    static SummaryRoomInfo& addToRoom(Locations& locations, const Row& row, double value,
                                      bool keepRow);
    // Location-only grouping: counts the row, adds its value and keeps it under its item ID (a
    // row whose ID is already there replaces the earlier one).
    static SummaryLocationInfo& addToLocation(Locations& locations, const Row& row, double value);

private:
    static SummaryLocationInfo& locationGroup(Locations& locations, const SB_InventoryItemEx& row,
                                              bool withRooms);
};
