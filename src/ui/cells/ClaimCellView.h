#pragma once

#include "CellImage.h"
#include "CellPainter.h"
#include "DatedCellFields.h"

// The cell of an insurance claim: its date, title and policy number, description, and the
// amounts submitted and paid.
class ClaimCellView : public DatedCellFields {
public:
    CellImage calendarView{.name = QStringLiteral("QNCalendar3")};
    CellText amountSubmitted;
    CellText amountPaid;

    CellPainter::Layout layout(const QRect& cell) const;
};
