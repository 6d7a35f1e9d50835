#include "ImageAdjustments.h"

#include <QRgb>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Table = std::array<uchar, 256>;

// Brightness and contrast act on each channel alone, so one table serves all three.
Table toneTable(int brightness, int contrast)
{
    const double shift = brightness / 200.0;
    const double factor = std::pow(2.0, contrast / 100.0);
    Table table{};
    for (int value = 0; value < 256; ++value) {
        const double toned = (value / 255.0 + shift - 0.5) * factor + 0.5;
        table[size_t(value)] = uchar(std::lround(std::clamp(toned, 0.0, 1.0) * 255));
    }
    return table;
}

int clampChannel(int value)
{
    return std::clamp(value, 0, 255);
}

// Fixed point, 256 to 1: Rec. 709 luminance weights, and the saturation factor.
QRgb adjusted(QRgb pixel, int saturation, const Table& tone)
{
    int red = qRed(pixel), green = qGreen(pixel), blue = qBlue(pixel);
    if (saturation != 256) {
        const int luminance = (54 * red + 183 * green + 19 * blue) >> 8;
        red = clampChannel(luminance + (((red - luminance) * saturation) >> 8));
        green = clampChannel(luminance + (((green - luminance) * saturation) >> 8));
        blue = clampChannel(luminance + (((blue - luminance) * saturation) >> 8));
    }
    return qRgba(tone[size_t(red)], tone[size_t(green)], tone[size_t(blue)], qAlpha(pixel));
}

} // namespace

QImage ImageAdjustments::applied(const QImage& picture) const
{
    if (picture.isNull() || isIdentity())
        return picture;
    // Not premultiplied, so that the channels are the colour itself.
    QImage result = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                      : QImage::Format_RGB32);
    const Table tone = toneTable(brightness, contrast);
    const int factor = int(std::lround((1.0 + saturation / 100.0) * 256));
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = adjusted(line[x], factor, tone);
    }
    return result;
}
