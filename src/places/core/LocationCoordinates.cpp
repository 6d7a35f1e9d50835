#include "LocationCoordinates.h"

#include <QLocale>

#include <cmath>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Either way of writing the decimal separator reads: "52.52" and "52,52" are the same.
bool isDecimalSeparator(QChar c)
{
    return c == u'.' || c == u',';
}

// The end of the digits from i on.
qsizetype skipDigits(const QString& text, qsizetype i)
{
    while (i < text.size() && isDigit(text.at(i)))
        ++i;
    return i;
}

// The end of an exponent ("e", an optional sign, digits) at i; i itself when there is none,
// so a bare "e" stays behind the number and makes it no number.
qsizetype exponentEnd(const QString& text, qsizetype i)
{
    if (i >= text.size() || (text.at(i) != u'e' && text.at(i) != u'E'))
        return i;
    qsizetype digits = i + 1;
    if (digits < text.size() && (text.at(digits) == u'+' || text.at(digits) == u'-'))
        ++digits;
    const qsizetype end = skipDigits(text, digits);
    return end > digits ? end : i;
}

} // namespace

namespace LocationCoordinates {

std::optional<double> read(const QString& text)
{
    const QString typed = text.trimmed();
    qsizetype i = 0;
    if (i < typed.size() && (typed.at(i) == u'+' || typed.at(i) == u'-'))
        ++i;
    const qsizetype intStart = i;
    i = skipDigits(typed, i);
    bool digits = i > intStart;
    QString number = typed.left(i);
    if (i < typed.size() && isDecimalSeparator(typed.at(i))) {
        const qsizetype fraction = i + 1;
        const qsizetype end = skipDigits(typed, fraction);
        digits = digits || end > fraction;
        number += QLatin1Char('.');
        number += typed.mid(fraction, end - fraction);
        i = end;
    }
    if (!digits)
        return std::nullopt;
    const qsizetype exponent = exponentEnd(typed, i);
    number += typed.mid(i, exponent - i);
    i = exponent;
    // Anything after the number (a second separator, a unit, a letter) makes it no number:
    // stored, it would silently be another place.
    if (i != typed.size())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

bool isLocationValid(double longitude, double latitude)
{
    return latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180;
}

Pair readPair(const QString& longitude, const QString& latitude)
{
    Pair pair;
    if (isBlank(longitude) && isBlank(latitude)) {
        pair.blank = true;
        return pair;
    }
    const auto lon = read(longitude);
    const auto lat = read(latitude);
    if (!lon || !lat)
        return pair;
    pair.longitude = *lon;
    pair.latitude = *lat;
    pair.valid = isLocationValid(*lon, *lat);
    return pair;
}

} // namespace LocationCoordinates
