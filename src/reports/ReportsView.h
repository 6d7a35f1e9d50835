#pragma once

#include "ui/common/QNColoredRotationView.h"

class QTimer;

// The report screen's background. It posts "ReportsViewResized" while it is resized, once more
// when the resizing has stopped, and at its first drawing.
class ReportsView : public QNColoredRotationView {
    Q_OBJECT

public:
    explicit ReportsView(QWidget* parent = nullptr);

    bool initialDraw() const { return m_initialDraw; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static void postResized();

    QTimer* m_resizeEnd;
    bool m_initialDraw = true;
};
