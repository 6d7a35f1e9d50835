/*
 * Paints a dark background with a tiled noise texture added to it, unless a background image name
 * hands the painting back to the base class.
 */
#include "QNDashboardSidebarView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>

QNDashboardSidebarView::QNDashboardSidebarView(QWidget* parent) : QNColoredView(parent)
{
    setBackgroundColor(QColor::fromRgbF(40.0f / 255, 40.0f / 255, 40.0f / 255));
}

void QNDashboardSidebarView::setNoiseAlpha(double alpha)
{
    m_noiseAlpha = alpha;
    update();
}

// Random brightness per pixel, tinted the warm grey of a monochrome filter's default colour.
const QImage& QNDashboardSidebarView::noiseImage()
{
    static const QImage noise = [] {
        QImage image(128, 128, QImage::Format_RGB32);
        QRandomGenerator* random = QRandomGenerator::global();
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int level = int(random->bounded(256));
                // A level of 200 becomes red 120, green 90 and blue 60. Multiplying before
                // dividing matters in integers, where 6 / 10 alone would be 0.
                line[x] = qRgb(level * 6 / 10, level * 45 / 100, level * 3 / 10);
            }
        }
        return image;
    }();
    return noise;
}

void QNDashboardSidebarView::paintEvent(QPaintEvent* event)
{
    if (!backgroundImageName().isNull())
        return QNColoredView::paintEvent(event);
    QPainter painter(this);
    drawBackground(painter, event->rect());
}

void QNDashboardSidebarView::drawBackground(QPainter& painter, const QRect& dirty)
{
    if (backgroundColor().isValid())
        painter.fillRect(dirty, backgroundColor());
    // Written as a negation so that a NaN alpha draws no noise either.
    if (!(m_noiseAlpha > 0))
        return;
    painter.save();
    // Plus adds the noise to the colour and so can only brighten it: at opacity 0.06 a red of 120
    // lifts 40 to about 47.
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.setOpacity(m_noiseAlpha);
    painter.fillRect(rect(), QBrush(noiseImage()));
    painter.restore();
}
