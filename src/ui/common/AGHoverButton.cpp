/*
 * Keeps one flag for whether the pointer is over the button and paints an outline on top of the
 * normal button while it is set. Enter, leave and show events change the flag through
 * setHovered(), which repaints only on a change.
 */
#include "AGHoverButton.h"

#include <QPainter>

AGHoverButton::AGHoverButton(QWidget* parent) : QPushButton(parent) {}

AGHoverButton::AGHoverButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void AGHoverButton::setLineWidth(qint64 width)
{
    m_lineWidth = width;
    update();
}

void AGHoverButton::setLineColor(const QColor& color)
{
    m_lineColor = color;
    update();
}

void AGHoverButton::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    update();
}

void AGHoverButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    if (isEnabled())
        setHovered(true);
}

void AGHoverButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    setHovered(false);
}

void AGHoverButton::showEvent(QShowEvent* event)
{
    QPushButton::showEvent(event);
    setHovered(false);
}

void AGHoverButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!m_hovered)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Looked up at each paint, so the fallback follows a changed palette.
    const QColor color = m_lineColor.isValid() ? m_lineColor : palette().color(QPalette::Highlight);
    // A width of 0 does not hide the outline, since Qt draws a zero-width pen as a one-pixel line.
    painter.setPen(QPen(color, qreal(m_lineWidth)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 5, 5);
}
