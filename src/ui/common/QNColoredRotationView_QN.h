#pragma once

#include "QNColoredGestureView.h"

// A coloured view whose rotate gestures post "PieRotation_QN" (see QNColoredGestureView).
class QNColoredRotationView_QN : public QNColoredGestureView {
    Q_OBJECT

public:
    explicit QNColoredRotationView_QN(QWidget* parent = nullptr);
};
