#pragma once

#include "ImageView.h"

#include <QPointF>

// An image view that reports double clicks: every press that continues a run of clicks (the
// second, the third, ...) emits imageDoubleClick once, so a triple click reports twice. A
// single click does nothing. Presses are not passed on.
class AGClickableImageView : public ImageView {
    Q_OBJECT

public:
    explicit AGClickableImageView(QWidget* parent = nullptr);

signals:
    void imageDoubleClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void countClick(QMouseEvent* event);

    int m_clickCount = 0;
    quint64 m_lastPress = 0;
    QPointF m_lastPosition;
};
