#pragma once

#include "CellImage.h"
#include "CellPainter.h"
#include "DatedCellFields.h"

// The cell of an insurance policy: its start date, company and policy number, description,
// end date and insured amount.
class InsuranceCellView : public DatedCellFields {
public:
    CellImage calendarView{.name = QStringLiteral("QNCalendar4")};
    CellText monthFieldTO;
    CellText dayFieldTO;
    CellText yearFieldTO;
    CellImage calendarViewTO{.name = QStringLiteral("QNCalendar3")};
    CellText insuredAmount;

    CellPainter::Layout layout(const QRect& cell) const;
};
