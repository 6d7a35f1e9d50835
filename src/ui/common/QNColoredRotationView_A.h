#pragma once

#include "QNColoredGestureView.h"

// A coloured view whose rotate gestures post "PieRotation_A" (see QNColoredGestureView), by
// which the value-distribution chart turns its pie.
class QNColoredRotationView_A : public QNColoredGestureView {
    Q_OBJECT

public:
    explicit QNColoredRotationView_A(QWidget* parent = nullptr);
};
