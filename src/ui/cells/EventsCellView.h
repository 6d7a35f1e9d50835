#pragma once

#include "CellImage.h"
#include "CellPainter.h"
#include "DatedCellFields.h"

// The cell of an event: its date, name and description, the repeat and reminder marks, and the
// acknowledge button.
class EventsCellView : public DatedCellFields {
public:
    CellImage calendarView{.name = QStringLiteral("QNCalendar3")};
    CellImage repeatView;
    CellImage alarmView;
    CellImage ackButton{.hidden = true};

    CellPainter::Layout layout(const QRect& cell) const;
    // Where the acknowledge button lies in a cell.
    static QRect ackButtonRect(const QRect& cell);
};
