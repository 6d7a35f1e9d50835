/*
 * Turns hexadecimal text into colours and back. Both readers scan the text into one 32-bit number
 * and take its bytes apart by shifting; both writers share hexText and differ in the factor and
 * the letter case.
 */
#include "ColorUtils.h"

#include <algorithm>
#include <limits>

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Reads as a hexadecimal scanner does: leading white space and an optional "0x" skipped, digits
// up to the first other character, a value too large for 32 bits held at the largest.
quint32 scanHex(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    // The prefix is skipped only when a digit follows it; otherwise the scan reads the "0" and
    // stops at the "x".
    if (i + 2 < text.size() && text.at(i) == u'0' &&
        (text.at(i + 1) == u'x' || text.at(i + 1) == u'X') && hexDigit(text.at(i + 2)) >= 0)
        i += 2;
    quint64 value = 0;
    // Capping at each step keeps the product within 64 bits however long the text is: "123456789"
    // passes the limit at its ninth digit and gives FFFFFFFF.
    for (; i < text.size() && hexDigit(text.at(i)) >= 0; ++i)
        value = std::min<quint64>(value * 16 + hexDigit(text.at(i)),
                                  std::numeric_limits<quint32>::max());
    return quint32(value);
}

int byteOf(quint32 value, int shift)
{
    return int((value >> shift) & 0xff);
}

QString twoDigits(int value, bool upperCase)
{
    const QString digits = QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
    return upperCase ? digits.toUpper() : digits;
}

QString hexText(const QColor& color, double factor, bool upperCase)
{
    const QColor rgb = color.toRgb();
    // The cast cuts, so the factor decides the byte: a component of 0.999 gives FE with 255 but ff
    // with 255.99998. That factor stays below 256 so that 1.0 still gives two digits.
    return u'#' + twoDigits(int(rgb.redF() * factor), upperCase) +
           twoDigits(int(rgb.greenF() * factor), upperCase) +
           twoDigits(int(rgb.blueF() * factor), upperCase);
}

} // namespace

QColor ColorUtils::colorFromHex(const QString& text)
{
    const quint32 value = scanHex(text.startsWith(u'#') ? QStringView(text).mid(1) : text);
    return QColor(byteOf(value, 24), byteOf(value, 16), byteOf(value, 8), byteOf(value, 0));
}

QColor ColorUtils::colorWithHexColorString(const QString& text)
{
    const quint32 value = scanHex(text);
    return QColor(byteOf(value, 16), byteOf(value, 8), byteOf(value, 0));
}

QString ColorUtils::hexColor(const QColor& color)
{
    return hexText(color, 255.0, true);
}

std::optional<QString> ColorUtils::hexadecimalValue(const QColor& color)
{
    if (!color.isValid())
        return std::nullopt;
    return hexText(color, 255.99998474121094, false);
}
