/*
 * Paints a diagonal gradient, then shifts each pixel by a random amount drawn in a fixed
 * row-by-row order, which makes the result depend on the arguments alone.
 */
#include "NoisyPhoto.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

QImage NoisyPhoto::make(const QSize& size, const QColor& from, const QColor& to, quint32 seed,
                        int amplitude)
{
    QImage photo(size, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    QPainter(&photo).fillRect(photo.rect(), gradient);
    QRandomGenerator noise(seed);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            // The range is lopsided by one: amplitude 10 draws 0 to 19, giving shifts from -10 to
            // 9. One shift serves all three channels, so noise changes brightness rather than
            // tint, except where clamping cuts in.
            const int n = int(noise.bounded(2 * amplitude)) - amplitude;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + n, 255),
                           qBound(0, qBlue(p) + n, 255));
        }
    }
    return photo;
}
