/*
 * Each setter stores its value and schedules a repaint, and paintEvent() draws the whole box from
 * the stored values.
 */
#include "RoundedBoxView.h"

#include <QPainter>

void RoundedBoxView::setBorderWidth(qreal width)
{
    m_borderWidth = width;
    update();
}

void RoundedBoxView::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void RoundedBoxView::setBorderColor(const QColor& color)
{
    m_borderColor = color;
    update();
}

void RoundedBoxView::setFillColor(const QColor& color)
{
    m_fillColor = color;
    update();
}

void RoundedBoxView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_borderColor, m_borderWidth));
    painter.setBrush(m_fillColor);
    // The pen is centred on the outline, so half its width would fall outside the widget: a border
    // of 3 needs an inset of 1.5.
    const qreal inset = m_borderWidth / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_cornerRadius,
                            m_cornerRadius);
}
