/*
 * Passes the gesture base class PieRotation_A as the name to post.
 */
#include "QNColoredRotationView_A.h"

#include "platform/NotificationNames.h"

QNColoredRotationView_A::QNColoredRotationView_A(QWidget* parent)
    : QNColoredGestureView(NotificationNames::PieRotation_A, parent)
{
}
