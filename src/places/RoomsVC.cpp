/*
 * Supplies the shared place screen with what it needs for rooms: the texts and notification names,
 * and the store's list, item field, cell builder and delete functions. The constructor only passes
 * these on with a new background.
 */
#include "RoomsVC.h"

#include "PlaceCells.h"
#include "RoomsBgView.h"
#include "platform/NotificationNames.h"
#include "store/records/SB_InventoryItem.h"

namespace {

// QT_TRANSLATE_NOOP only marks a text for translation; the strings held here are still the
// untranslated ones.
const PlaceListScreen::Description kRooms{
    RoomsVC::ClassName,
    QT_TRANSLATE_NOOP("PlaceListScreen", "Rooms"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Room items"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Delete selected room"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Add a new room"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Edit selected room"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Confirm deleting selected room"),
    QT_TRANSLATE_NOOP("PlaceListScreen",
                      "Please confirm that you want to delete the selected room. Deleting this "
                      "record will remove it from all assigned items!"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Multiple (%1) rooms"),
    NotificationNames::RoomsSave,
    NotificationNames::RoomsDelete,
    40,
};

// The screen keeps a reference to this constant, so it cannot become a local of the constructor.
const RoomsVC::Kind kRoom{&QNP_Model::rooms, &SB_InventoryItem::roomID, &PlaceCells::roomCell,
                          &QNData::deleteRoom, &QNData::deleteRooms};

} // namespace

RoomsVC::RoomsVC(QWidget* parent) : PlaceListScreenOf(kRooms, kRoom, new RoomsBgView, parent) {}
