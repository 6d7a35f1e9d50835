#pragma once

#include <QColor>
#include <QRectF>

#include <functional>

class QPainter;

// The selection border of a slide: a 5-point line with rounded corners in its colour, none
// without one. Painted by the album's grid inside the slide's carrier.
class AAPLSlideBorderView {
public:
    static constexpr qreal borderWidth = 5.0;
    static constexpr qreal cornerRadius = 10.0;

    explicit AAPLSlideBorderView(const QRectF& frame) : m_frame(frame) {}

    QRectF frame() const { return m_frame; }
    QColor borderColor() const { return m_borderColor; }
    // Marks the border for redisplay only when the colour changes.
    void setBorderColor(const QColor& color);
    void setNeedsDisplay(std::function<void()> needsDisplay)
    {
        m_needsDisplay = std::move(needsDisplay);
    }

    void paint(QPainter& painter) const;

private:
    QRectF m_frame;
    QColor m_borderColor;
    std::function<void()> m_needsDisplay;
};
