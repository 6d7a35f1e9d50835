/*
 * Builds a popover's body and arrow as one closed path and paints it. The setters store their
 * values and schedule a repaint, while outline() is static and leaves the view alone, so its
 * result takes effect only through setClippingPath(). paintEvent() works from the outside in, each
 * step painting over the one before.
 */
#include "PopoverClippingView.h"

#include <QPainter>

PopoverClippingView::PopoverClippingView(QWidget* parent) : QWidget(parent) {}

void PopoverClippingView::setClippingPath(const QPainterPath& path)
{
    if (path == m_path)
        return;
    m_path = path;
    update();
}

void PopoverClippingView::setBackground(const QColor& color)
{
    m_background = color;
    update();
}

void PopoverClippingView::setBorder(const QColor& color, qreal width)
{
    m_border = color;
    m_borderWidth = width;
    update();
}

// Runs clockwise from the top left, so the bottom and left sides reach tip + w before tip - w. tip
// is in the body's coordinates, not an offset: body left 10, top 10, tip 60, height 8 and half
// width 10 give (50,10), (60,2), (70,10). Nothing clamps it; keep it radius + w from the corners.
QPainterPath PopoverClippingView::outline(const QRectF& body, Qt::Edge arrowSide, qreal tip,
                                          qreal arrowHeight, qreal arrowHalfWidth, qreal radius)
{
    const qreal l = body.left(), t = body.top(), r = body.right(), b = body.bottom();
    const qreal h = arrowHeight, w = arrowHalfWidth;
    QPainterPath path;
    path.moveTo(l + radius, t);
    if (arrowSide == Qt::TopEdge) {
        path.lineTo(tip - w, t);
        path.lineTo(tip, t - h);
        path.lineTo(tip + w, t);
    }
    path.lineTo(r - radius, t);
    path.quadTo(r, t, r, t + radius);
    if (arrowSide == Qt::RightEdge) {
        path.lineTo(r, tip - w);
        path.lineTo(r + h, tip);
        path.lineTo(r, tip + w);
    }
    path.lineTo(r, b - radius);
    path.quadTo(r, b, r - radius, b);
    if (arrowSide == Qt::BottomEdge) {
        path.lineTo(tip + w, b);
        path.lineTo(tip, b + h);
        path.lineTo(tip - w, b);
    }
    path.lineTo(l + radius, b);
    path.quadTo(l, b, l, b - radius);
    if (arrowSide == Qt::LeftEdge) {
        path.lineTo(l, tip + w);
        path.lineTo(l - h, tip);
        path.lineTo(l, tip - w);
    }
    path.lineTo(l, t + radius);
    path.quadTo(l, t, l + radius, t);
    path.closeSubpath();
    return path;
}

void PopoverClippingView::paintEvent(QPaintEvent*)
{
    if (m_path.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    clearBG(painter, Qt::transparent);
    painter.fillPath(m_path, m_background);
    // A zero-width QPen would still draw a one-pixel line, hence the test.
    if (m_borderWidth > 0)
        painter.strokePath(m_path, QPen(m_border, m_borderWidth));
    drawFrame(painter);
}

// Whatever lies outside the outline becomes the colour (transparent: the window's corners and
// the sides of the arrow show what is behind the popover).
void PopoverClippingView::clearBG(QPainter& painter, const QColor& color) const
{
    painter.save();
    QPainterPath outside;
    outside.addRect(rect());
    outside = outside.subtracted(m_path);
    // Source replaces pixels; under the default mode, painting transparent would change nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillPath(outside, color);
    painter.restore();
}

void PopoverClippingView::drawFrame(QPainter& painter) const
{
    QColor accent = palette().color(QPalette::Highlight);
    accent.setAlphaF(0.5);
    painter.save();
    painter.strokePath(m_path, QPen(accent, 1.5));
    painter.restore();
}
