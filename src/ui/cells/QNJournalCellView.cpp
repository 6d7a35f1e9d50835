/*
 * Lays out a journal row by reserving 120 pixels at the right for the amount and giving the date
 * and title the rest.
 */
#include "QNJournalCellView.h"

#include "CellImage.h"
#include "RecordCellLayout.h"

CellPainter::Layout QNJournalCellView::layout(const QRect& cell) const
{
    using namespace RecordCellLayout;
    // Static, so it outlives any layout built from it.
    static const CellImage calendar{.name = QStringLiteral("QNCalendar3")};
    const QRect amount = blockBefore(cell, cell.right() - margin, 120);
    CellPainter::Layout layout;
    placeDateAndTitle(layout, cell, *this, calendar, amount.left());
    CellPainter::placeAmount(layout, amount, nullptr, amountField);
    return layout;
}
