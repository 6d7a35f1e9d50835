#pragma once

#include "SummaryLocationInfo.h"
#include "util/NameOrder.h"

#include <QCoreApplication>
#include <QList>

#include <algorithm>

// Groups report rows by location name and, within a location, by room name, the same way in
// every report. Keys are names, so equally named locations (or rooms of one location) form one
// group; a row without a name falls into the group of undefinedKey(). Keys are kept in
// canonical composition; the maps order them by code unit, and the reports list them in the
// order of names (inNameOrder).
class ReportGrouping {
    Q_DECLARE_TR_FUNCTIONS(ReportGrouping)

public:
    using Locations = QMap<QString, std::shared_ptr<SummaryLocationInfo>>;
    using Row = std::shared_ptr<SB_InventoryItemEx>;

    // The key of the rows without a name, for building the groups and for recognising them.
    static QString undefinedKey();
    // The group key of a name: the name itself, or undefinedKey() for none or an empty one.
    static QString keyOf(const std::optional<QString>& name);
    static QString locationKey(const SB_InventoryItemEx& row);
    static QString roomKey(const SB_InventoryItemEx& row);

    // Two-level grouping: counts the row and adds its value in its room and location groups,
    // keeping the row in the room's list when keepRow is set. Answers the room group.
    static SummaryRoomInfo& addToRoom(Locations& locations, const Row& row, double value,
                                      bool keepRow);
    // The same by the names alone, for reports whose rows are not items: counts one row and
    // adds its value. The caller keeps the rows it lists.
    static SummaryRoomInfo& addNamed(Locations& locations, const std::optional<QString>& location,
                                     const std::optional<QString>& room, double value);
    // Location-only grouping: counts the row, adds its value and keeps it under its item ID (a
    // row whose ID is already there replaces the earlier one).
    static SummaryLocationInfo& addToLocation(Locations& locations, const Row& row, double value);

    // The groups of a map in the order of their names; keys equal but for case in the map's
    // order.
    template <class Map> static QList<typename Map::const_iterator> inNameOrder(const Map& groups)
    {
        QList<typename Map::const_iterator> ordered;
        ordered.reserve(groups.size());
        for (auto group = groups.cbegin(); group != groups.cend(); ++group)
            ordered.append(group);
        std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
            return NameOrder::lessThan(a.key(), b.key());
        });
        return ordered;
    }

private:
    static SummaryLocationInfo& locationGroup(Locations& locations,
                                              const std::optional<QString>& name, bool withRooms);
};
