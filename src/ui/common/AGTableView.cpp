#include "AGTableView.h"

#include "AGKeyPressTableViewAdditions.h"

#include <QKeyEvent>

void AGTableView::keyPressEvent(QKeyEvent* event)
{
    const auto delegate = AGKeyPressTableViewAdditions::connectedDelegate(
        this, [this](const QMetaMethod& signal) { return isSignalConnected(signal); });
    if (AGKeyPressTableViewAdditions::performKeyPress(this, event, delegate)) {
        event->accept();
        return;
    }
    ChromeTableView::keyPressEvent(event);
}
