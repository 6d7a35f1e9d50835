#pragma once

#include "ui/cells/CellImage.h"
#include "ui/cells/CellPainter.h"
#include "ui/cells/CellText.h"

#include <QStringList>

// The cell of one monthly value snapshot in the dashboard's value table: the month and year
// on the calendar picture, the note beside them and the net value at the right. The assets and
// liabilities fields stay empty; the dashboard fills the others.
struct QNCellView {
    static constexpr int rowHeight = 60;
    // The net value's column: at least this wide, wider for a value that needs more.
    static constexpr int leastAmountWidth = 150;
    static constexpr CellPainter::Style amountStyle{
        .pixelSize = 16, .weight = QFont::Bold, .alignment = Qt::AlignRight | Qt::AlignVCenter};
    // The width of a column that holds each of the amounts whole, in the table's font.
    static int amountWidthFor(const QFont& tableFont, const QStringList& amounts);

    int amountWidth = leastAmountWidth;

    CellText qnField;
    CellText asField;
    CellText lbField;
    CellText yearField;
    CellText monthField;
    CellText commentField;
    CellImage calendarImageView{.name = QStringLiteral("QNCalendar4")};

    CellPainter::Layout layout(const QRect& cell) const;
};
