/*
 * Posts the resize notification at the first paint, at each resize event and once more when
 * resizing has paused.
 */
#include "BigPieChartView.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

BigPieChartView::BigPieChartView(QWidget* parent) : QNColoredRotationView(parent)
{
    // Each resize event counts as a step of a live resize; the timer marks its end.
    m_settled.setSingleShot(true);
    m_settled.setInterval(settleMilliseconds);
    connect(&m_settled, &QTimer::timeout, this, &BigPieChartView::postResized);
}

void BigPieChartView::paintEvent(QPaintEvent* event)
{
    QNColoredRotationView::paintEvent(event);
    // Cleared before posting, so that a repaint caused by an observer does not post again.
    if (m_initialDraw) {
        m_initialDraw = false;
        postResized();
    }
}

void BigPieChartView::resizeEvent(QResizeEvent* event)
{
    QNColoredRotationView::resizeEvent(event);
    postResized();
    // Restarts the wait, so the timeout comes only after 200 ms without another resize event.
    m_settled.start();
}

void BigPieChartView::postResized()
{
    NotificationCenter::defaultCenter()->post(NotificationNames::BigPieChartViewResized);
}
