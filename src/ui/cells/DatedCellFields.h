#pragma once

#include "CellText.h"

// The fields every dated record cell shows: its name, description and the date split into
// month, day and year beside the calendar picture.
struct DatedCellFields {
    static constexpr int rowHeight = 45;

    CellText nameField;
    CellText descField;
    CellText monthField;
    CellText dayField;
    CellText yearField;
};
