#pragma once

#include "PlaceCellLayout.h"

// The cell of a property location ("PropertyCell"): its name and description, the value of
// its items, its estimate, and a property type that nothing fills.
class QNLocCellView {
public:
    static constexpr int rowHeight = PlaceCellLayout::rowHeight;

    CellText nameField;
    CellText descField;
    CellText propertyTypeField;
    CellText valueField;
    CellText estimateField;

    CellPainter::Layout layout(const QRect& cell) const
    {
        return PlaceCellLayout::titleAndFigures(cell, nameField, descField,
                                                {&valueField, &estimateField, &propertyTypeField});
    }
};
