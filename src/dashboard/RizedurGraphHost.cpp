/*
 * Every mouse override runs QChartView's handling first and then calls report(), so the chart has
 * dealt with the event before listeners hear of it. report() turns the pointer into plot-area
 * coordinates and sends the same event out twice, as the mouseHit signal and as a notification.
 */
#include "RizedurGraphHost.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QMouseEvent>

RizedurGraphHost::RizedurGraphHost(QChart* chart, QWidget* parent) : QChartView(chart, parent)
{
    // Without tracking, Qt delivers moves only while a button is held, and "mouseMoved" would not
    // be reported.
    setMouseTracking(true);
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::StrongFocus);
}

QPointF RizedurGraphHost::plotAreaPoint(const QPoint& inView) const
{
    // View to scene to chart, then relative to the plot area's corner: with the corner at (20,
    // 10), chart point (50, 40) becomes (30, 30).
    return chart()->mapFromScene(mapToScene(inView)) - chart()->plotArea().topLeft();
}

void RizedurGraphHost::mouseMoveEvent(QMouseEvent* event)
{
    QChartView::mouseMoveEvent(event);
    report(event->buttons() ? QStringLiteral("mouseDragged") : QStringLiteral("mouseMoved"), event);
}

void RizedurGraphHost::mousePressEvent(QMouseEvent* event)
{
    QChartView::mousePressEvent(event);
    report(QStringLiteral("mouseDown"), event);
}

void RizedurGraphHost::mouseReleaseEvent(QMouseEvent* event)
{
    QChartView::mouseReleaseEvent(event);
    report(QStringLiteral("mouseUp"), event);
}

void RizedurGraphHost::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    emit resized();
}

void RizedurGraphHost::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        event->ignore();
        return;
    }
    QChartView::wheelEvent(event);
}

void RizedurGraphHost::report(const QString& type, const QMouseEvent* event)
{
    const QPoint inView = event->position().toPoint();
    const QPointF at = plotAreaPoint(inView);
    emit mouseHit(type, at, inView);
    // For a move, button() is Qt::NoButton, so "button" is 0 even during a drag.
    NotificationCenter::defaultCenter()->post(NotificationNames::RizedurMouseHit, {},
                                              {{QStringLiteral("type"), type},
                                               {QStringLiteral("x"), at.x()},
                                               {QStringLiteral("y"), at.y()},
                                               {QStringLiteral("button"), int(event->button())}});
}
