#pragma once

#include "ui/common/QNColoredRotationView.h"

#include <QTimer>

// The container of the value-distribution chart. It posts "BigPieChartViewResized" whenever its
// size changes, once more when the size has settled, and at its first drawing, so that the
// chart lays its pie out again.
class BigPieChartView : public QNColoredRotationView {
    Q_OBJECT

public:
    explicit BigPieChartView(QWidget* parent = nullptr);

    static constexpr int settleMilliseconds = 200;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static void postResized();

    bool m_initialDraw = true; // made in code
    QTimer m_settled;
};
