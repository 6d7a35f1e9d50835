/*
 * Strokes a slide's rounded selection line inside its frame. An invalid colour, the initial state,
 * draws nothing, and a changed one asks the owner to redraw.
 */
#include "AAPLSlideBorderView.h"

#include <QPainter>
#include <QPainterPath>

void AAPLSlideBorderView::setBorderColor(const QColor& color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    if (m_needsDisplay)
        m_needsDisplay();
}

void AAPLSlideBorderView::paint(QPainter& painter) const
{
    if (!m_borderColor.isValid())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The line lies inside the frame, as a layer's border does.
    const qreal half = borderWidth / 2;
    painter.setPen(QPen(m_borderColor, borderWidth));
    painter.setBrush(Qt::NoBrush);
    // The pen's centre runs at radius 10 - 2.5 = 7.5, which leaves the outer edge at 10.
    painter.drawRoundedRect(m_frame.adjusted(half, half, -half, -half), cornerRadius - half,
                            cornerRadius - half);
    painter.restore();
}
