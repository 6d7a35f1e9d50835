#pragma once

#include "QNColoredView.h"

#include <QHash>
#include <QPointF>

#include <optional>

// What the rotation views share: a coloured view that turns rotate gestures into a
// notification carrying each step's degrees, and horizontal swipes into goForward() and
// goBack(), the points where its kinds act.
//
// Where the window system sends gestures (QNativeGestureEvent), rotate and swipe come from
// there, and a two-finger touchpad stroke is followed from its touches. Elsewhere Ctrl and
// the wheel rotate (15 degrees a notch) and a horizontal wheel or touchpad scroll swipes.
class QNColoredGestureView : public QNColoredView {
    Q_OBJECT

public:
    // The sum of all rotate steps so far, in degrees.
    double rotationAngle() const { return m_rotationAngle; }

    // One rotate step: adds it to rotationAngle() and posts the notification with the step.
    void rotateWithEvent(double degrees);
    // A swipe's horizontal delta: above 0 goes back, below 0 forward, 0 nothing.
    void swipeWithEvent(double deltaX);
    virtual bool recognizeTwoFingerGestures() const { return true; }
    // A touchpad stroke with two fingers or more, by each touch's position on the pad (0 to
    // 1 across) under its ID: a summed sideways travel of 0.3 or more goes forward (to the
    // right) or back, the other way round with natural scrolling (the setting
    // "com.apple.swipescrolldirection"). Touches that did not begin with the stroke count not.
    using Touches = QHash<int, QPointF>;
    void beginGestureWithEvent(const Touches& touches);
    void endGestureWithEvent(const Touches& touches);

    virtual void goForward() {}
    virtual void goBack() {}

protected:
    QNColoredGestureView(const QString& notificationName, QWidget* parent);

    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QString m_notificationName;
    std::optional<Touches> m_twoFingersTouches;
    double m_rotationAngle = 0;
    int m_horizontalScroll = 0;
    bool m_swipedThisScroll = false;
};
