#include "ReportGrouping.h"

#include "store/records/SB_InventoryItemEx.h"

QString ReportGrouping::undefinedKey()
{
    return tr("(undefined)");
}

QString ReportGrouping::keyOf(const std::optional<QString>& name)
{
    if (!name || name->isEmpty())
        return undefinedKey();
    return name->normalized(QString::NormalizationForm_C);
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
                                                   const std::optional<QString>& name,
                                                   bool withRooms)
{
    std::shared_ptr<SummaryLocationInfo>& group = locations[keyOf(name)];
    if (!group) {
        group = std::make_shared<SummaryLocationInfo>();
        if (name && !name->isEmpty())
            group->locationName = name;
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
    SummaryRoomInfo& room = addNamed(locations, row->LocationName, row->RoomName, value);
    if (keepRow) {
        if (!room.itemDictionary)
            room.itemDictionary = std::make_shared<SummaryRoomInfo::Rows>();
        room.itemDictionary->append(row);
    }
    return room;
}

SummaryRoomInfo& ReportGrouping::addNamed(Locations& locations,
                                          const std::optional<QString>& locationName,
                                          const std::optional<QString>& roomName, double value)
{
    SummaryLocationInfo& location = locationGroup(locations, locationName, true);
    if (!location.roomDictionary)
        location.roomDictionary = std::make_shared<SummaryLocationInfo::Rooms>();
    std::shared_ptr<SummaryRoomInfo>& room = (*location.roomDictionary)[keyOf(roomName)];
    if (!room) {
        room = std::make_shared<SummaryRoomInfo>();
        if (roomName && !roomName->isEmpty())
            room->roomName = roomName;
    }
    ++room->numberOfItems;
    ++location.numberOfItems;
    room->totalValue += value;
    location.totalValue += value;
    return *room;
}

SummaryLocationInfo& ReportGrouping::addToLocation(Locations& locations, const Row& row,
                                                   double value)
{
    SummaryLocationInfo& location = locationGroup(locations, row->LocationName, false);
    if (!location.itemDictionary)
        location.itemDictionary = std::make_shared<SummaryLocationInfo::RowsByID>();
    location.itemDictionary->insert(row->ID.value_or(QString()), row);
    ++location.numberOfItems;
    location.totalValue += value;
    return location;
}
