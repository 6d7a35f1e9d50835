/*
 * Lays an event's marks out from the right edge inwards, button, reminder, repeat, and leaves the
 * rest to the date and title.
 */
#include "EventsCellView.h"

#include "RecordCellLayout.h"

namespace {

constexpr int markSide = 18;
constexpr int buttonSide = 24;

} // namespace

// layout() takes the button's place from here as well, so the drawn button and the rectangle given
// to callers always agree.
QRect EventsCellView::ackButtonRect(const QRect& cell)
{
    using namespace RecordCellLayout;
    return squareBefore(cell, cell.right() - margin, buttonSide);
}

CellPainter::Layout EventsCellView::layout(const QRect& cell) const
{
    using namespace RecordCellLayout;
    const QRect button = ackButtonRect(cell);
    const QRect alarm = squareBefore(cell, button.left() - margin, markSide);
    const QRect repeat = squareBefore(cell, alarm.left() - 6, markSide);
    CellPainter::Layout layout;
    placeDateAndTitle(layout, cell, *this, calendarView, repeat.left());
    // Hidden fields are placed too; painting leaves them out.
    layout.append(CellPainter::imageAt(repeat, repeatView));
    layout.append(CellPainter::imageAt(alarm, alarmView));
    layout.append(CellPainter::imageAt(button, ackButton));
    return layout;
}
