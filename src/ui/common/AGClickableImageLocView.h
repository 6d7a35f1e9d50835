#pragma once

#include "AGClickableImageView.h"

#include <QColor>

// The clickable image of the location screen: the same behaviour as AGClickableImageView, and
// a border along its edges with rounded corners, drawn over the image, which the screen sets.
class AGClickableImageLocView : public AGClickableImageView {
    Q_OBJECT

public:
    using AGClickableImageView::AGClickableImageView;

    // A width of 0 draws no border.
    void setBorder(const QColor& color, qreal width, qreal cornerRadius);
    QColor borderColor() const { return m_borderColor; }
    qreal borderWidth() const { return m_borderWidth; }
    qreal cornerRadius() const { return m_cornerRadius; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_borderColor;
    qreal m_borderWidth = 0;
    qreal m_cornerRadius = 0;
};
