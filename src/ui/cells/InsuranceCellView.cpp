/*
 * Lays a policy out from the right edge inwards: insured amount, end date, then start date and
 * title in the remaining width.
 */
#include "InsuranceCellView.h"

#include "RecordCellLayout.h"

#include <QCoreApplication>

CellPainter::Layout InsuranceCellView::layout(const QRect& cell) const
{
    using namespace RecordCellLayout;
    static const CellText caption{.text =
                                      QCoreApplication::translate("InsuranceCellView", "Insured")};
    const QRect amount = blockBefore(cell, cell.right() - margin, 100);
    // Left edge of the end date's 34 pixel wide picture, and also the limit of the title.
    const int endDate = amount.left() - margin - CellPainter::calendarSize.width();
    CellPainter::Layout layout;
    placeDateAndTitle(layout, cell, *this, calendarView, endDate);
    // Taking y from dateOrigin() keeps both dates level.
    CellPainter::placeDate(layout, QPoint(endDate, dateOrigin(cell).y()), calendarViewTO,
                           monthFieldTO, dayFieldTO, yearFieldTO);
    CellPainter::placeAmount(layout, amount, &caption, insuredAmount);
    return layout;
}
