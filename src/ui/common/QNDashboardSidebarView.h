#pragma once

#include "QNColoredView.h"

// The sidebar's dark background with a faint noise over its colour. Given a background image
// name it draws as a plain coloured view instead, without noise.
class QNDashboardSidebarView : public QNColoredView {
    Q_OBJECT

public:
    explicit QNDashboardSidebarView(QWidget* parent = nullptr);

    // The noise's opacity; 0 or less draws none.
    double noiseAlpha() const { return m_noiseAlpha; }
    void setNoiseAlpha(double alpha);

    // One tile of monochrome noise for the whole process, made on first use.
    static const QImage& noiseImage();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawBackground(QPainter& painter, const QRect& dirty);

    double m_noiseAlpha = 0.06;
};
