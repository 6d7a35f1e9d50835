/*
 * Paints a dimming layer under an opacity effect and ends mouse and wheel events here, since an
 * ignored one would pass on to the parent widget.
 */
#include "BackgroundView.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

BackgroundView::BackgroundView(QWidget* parent)
    : QWidget(parent), m_opacity(new QGraphicsOpacityEffect(this))
{
    // The effect changes painting only, so the view takes presses even at 0.
    m_opacity->setOpacity(0);
    setGraphicsEffect(m_opacity);
}

qreal BackgroundView::alphaValue() const
{
    return m_opacity->opacity();
}

void BackgroundView::setAlphaValue(qreal alpha)
{
    m_opacity->setOpacity(alpha);
}

void BackgroundView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The two opacities multiply: at alphaValue 0.5 the black covers about a quarter.
    painter.fillRect(rect(), QColor(0, 0, 0, 128));
}

void BackgroundView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void BackgroundView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void BackgroundView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void BackgroundView::wheelEvent(QWheelEvent* event)
{
    event->accept();
}
