#pragma once

#include "PlaceCellLayout.h"

// The cell of a collection ("CollectionCell"): its name, its description and the total value
// of its items.
class QNCollectionCellView {
public:
    static constexpr int rowHeight = PlaceCellLayout::rowHeight;

    CellText nameField;
    CellText descField;
    CellText valueField;

    CellPainter::Layout layout(const QRect& cell) const
    {
        return PlaceCellLayout::titleAndFigures(cell, nameField, descField, {&valueField});
    }
};
