/*
 * Strokes a rounded border over the picture that the base class has painted, using the values last
 * given to setBorder().
 */
#include "AGClickableImageLocView.h"

#include <QPainter>

#include <algorithm>

void AGClickableImageLocView::setBorder(const QColor& color, qreal width, qreal cornerRadius)
{
    m_borderColor = color;
    m_borderWidth = width;
    m_cornerRadius = cornerRadius;
    update();
}

void AGClickableImageLocView::paintEvent(QPaintEvent* event)
{
    AGClickableImageView::paintEvent(event);
    if (m_borderWidth <= 0)
        return;
    // Stroked inside the edges, so that the whole width shows.
    const qreal inset = m_borderWidth / 2;
    // The radius is that of the stroke's centre line: width 4 and corner radius 10 give 8, so the
    // outer edge curves at 10. It stops at 0 when the corner radius is less than half the width.
    const qreal radius = std::max<qreal>(0, m_cornerRadius - inset);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_borderColor, m_borderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
}
