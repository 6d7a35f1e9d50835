#pragma once

#include "QNColoredGestureView.h"

// A coloured view whose rotate gestures post "PieRotation_L" (see QNColoredGestureView).
class QNColoredRotationView_L : public QNColoredGestureView {
    Q_OBJECT

public:
    explicit QNColoredRotationView_L(QWidget* parent = nullptr);
};
