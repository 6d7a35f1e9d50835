/*
 * Formats dates from the locale's own long pattern, which both methods take from longFormat; an
 * invalid date gives a null string.
 */
#include "ReportDates.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// The locale's long date format without its weekday, wherever the locale puts it.
QString longFormat(const QLocale& locale)
{
    // The second alternative catches a weekday at the end. With the first, "dddd, MMMM d, yyyy"
    // becomes "MMMM d, yyyy".
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*|[,.]?\\s*d{4}"));
    return locale.dateFormat(QLocale::LongFormat).remove(weekday).trimmed();
}

} // namespace

QString ReportDates::longDate(const QDate& date)
{
    const QLocale locale;
    return date.isValid() ? locale.toString(date, longFormat(locale)) : QString();
}

QString ReportDates::mediumDate(const QDate& date)
{
    const QLocale locale;
    if (!date.isValid())
        return {};
    return locale.toString(
        date, longFormat(locale).replace(QStringLiteral("MMMM"), QStringLiteral("MMM")));
}
