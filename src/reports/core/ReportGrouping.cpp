/*
 * Sorts report rows into a map of locations that the caller owns, each holding either rooms or
 * rows by item ID. A group is made when its first row arrives, and counts and values grow row by
 * row, so the caller passes the same map for the whole report.
 */
#include "ReportGrouping.h"

#include "store/records/SB_InventoryItemEx.h"

namespace {

QString keyOf(const std::optional<QString>& name)
{
    if (!name || name->isEmpty())
        return ReportGrouping::undefinedKey();
    // An "é" stored as one character and one stored as "e" with a combining accent give the same
    // key; without this they would form two groups.
    return name->normalized(QString::NormalizationForm_C);
}

} // namespace

QString ReportGrouping::undefinedKey()
{
    return tr("(undefined)");
}

QString ReportGrouping::locationKey(const SB_InventoryItemEx& row)
{
    return keyOf(row.LocationName);
}

QString ReportGrouping::roomKey(const SB_InventoryItemEx& row)
{
    return keyOf(row.RoomName);
}

SummaryLocationInfo& ReportGrouping::locationGroup(Locations& locations,
                                                   const SB_InventoryItemEx& row, bool withRooms)
{
    // A new key gets a null pointer, and the reference lets the block below fill it in place in
    // the map.
    std::shared_ptr<SummaryLocationInfo>& group = locations[locationKey(row)];
    if (!group) {
        group = std::make_shared<SummaryLocationInfo>();
        // The name shown is the first row's own spelling; it stays unset for the group of rows
        // without a name.
        if (row.LocationName && !row.LocationName->isEmpty())
            group->locationName = row.LocationName;
        if (withRooms)
            group->roomDictionary = std::make_shared<SummaryLocationInfo::Rooms>();
        else
            group->itemDictionary = std::make_shared<SummaryLocationInfo::RowsByID>();
    }
    return *group;
}

SummaryRoomInfo& ReportGrouping::addToRoom(Locations& locations, const Row& row, double value,
                                           bool keepRow)
{
    SummaryLocationInfo& location = locationGroup(locations, *row, true);
    if (!location.roomDictionary)
        location.roomDictionary = std::make_shared<SummaryLocationInfo::Rooms>();
    std::shared_ptr<SummaryRoomInfo>& room = (*location.roomDictionary)[roomKey(*row)];
    if (!room) {
        room = std::make_shared<SummaryRoomInfo>();
        if (row->RoomName && !row->RoomName->isEmpty())
            room->roomName = row->RoomName;
    }
    if (keepRow) {
        if (!room->itemDictionary)
            room->itemDictionary = std::make_shared<SummaryRoomInfo::Rows>();
        room->itemDictionary->append(row);
    }
    // Rows are counted whether or not they are kept, and room and location grow together, so that
    // their totals agree.
    ++room->numberOfItems;
    ++location.numberOfItems;
    room->totalValue += value;
    location.totalValue += value;
    return *room;
}

SummaryLocationInfo& ReportGrouping::addToLocation(Locations& locations, const Row& row,
                                                   double value)
{
    SummaryLocationInfo& location = locationGroup(locations, *row, false);
    if (!location.itemDictionary)
        location.itemDictionary = std::make_shared<SummaryLocationInfo::RowsByID>();
    location.itemDictionary->insert(row->ID.value_or(QString()), row);
    ++location.numberOfItems;
    location.totalValue += value;
    return location;
}
