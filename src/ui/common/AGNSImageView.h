#pragma once

#include "ImageView.h"

// An image view that reports every press on it, and takes the keyboard focus.
class AGNSImageView : public ImageView {
    Q_OBJECT

public:
    explicit AGNSImageView(QWidget* parent = nullptr);

signals:
    void imageViewMouseClicked(AGNSImageView* view);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
