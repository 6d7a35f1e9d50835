/*
 * Places a claim's fields from the right edge inwards: the paid column, the submitted column
 * beside it, then the date and title in the room left over.
 */
#include "ClaimCellView.h"

#include "RecordCellLayout.h"

#include <QCoreApplication>

CellPainter::Layout ClaimCellView::layout(const QRect& cell) const
{
    using namespace RecordCellLayout;
    // Both captions are static because a Place keeps only a pointer to its text, which must
    // outlive this call.
    static const CellText submitted{.text =
                                        QCoreApplication::translate("ClaimCellView", "Submitted")};
    static const CellText paid{.text = QCoreApplication::translate("ClaimCellView", "Paid")};
    const QRect paidColumn = blockBefore(cell, cell.right() - margin, 90);
    const QRect submittedColumn = blockBefore(cell, paidColumn.left() - margin, 90);
    CellPainter::Layout layout;
    placeDateAndTitle(layout, cell, *this, calendarView, submittedColumn.left());
    CellPainter::placeAmount(layout, submittedColumn, &submitted, amountSubmitted);
    CellPainter::placeAmount(layout, paidColumn, &paid, amountPaid);
    return layout;
}
