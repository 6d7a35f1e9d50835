#pragma once

#include "ui/cells/CellImage.h"
#include "ui/cells/CellPainter.h"
#include "ui/cells/CellText.h"

// The cell of one monthly value snapshot in the dashboard's value table: the month and year
// on the calendar picture, the note beside them and the net value at the right. The assets and
// liabilities fields stay empty; the dashboard fills the others.
struct QNCellView {
    static constexpr int rowHeight = 60;

    CellText qnField;
    CellText asField;
    CellText lbField;
    CellText yearField;
    CellText monthField;
    CellText commentField;
    CellImage calendarImageView{.name = QStringLiteral("QNCalendar4")};

    CellPainter::Layout layout(const QRect& cell) const;
};
