#pragma once

#include "PlaceEditorOf.h"
#include "store/records/QNP_Rooms.h"

// Adds or edits a room; posts "RoomsSave" after saving.
class EditRoomsCtl : public PlaceEditorOf<QNP_Rooms> {
    Q_OBJECT

public:
    explicit EditRoomsCtl(QWidget* parent = nullptr);
};
