#pragma once

#include "CellPainter.h"
#include "CellText.h"

// The cell of a journal entry: its date, name, description and amount.
class QNJournalCellView {
public:
    static constexpr int rowHeight = 45;

    CellText nameField;
    CellText descField;
    CellText monthField;
    CellText dayField;
    CellText yearField;
    CellText amountField;

    CellPainter::Layout layout(const QRect& cell) const;
};
