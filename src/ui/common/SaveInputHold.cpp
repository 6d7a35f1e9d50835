/*
 * Filters the whole application's events and drops input to widgets and windows while QNData
 * reports its records as held.
 */
#include "SaveInputHold.h"

#include "ProgressHud.h"
#include "store/data/QNData.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

void SaveInputHold::install()
{
    static QPointer<SaveInputHold> installed;
    // The application owns the filter and the QPointer clears with it, so repeated calls install
    // nothing more.
    if (installed || !QCoreApplication::instance())
        return;
    installed = new SaveInputHold(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}

bool SaveInputHold::eventFilter(QObject* watched, QEvent* event)
{
    if (ProgressHud::isInput(event->type()) &&
        (watched->isWidgetType() || watched->isWindowType()) && QNData::shared()->recordsHeld()) {
        // An accepted override keeps window shortcuts from firing on the swallowed key.
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
