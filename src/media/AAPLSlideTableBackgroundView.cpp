/*
 * Fills the area behind the slides with an image if one is set, otherwise with a radial gradient.
 * Changing the image triggers the redraw callback.
 */
#include "AAPLSlideTableBackgroundView.h"

#include <QPainter>

#include <cmath>

AAPLSlideTableBackgroundView::AAPLSlideTableBackgroundView()
    : m_start(QColor::fromRgbF(0.969f, 0.99f, 0.852f, 1.0f)),
      m_end(QColor::fromRgbF(1.0f, 0.996f, 0.618f, 1.0f))
{
}

void AAPLSlideTableBackgroundView::setImage(const QImage& image)
{
    if (image == m_image)
        return;
    m_image = image;
    if (m_needsDisplay)
        m_needsDisplay();
}

QRectF AAPLSlideTableBackgroundView::imageRect(const QRectF& bounds) const
{
    const qreal iw = m_image.width();
    const qreal ih = m_image.height();
    if (iw <= 0 || ih <= 0)
        return {};
    // The larger scale wins, so the image covers both axes. A 100x100 image in 400x200 bounds has
    // scales 4 and 2, and becomes 400x400 at y = 100 - 200 = -100.
    const qreal sx = bounds.width() / iw;
    const qreal sy = bounds.height() / ih;
    if (sx > sy)
        return {bounds.x(), bounds.y() + bounds.height() / 2 - sx * ih / 2, bounds.width(),
                sx * ih};
    return {bounds.x() + bounds.width() / 2 - sy * iw / 2, bounds.y(), sy * iw, bounds.height()};
}

void AAPLSlideTableBackgroundView::paint(QPainter& painter, const QRectF& bounds) const
{
    if (!m_image.isNull()) {
        painter.drawImage(imageRect(bounds), m_image);
        return;
    }
    // Half the diagonal puts the end colour exactly at the corners.
    const qreal radius = std::hypot(bounds.width(), bounds.height()) / 2;
    QRadialGradient gradient(bounds.center(), radius);
    gradient.setColorAt(0, m_start);
    gradient.setColorAt(1, m_end);
    painter.fillRect(bounds, gradient);
}
