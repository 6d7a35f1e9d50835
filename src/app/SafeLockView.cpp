/*
 * Paints an image turned by a stored angle in a widget of fixed size; setting the angle schedules
 * the repaint.
 */
#include "SafeLockView.h"

#include "ui/common/NamedImages.h"

#include <QPainter>

namespace {
const QSize kSize(96, 96);
}

SafeLockView::SafeLockView(QWidget* parent) : QWidget(parent)
{
    setFixedSize(kSize);
}

void SafeLockView::setRotation(qreal degrees)
{
    m_rotation = degrees;
    update();
}

QSize SafeLockView::sizeHint() const
{
    return kSize;
}

void SafeLockView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Turning works about the origin, so it is moved to the centre, (48, 48) here, and back again
    // afterwards.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(m_rotation);
    painter.translate(-width() / 2.0, -height() / 2.0);
    painter.drawPixmap(
        0, 0, NamedImages::pixmap(QStringLiteral("SafeLock"), size(), devicePixelRatioF()));
}
