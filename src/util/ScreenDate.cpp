/*
 * Shortens the locale's long date pattern as text, then formats with it: "dddd, MMMM d, yyyy"
 * becomes "MMM d, yyyy".
 */
#include "ScreenDate.h"

#include <QLocale>
#include <QRegularExpression>

QString ScreenDate::medium(const QDate& date)
{
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("d{4}[,.]?\\s*")));
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return locale.toString(date, format.trimmed());
}
