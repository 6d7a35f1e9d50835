#pragma once

#include "CellPainter.h"
#include "DatedCellFields.h"

// The cell of a journal entry: its date, name, description and amount.
class QNJournalCellView : public DatedCellFields {
public:
    CellText amountField;

    CellPainter::Layout layout(const QRect& cell) const;
};
