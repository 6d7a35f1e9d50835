#pragma once

#include "PlaceCellLayout.h"

// The cell of a room ("RoomCell"): its name, its description and the number of its items.
class QNRoomCellView {
public:
    static constexpr int rowHeight = PlaceCellLayout::rowHeight;

    CellText nameField;
    CellText descField;
    CellText countField;

    CellPainter::Layout layout(const QRect& cell) const
    {
        return PlaceCellLayout::titleAndFigures(cell, nameField, descField, {&countField});
    }
};
