#include "LocationCoordinates.h"

#include <QLocale>

#include <cmath>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The end of the digits from i on.
qsizetype skipDigits(const QString& text, qsizetype i)
{
    while (i < text.size() && isDigit(text.at(i)))
        ++i;
    return i;
}

} // namespace

namespace LocationCoordinates {

std::optional<double> read(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    const qsizetype intStart = i;
    i = skipDigits(text, i);
    bool digits = i > intStart;
    if (i < text.size() && text.at(i) == u'.') {
        const qsizetype fraction = i + 1;
        const qsizetype end = skipDigits(text, fraction);
        if (digits || end > fraction) {
            digits = true;
            i = end;
        }
    }
    if (!digits)
        return std::nullopt;
    // An exponent counts only with at least one digit: "12e" reads 12.
    if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E')) {
        qsizetype e = i + 1;
        if (e < text.size() && (text.at(e) == u'+' || text.at(e) == u'-'))
            ++e;
        const qsizetype end = skipDigits(text, e);
        if (end > e)
            i = end;
    }
    bool ok = false;
    const double number = QLocale::c().toDouble(QStringView(text).mid(start, i - start), &ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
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
