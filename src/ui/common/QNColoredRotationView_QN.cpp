/*
 * Sets PieRotation_QN as the notification that inherited rotate handling posts.
 */
#include "QNColoredRotationView_QN.h"

#include "platform/NotificationNames.h"

QNColoredRotationView_QN::QNColoredRotationView_QN(QWidget* parent)
    : QNColoredGestureView(NotificationNames::PieRotation_QN, parent)
{
}
