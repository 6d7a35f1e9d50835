#include "DateForm.h"

namespace {

// Reads the decimal digits text[from, from + count) or returns -1.
int digits(QStringView text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Writes the value in decimal with zeros in front up to the width, as QString::rightJustified
// pads it. A save formats the dates of every record: no text is made for each number.
char16_t* padded(char16_t* at, int value, int width)
{
    char16_t digits[12];
    int count = 0;
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        digits[count++] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        digits[count++] = u'-';
    for (int i = count; i < width; ++i)
        *at++ = u'0';
    while (count > 0)
        *at++ = digits[--count];
    return at;
}

} // namespace

QString DateForm::format(const QDateTime& dateTime)
{
    char16_t text[MaxLength];
    return QString(reinterpret_cast<const QChar*>(text), format(dateTime, text));
}

qsizetype DateForm::format(const QDateTime& dateTime, char16_t* out)
{
    const QDateTime local = dateTime.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    char16_t* at = padded(out, d.year(), 4);
    *at++ = u'-';
    at = padded(at, d.month(), 2);
    *at++ = u'-';
    at = padded(at, d.day(), 2);
    *at++ = u'T';
    at = padded(at, t.hour(), 2);
    *at++ = u':';
    at = padded(at, t.minute(), 2);
    *at++ = u':';
    at = padded(at, t.second(), 2);
    *at++ = u'.';
    at = padded(at, t.msec(), 3);
    *at++ = u'Z';
    return at - out;
}

std::optional<QDateTime> DateForm::parse(QStringView text)
{
    if (text.size() != 24 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' ||
        text[13] != u':' || text[16] != u':' || text[19] != u'.' || text[23] != u'Z')
        return std::nullopt;
    const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2);
    const int second = digits(text, 17, 2), msec = digits(text, 20, 3);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || msec < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime result(date, time, Qt::LocalTime);
    if (result.isValid())
        return result;
    // A time that the local clock skipped (a file written in another zone): count on from the
    // start of the day, as a clock that did not skip would have.
    const QDateTime shifted = date.startOfDay().addMSecs(time.msecsSinceStartOfDay());
    if (!shifted.isValid())
        return std::nullopt;
    return shifted;
}
