#pragma once

#include <QToolButton>

// One segment of a SegmentedControl. The chosen one is painted in the accent colours: the
// style's pressed look differs from the others by a shade only, invisible in the dark look.
class SegmentButton : public QToolButton {
public:
    explicit SegmentButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
