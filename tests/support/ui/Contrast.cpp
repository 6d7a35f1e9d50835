/*
 * Computes contrast ratios from colours and applies them to the pixels of a painted image. Areas
 * are in image pixels and are clipped to the image first.
 */
#include "Contrast.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB curve for a channel from 0 to 1, since luminance is a weighted sum of linear
// light.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double Contrast::luminance(const QColor& colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// White and black give 1.05 / 0.05 = 21; dividing the larger by the smaller makes the argument
// order irrelevant.
double Contrast::ratio(const QColor& one, const QColor& other)
{
    const double a = luminance(one) + 0.05;
    const double b = luminance(other) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

QColor Contrast::commonest(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    // An area outside the image leaves 0, a fully transparent black. Between equal counts the hash
    // order decides.
    QRgb best = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgba(best);
}

double Contrast::strongest(const QImage& image, const QRect& area, const QColor& against)
{
    // 1 is the lowest possible ratio, so it is also the answer for an area without pixels.
    double best = 1.0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            best = std::max(best, ratio(QColor::fromRgb(image.pixel(x, y)), against));
    }
    return best;
}
