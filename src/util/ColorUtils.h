#pragma once

#include <QColor>
#include <QString>

#include <optional>

// Colours written as hexadecimal text, as the screens keep their fixed colours.
class ColorUtils {
public:
    // RRGGBBAA with or without a leading "#" or "0x". Reading stops at the first character that
    // is not a hexadecimal digit, so six digits read as 00RRGGBB and no digits as transparent
    // black.
    static QColor colorFromHex(const QString& text);
    // RRGGBB (the low 24 bits of the value), opaque; no digits give black.
    static QColor colorWithHexColorString(const QString& text);
    // "#RRGGBB" in upper case, each component times 255 cut to a whole number.
    static QString hexColor(const QColor& color);
    // "#rrggbb" in lower case; none for a colour that is not valid.
    static std::optional<QString> hexadecimalValue(const QColor& color);
};
