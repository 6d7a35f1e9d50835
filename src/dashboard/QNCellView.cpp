#include "QNCellView.h"

#include "ui/cells/RecordCellLayout.h"

CellPainter::Layout QNCellView::layout(const QRect& cell) const
{
    using namespace RecordCellLayout;
    using Tone = CellPainter::Tone;
    const QSize calendar = CellPainter::calendarSize;
    const QPoint origin(cell.left() + 10, cell.top() + (cell.height() - calendar.height()) / 2);
    CellPainter::Layout layout;
    layout.append(CellPainter::imageAt(QRect(origin, calendar), calendarImageView));
    // The month in the picture's header, the year on its page.
    layout.append(CellPainter::textAt(QRect(origin.x(), origin.y(), calendar.width(), 12),
                                      monthField,
                                      {8, QFont::Bold, Qt::AlignCenter, Tone::CalendarHeader}));
    layout.append(CellPainter::textAt(
        QRect(origin.x(), origin.y() + 12, calendar.width(), calendar.height() - 12), yearField,
        {11, QFont::Bold, Qt::AlignCenter, Tone::CalendarPage}));

    const QRect amount = blockBefore(cell, cell.right() - margin, 150);
    const int left = origin.x() + calendar.width() + margin;
    const QRect middle(left, cell.top(), amount.left() - margin - left, cell.height());
    layout.append(CellPainter::textAt(
        amount, qnField,
        {.pixelSize = 16, .weight = QFont::Bold, .alignment = Qt::AlignRight | Qt::AlignVCenter}));
    layout.append(CellPainter::textAt(middle, commentField, {.tone = Tone::Secondary}));
    return layout;
}
