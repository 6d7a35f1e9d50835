#pragma once

#include <QChartView>

// The host of the value-distribution pie. It hands each mouse event to the chart first, so
// that a press on a slice has reached the slice, then reports it to its screen (and posts
// "RizedurMouseHit") with the pointer in the plot area's coordinates.
class RizedurGraphHost : public QChartView {
    Q_OBJECT

public:
    explicit RizedurGraphHost(QChart* chart, QWidget* parent = nullptr);

    // The pointer in plot-area coordinates.
    QPointF plotAreaPoint(const QPoint& inView) const;

signals:
    // type: "mouseMoved", "mouseDown", "mouseDragged" or "mouseUp"; inView in this view.
    void mouseHit(const QString& type, const QPointF& inPlotArea, const QPoint& inView);
    // The view took another size; the chart lays itself out for it later.
    void resized();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Ctrl and the wheel turn the pie: left to the rotation view around the host.
    void wheelEvent(QWheelEvent* event) override;

private:
    void report(const QString& type, const QMouseEvent* event);
};
