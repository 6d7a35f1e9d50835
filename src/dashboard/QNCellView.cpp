/*
 * Works out where the parts of a snapshot row go: the calendar picture with month and year at the
 * left, the amount at the right, the note in what remains. layout paints nothing itself but
 * returns the list of placed parts, and it takes the amount's width from amountWidth.
 * amountWidthFor computes a width that suits a whole set of amounts.
 */
#include "QNCellView.h"

#include "ui/cells/RecordCellLayout.h"

#include <QFontMetrics>

#include <algorithm>

int QNCellView::amountWidthFor(const QFont& tableFont, const QStringList& amounts)
{
    QFont font(tableFont);
    // Size and weight have to match the style the amount is laid out with, or the measured width
    // would not fit the text.
    font.setPixelSize(amountStyle.pixelSize);
    font.setWeight(amountStyle.weight);
    const QFontMetrics metrics(font);
    // An empty list gives this least width of 150. A text 120 wide leaves it at 150, one 160 wide
    // raises it to 164.
    int width = leastAmountWidth;
    // A few pixels more than the text, which the painter's rounding may need.
    for (const QString& amount : amounts)
        width = std::max(width, metrics.horizontalAdvance(amount) + 4);
    return width;
}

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

    const QRect amount = blockBefore(cell, cell.right() - margin, amountWidth);
    const int left = origin.x() + calendar.width() + margin;
    // In a narrow cell the amount can begin left of the note; the note's width is then 0 and not
    // negative.
    const QRect middle(left, cell.top(), std::max(0, amount.left() - margin - left), cell.height());
    layout.append(CellPainter::textAt(amount, qnField, amountStyle));
    layout.append(CellPainter::textAt(middle, commentField, {.tone = Tone::Secondary}));
    return layout;
}
