/*
 * Reduces native gestures, touchpad strokes and wheel events to rotate steps and moves back or
 * forward. event() sorts gestures and touches, wheelEvent() takes the wheel, and both pass
 * rotation to rotateWithEvent() and swipes to swipeWithEvent(). Touch strokes go their own way:
 * the begin call stores the positions, and the end call compares them with the last ones and calls
 * goForward() or goBack() itself. An end without a stored begin does nothing.
 */
#include "QNColoredGestureView.h"

#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QWheelEvent>

#include <cmath>

namespace {

// Qt gives wheel angles in eighths of a degree, so a usual notch of 15 degrees counts 120.
constexpr int wheelNotch = 120;
constexpr float swipeTravel = 0.3f;

QNColoredGestureView::Touches padPositions(const QTouchEvent& event)
{
    QNColoredGestureView::Touches touches;
    // Keyed by point ID, so that the end of a stroke can pair each finger with its own start.
    for (const QEventPoint& point : event.points())
        touches.insert(point.id(), point.normalizedPosition());
    return touches;
}

} // namespace

QNColoredGestureView::QNColoredGestureView(const QString& notificationName, QWidget* parent)
    : QNColoredView(parent), m_notificationName(notificationName)
{
    // Without this attribute Qt sends the widget no touch events.
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void QNColoredGestureView::rotateWithEvent(double degrees)
{
    // Added before posting, so an observer that reads rotationAngle() finds this step included.
    m_rotationAngle += degrees;
    NotificationCenter::defaultCenter()->post(m_notificationName, degrees);
}

void QNColoredGestureView::swipeWithEvent(double deltaX)
{
    if (deltaX > 0)
        goBack();
    else if (deltaX < 0)
        goForward();
}

void QNColoredGestureView::beginGestureWithEvent(const Touches& touches)
{
    if (recognizeTwoFingerGestures())
        m_twoFingersTouches = touches;
}

void QNColoredGestureView::endGestureWithEvent(const Touches& touches)
{
    if (!m_twoFingersTouches)
        return;
    const Touches start = *m_twoFingersTouches;
    // Cleared before the early returns below, so one begin serves at most one end.
    m_twoFingersTouches.reset();
    QList<float> travels;
    for (auto touch = touches.constBegin(); touch != touches.constEnd(); ++touch) {
        const auto begun = start.constFind(touch.key());
        if (begun != start.constEnd())
            travels.append(float(touch.value().x() - begun->x()));
    }
    // Fewer than two fingers present at both begin and end make no stroke.
    if (travels.size() < 2)
        return;
    float sum = 0;
    for (float travel : travels)
        sum += travel;
    // Two fingers moving 0.2 to the right sum to 0.4 and go forward; with the setting on, the sum
    // is -0.4 and goes back.
    if (UserDefaults::boolForKey(QStringLiteral("com.apple.swipescrolldirection")))
        sum = -sum;
    // The threshold applies to the sum, not to each finger: two fingers moving 0.16 each give 0.32
    // and pass.
    if (std::fabs(sum) < swipeTravel)
        return;
    if (sum > 0)
        goForward();
    else
        goBack();
}

bool QNColoredGestureView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::NativeGesture: {
        const auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::RotateNativeGesture) {
            rotateWithEvent(gesture->value());
        } else if (gesture->gestureType() == Qt::SwipeNativeGesture) {
            // The swipe comes as an angle: 0 is to the right, 180 to the left.
            const double x = -std::cos(qDegreesToRadians(gesture->value()));
            // 0 degrees gives x = -1, which goes forward, and 180 gives 1, which goes back.
            // Directions steeper than 60 degrees from the horizontal, such as 90, become 0 and do
            // nothing.
            swipeWithEvent(std::fabs(x) > 0.5 ? x : 0.0);
        }
        // Other native gestures, such as a pinch, are reported as handled too and do not reach the
        // base class.
        return true;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        const auto* touch = static_cast<QTouchEvent*>(event);
        if (touch->device()->type() != QInputDevice::DeviceType::TouchPad)
            return QNColoredView::event(event);
        if (event->type() == QEvent::TouchBegin)
            beginGestureWithEvent(padPositions(*touch));
        else if (event->type() == QEvent::TouchEnd)
            endGestureWithEvent(padPositions(*touch));
        // Accepting the begin matters most: Qt sends the updates and the end of a touch sequence
        // only to a widget that took its begin.
        event->accept();
        return true;
    }
    default:
        return QNColoredView::event(event);
    }
}

void QNColoredGestureView::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    if ((event->modifiers() & Qt::ControlModifier) && delta.y() != 0) {
        // A delta of 120 turns by 15 degrees, one of -40 by -5.
        rotateWithEvent(delta.y() * 15.0 / wheelNotch);
        event->accept();
        return;
    }
    // A touchpad scroll comes in many small events between its begin and end: it swipes once.
    if (event->phase() == Qt::ScrollBegin || event->phase() == Qt::ScrollEnd) {
        m_horizontalScroll = 0;
        m_swipedThisScroll = false;
    }
    // Mostly vertical scrolling goes to the base class; equal amounts both ways count as
    // horizontal.
    if (delta.x() == 0 || std::abs(delta.x()) < std::abs(delta.y()))
        return QNColoredView::wheelEvent(event);
    event->accept();
    // Deltas of 50, 50 and 50 add up to 50, 100 and 150: the third one passes a notch and swipes
    // back.
    m_horizontalScroll += delta.x();
    if (m_swipedThisScroll || std::abs(m_horizontalScroll) < wheelNotch)
        return;
    swipeWithEvent(m_horizontalScroll);
    m_horizontalScroll = 0;
    // A plain wheel reports no phase, so there each further notch swipes again; in a phased scroll
    // the flag holds until the next begin or end.
    m_swipedThisScroll = event->phase() != Qt::NoScrollPhase;
}
