#pragma once

#include "PlaceListScreenOf.h"
#include "QNRoomCellView.h"
#include "editors/EditRoomsCtl.h"
#include "store/records/QNP_Rooms.h"

// The rooms screen: the rooms with their items' counts and values, searched and sorted by name,
// added and edited in EditRoomsCtl.
class RoomsVC : public PlaceListScreenOf<QNP_Rooms, QNRoomCellView, EditRoomsCtl> {
    Q_OBJECT

public:
    static constexpr const char* ClassName = "RoomsVC";

    explicit RoomsVC(QWidget* parent = nullptr);
};
