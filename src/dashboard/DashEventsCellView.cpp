/*
 * Builds on the item screen's event cell and replaces its name text and colour.
 */
#include "DashEventsCellView.h"

#include "dashboard/core/DashboardLists.h"
#include "store/records/QNP_Event.h"
#include "ui/cells/ItemScreenCells.h"

DashEventsCellView DashEventsCellView::forEvent(const QNP_Event& event, const QString& ownerName,
                                                const QDateTime& now)
{
    DashEventsCellView cell;
    // Assigns just the base part, and has to come first because it would overwrite the name set
    // below.
    static_cast<EventsCellView&>(cell) = ItemScreenCells::eventCell(event);
    cell.nameField.text = DashboardLists::eventTitle(event, ownerName);
    cell.nameField.color = DashboardLists::eventNameColor(event, now);
    return cell;
}
