#pragma once

#include "CellImage.h"
#include "CellPainter.h"
#include "CellText.h"

// The cell of an insurance claim: its date, title and policy number, description, and the
// amounts submitted and paid.
class ClaimCellView {
public:
    static constexpr int rowHeight = 45;

    CellText nameField;
    CellText descField;
    CellText monthField;
    CellText dayField;
    CellText yearField;
    CellImage calendarView{.name = QStringLiteral("QNCalendar3")};
    CellText amountSubmitted;
    CellText amountPaid;

    CellPainter::Layout layout(const QRect& cell) const;
};
