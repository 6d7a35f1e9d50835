#pragma once

#include <QImage>
#include <QRadialGradient>
#include <QRectF>

#include <functional>

class QPainter;

// The background behind the album's grid: a pale yellow radial gradient, or an image that fills
// the bounds, keeps its proportions and is centred on the axis that overflows.
class AAPLSlideTableBackgroundView {
public:
    AAPLSlideTableBackgroundView();

    QImage image() const { return m_image; }
    // Redraws only when the image changes.
    void setImage(const QImage& image);
    void setNeedsDisplay(std::function<void()> needsDisplay)
    {
        m_needsDisplay = std::move(needsDisplay);
    }

    // Where the image is drawn for the bounds.
    QRectF imageRect(const QRectF& bounds) const;
    void paint(QPainter& painter, const QRectF& bounds) const;

private:
    QColor m_start;
    QColor m_end;
    QImage m_image;
    std::function<void()> m_needsDisplay;
};
