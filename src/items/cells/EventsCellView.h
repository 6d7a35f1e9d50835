#pragma once

#include "CellImage.h"
#include "CellPainter.h"
#include "CellText.h"

// The cell of an event: its date, name and description, the repeat and reminder marks, and the
// acknowledge button.
class EventsCellView {
public:
    static constexpr int rowHeight = 45;

    CellText nameField;
    CellText descField;
    CellText monthField;
    CellText dayField;
    CellText yearField;
    CellImage calendarView{.name = QStringLiteral("QNCalendar3")};
    CellImage repeatView;
    CellImage alarmView;
    CellImage ackButton{.hidden = true};

    CellPainter::Layout layout(const QRect& cell) const;
    // Where the acknowledge button lies in a cell.
    static QRect ackButtonRect(const QRect& cell);
};
