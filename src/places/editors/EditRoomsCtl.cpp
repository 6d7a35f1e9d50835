/*
 * Supplies the generic place editor with the texts, notification and store functions for rooms.
 */
#include "EditRoomsCtl.h"

#include "platform/NotificationNames.h"

namespace {

const PlaceEditor::Description kRoom{
    QT_TRANSLATE_NOOP("PlaceEditor", "Add a new room"),
    QT_TRANSLATE_NOOP("PlaceEditor", "Edit room"),
    QT_TRANSLATE_NOOP("PlaceEditor", "A room cannot be empty!"),
    QT_TRANSLATE_NOOP("PlaceEditor", "A room with the same name already exists!"),
    NotificationNames::RoomsSave,
};

// Pointers to members let the shared template insert, delete and list rooms without naming them;
// their order has to follow that of Store.
const PlaceEditorOf<QNP_Rooms>::Store kRooms{&QNData::insertNewRoom, &QNData::deleteRoom,
                                             &QNP_Model::rooms};

} // namespace

EditRoomsCtl::EditRoomsCtl(QWidget* parent) : PlaceEditorOf(kRoom, kRooms, parent)
{
    setObjectName(QStringLiteral("EditRoomsCtl"));
}
