#pragma once

#include "ui/common/QNColoredRotationView.h"

class QTimer;

// The report screen's background: white in the light look, the window's colour in the dark one,
// under texts in the palette's colours. It posts "ReportsViewResized" while it is resized, once
// more when the resizing has stopped, and at its first drawing.
class ReportsView : public QNColoredRotationView {
    Q_OBJECT

public:
    explicit ReportsView(QWidget* parent = nullptr);

    bool initialDraw() const { return m_initialDraw; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static void postResized();
    void followAppearance();

    QTimer* m_resizeEnd;
    bool m_initialDraw = true;
};
