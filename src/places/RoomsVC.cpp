#include "RoomsVC.h"

#include "PlaceCells.h"
#include "RoomsBgView.h"
#include "platform/NotificationNames.h"
#include "store/records/SB_InventoryItem.h"

namespace {

const PlaceListScreen::Description kRooms{
    RoomsVC::ClassName,
    QT_TRANSLATE_NOOP("PlaceListScreen", "Rooms"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Room items"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Delete selected room"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Add a new room"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Edit selected room"),
    NotificationNames::RoomsSave,
    40,
};

const RoomsVC::Kind kRoom{&QNP_Model::rooms, &SB_InventoryItem::roomID, &PlaceCells::roomCell};

} // namespace

RoomsVC::RoomsVC(QWidget* parent) : PlaceListScreenOf(kRooms, kRoom, new RoomsBgView, parent) {}
