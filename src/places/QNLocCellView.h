#pragma once

#include "PlaceCellLayout.h"

// The cell of a property location ("PropertyCell"): its name and description, the value of
// its items and its estimate. Nothing shows a property type here, so no column waits for one
// and the name has the room.
class QNLocCellView {
public:
    static constexpr int rowHeight = PlaceCellLayout::rowHeight;

    CellText nameField;
    CellText descField;
    CellText valueField;
    CellText estimateField;

    CellPainter::Layout layout(const QRect& cell) const
    {
        return PlaceCellLayout::titleAndFigures(cell, nameField, descField,
                                                {&valueField, &estimateField});
    }
};
