#pragma once

#include "QNColoredGestureView.h"

// A coloured view whose rotate gestures post "PieRotation" (see QNColoredGestureView); the
// chart and report screens' own views derive from it.
class QNColoredRotationView : public QNColoredGestureView {
    Q_OBJECT

public:
    explicit QNColoredRotationView(QWidget* parent = nullptr);
};
