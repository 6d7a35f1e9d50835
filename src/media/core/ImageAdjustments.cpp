/*
 * Applies the three levels pixel by pixel to a copy of the picture, in 8 or 16 bits a channel. The
 * entry point picks the depth and turns the saturation level into a fixed-point factor. Each pixel
 * is saturated first, as that mixes its channels, and then each channel is looked up in a tone
 * table built once for the whole picture. Alpha passes through unchanged.
 */
#include "ImageAdjustments.h"

#include <QRgb>
#include <QRgba64>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Brightness and contrast act on each channel alone, so one table serves all three: 256
// entries for 8-bit channels, 65536 for 16-bit ones.
template <typename Channel> std::vector<Channel> toneTable(int brightness, int contrast)
{
    constexpr int top = std::numeric_limits<Channel>::max();
    const double shift = brightness / 200.0;
    const double factor = std::pow(2.0, contrast / 100.0);
    std::vector<Channel> table(size_t(top) + 1);
    for (int value = 0; value <= top; ++value) {
        // Brightness is added before the contrast scaling, so contrast stretches the shift too. At
        // brightness 0 and contrast -100 the factor is 0.5, and in 8 bits 0 becomes 64 and 255
        // becomes 191.
        const double toned = (double(value) / top + shift - 0.5) * factor + 0.5;
        table[size_t(value)] = Channel(std::lround(std::clamp(toned, 0.0, 1.0) * top));
    }
    return table;
}

// Fixed point, 256 to 1: Rec. 709 luminance weights, and the saturation factor.
template <typename Channel> void saturate(int& red, int& green, int& blue, int saturation)
{
    if (saturation == 256)
        return;
    constexpr int top = std::numeric_limits<Channel>::max();
    // The weights add up to 256, so a grey pixel is its own luminance and stays as it is. For 200,
    // 100, 100 the luminance is 121; a factor of 512 takes red to 279, clamped to 255, and green
    // and blue to 79.
    const int luminance = (54 * red + 183 * green + 19 * blue) >> 8;
    // The clamp also keeps the results valid as indexes into the tone table.
    red = std::clamp(luminance + (((red - luminance) * saturation) >> 8), 0, top);
    green = std::clamp(luminance + (((green - luminance) * saturation) >> 8), 0, top);
    blue = std::clamp(luminance + (((blue - luminance) * saturation) >> 8), 0, top);
}

QRgb adjusted(QRgb pixel, int saturation, const std::vector<uchar>& tone)
{
    int red = qRed(pixel), green = qGreen(pixel), blue = qBlue(pixel);
    saturate<uchar>(red, green, blue, saturation);
    return qRgba(tone[size_t(red)], tone[size_t(green)], tone[size_t(blue)], qAlpha(pixel));
}

QRgba64 adjusted(QRgba64 pixel, int saturation, const std::vector<quint16>& tone)
{
    int red = pixel.red(), green = pixel.green(), blue = pixel.blue();
    saturate<quint16>(red, green, blue, saturation);
    return QRgba64::fromRgba64(tone[size_t(red)], tone[size_t(green)], tone[size_t(blue)],
                               pixel.alpha());
}

// A picture of 16 bits a channel keeps them.
QImage appliedDeep(const QImage& picture, int saturation, int brightness, int contrast)
{
    QImage result = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_RGBA64
                                                                      : QImage::Format_RGBX64);
    const std::vector<quint16> tone = toneTable<quint16>(brightness, contrast);
    for (int y = 0; y < result.height(); ++y) {
        // scanLine detaches the image if it still shares its pixels with the caller's picture,
        // which therefore stays unchanged.
        auto* line = reinterpret_cast<QRgba64*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = adjusted(line[x], saturation, tone);
    }
    return result;
}

} // namespace

QImage ImageAdjustments::applied(const QImage& picture) const
{
    if (picture.isNull() || isIdentity())
        return picture;
    // Level -100 gives 0, level 0 gives 256 and level 100 gives 512.
    const int factor = int(std::lround((1.0 + saturation / 100.0) * 256));
    // Not premultiplied, so that the channels are the colour itself.
    if (picture.depth() == 64)
        return appliedDeep(picture, factor, brightness, contrast);
    QImage result = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                      : QImage::Format_RGB32);
    const std::vector<uchar> tone = toneTable<uchar>(brightness, contrast);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = adjusted(line[x], factor, tone);
    }
    return result;
}
