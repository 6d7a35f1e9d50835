/*
 * Turns optional dates and amounts into the short texts cells show; an invalid date counts as
 * absent.
 */
#include "CellFormats.h"

#include "CellText.h"
#include "util/QNCurrencyFormatter.h"

#include <QLocale>

void CellFormats::splitDate(const std::optional<QDateTime>& date, CellText& month, CellText& day,
                            CellText& year)
{
    if (!date || !date->isValid())
        return;
    const QLocale locale;
    // Only the month follows the locale; day and year are plain numbers, so 5 March 2024 gives
    // MAR, 5 and 2024 in English.
    month.text = locale.toString(*date, QStringLiteral("MMM")).toUpper();
    day.text = QString::number(date->date().day());
    year.text = QString::number(date->date().year());
}

QString CellFormats::shortDate(const std::optional<QDateTime>& date)
{
    if (!date || !date->isValid())
        return {};
    return QLocale().toString(date->date(), QLocale::ShortFormat);
}

QString CellFormats::moneyText(const std::optional<double>& amount)
{
    return amount ? QNCurrencyFormatter::currencyFormattedString(*amount, false) : QString();
}
