/*
 * Offers each key press to the connected signals first and leaves the rest to ChromeTableView.
 */
#include "AGTableView.h"

#include "AGKeyPressTableViewAdditions.h"

void AGTableView::keyPressEvent(QKeyEvent* event)
{
    if (!AGKeyPressTableViewAdditions::handleKeyPress(
            this, event, [this](const QMetaMethod& signal) { return isSignalConnected(signal); }))
        ChromeTableView::keyPressEvent(event);
}
