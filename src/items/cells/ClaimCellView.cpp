/*
 * Lays out a claim's row from the right edge inwards: the paid column, then the submitted column
 * beside it, and the title up to where that one begins.
 */
#include "ClaimCellView.h"

#include "RecordCellLayout.h"

#include <QCoreApplication>

CellPainter::Layout ClaimCellView::layout(const QRect& cell) const
{
    using namespace RecordCellLayout;
    // Static, so both captions are translated once, at the first layout, and keep that language
    // afterwards.
    static const CellText submitted{.text =
                                        QCoreApplication::translate("ClaimCellView", "Submitted")};
    static const CellText paid{.text = QCoreApplication::translate("ClaimCellView", "Paid")};
    const QRect paidColumn = blockBefore(cell, cell.right() - margin, 90);
    const QRect submittedColumn = blockBefore(cell, paidColumn.left() - margin, 90);
    CellPainter::Layout layout;
    CellPainter::placeDate(layout, dateOrigin(cell), calendarView, monthField, dayField, yearField);
    CellPainter::placeTitle(layout, titleColumn(cell, submittedColumn.left()), nameField,
                            descField);
    CellPainter::placeAmount(layout, submittedColumn, &submitted, amountSubmitted);
    CellPainter::placeAmount(layout, paidColumn, &paid, amountPaid);
    return layout;
}
