/*
 * Supplies the PieRotation notification name to the shared gesture base class.
 */
#include "QNColoredRotationView.h"

#include "platform/NotificationNames.h"

QNColoredRotationView::QNColoredRotationView(QWidget* parent)
    : QNColoredGestureView(NotificationNames::PieRotation, parent)
{
}
