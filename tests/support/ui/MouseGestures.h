#pragma once

#include <QTest>

#include <functional>

// Mouse gestures as the window system hands them to a widget.
namespace MouseGestures {

// A click; then the second press, the double-click event that follows it and the release.
// Between the two runs what the first click set going (a save whose overlay would swallow the
// second click while it is up).
inline void doubleClick(QWidget* widget, const QPoint& at,
                        const std::function<void()>& betweenClicks = {})
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    if (betweenClicks)
        betweenClicks();
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

} // namespace MouseGestures
