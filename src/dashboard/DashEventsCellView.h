#pragma once

#include "ui/cells/EventsCellView.h"

#include <QDateTime>

class QNP_Event;

// The cell of an upcoming event on the dashboard: the item screen's event cell, with the name
// of the event's item or location in brackets after its own and a one-off event's name coloured
// by its state. The acknowledge button is shown for every dated event.
class DashEventsCellView : public EventsCellView {
public:
    // ownerName: the event's item's or location's name, empty when it has none.
    static DashEventsCellView forEvent(const QNP_Event& event, const QString& ownerName,
                                       const QDateTime& now);
};
