/*
 * Lays out a journal entry's row, reserving the amount's block at the right edge first because the
 * title column ends where that block begins.
 */
#include "QNJournalCellView.h"

#include "CellImage.h"
#include "RecordCellLayout.h"

CellPainter::Layout QNJournalCellView::layout(const QRect& cell) const
{
    using namespace RecordCellLayout;
    static const CellImage calendar{.name = QStringLiteral("QNCalendar3")};
    const QRect amount = blockBefore(cell, cell.right() - margin, 120);
    CellPainter::Layout layout;
    CellPainter::placeDate(layout, dateOrigin(cell), calendar, monthField, dayField, yearField);
    CellPainter::placeTitle(layout, titleColumn(cell, amount.left()), nameField, descField);
    // The null stands for the caption, which this cell does not have.
    CellPainter::placeAmount(layout, amount, nullptr, amountField);
    return layout;
}
