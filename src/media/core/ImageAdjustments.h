#pragma once

#include <QImage>

// Brightness, contrast and saturation of a picture as the adjustment panel sets them: each a
// level from -100 to 100, 0 leaving the picture as it is.
struct ImageAdjustments {
    int brightness = 0;
    int contrast = 0;
    int saturation = 0;

    static constexpr int minimumLevel = -100;
    static constexpr int maximumLevel = 100;

    bool isIdentity() const { return brightness == 0 && contrast == 0 && saturation == 0; }
    // The picture with the adjustments applied, its alpha and its 16-bit channels kept. Brightness
    // shifts every channel by up to half the range, contrast scales the distance from mid-grey by 2
    // to the power level / 100, saturation scales the distance from the pixel's luminance by 1 +
    // level / 100 (grey at -100).
    QImage applied(const QImage& picture) const;

    bool operator==(const ImageAdjustments&) const = default;
};
