/*
 * Has the inherited gesture code post its rotate steps as PieRotation_L.
 */
#include "QNColoredRotationView_L.h"

#include "platform/NotificationNames.h"

QNColoredRotationView_L::QNColoredRotationView_L(QWidget* parent)
    : QNColoredGestureView(NotificationNames::PieRotation_L, parent)
{
}
