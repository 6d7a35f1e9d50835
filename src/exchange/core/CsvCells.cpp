#include "CsvCells.h"

#include "platform/Clock.h"
#include "util/QNCurrencyFormatter.h"

#include <QLocale>

#include <cmath>

namespace {

std::optional<double> numberIn(const QLocale& locale, const QString& text)
{
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QLocale withoutGrouping(QLocale locale)
{
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    return locale;
}

// The export writes numbers in the C form ("1234.5") whatever the locale, and a user types them
// in the locale's. Grouping counts last: under German rules "1.234" would otherwise read as
// 1234, a thousand times what the export wrote, while "1.234,5" and "1,234.5" read either way.
std::optional<double> number(const QString& text)
{
    const QLocale locale;
    for (const QLocale& form :
         {withoutGrouping(locale), withoutGrouping(QLocale::c()), locale, QLocale::c()}) {
        if (const std::optional<double> value = numberIn(form, text))
            return value;
    }
    return std::nullopt;
}

// Whether the pattern writes the year with two digits: a run of exactly two "y" outside quoted
// text.
bool hasTwoDigitYear(const QString& pattern)
{
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            quoted = !quoted;
        } else if (!quoted && c == u'y') {
            qsizetype run = 1;
            while (i + run < pattern.size() && pattern.at(i + run) == u'y')
                ++run;
            if (run == 2)
                return true;
            i += run - 1;
        }
    }
    return false;
}

// The pattern with its two-digit days and months read as one or two digits ("dd.MM.yyyy":
// "d.M.yyyy"), as spreadsheets write "1.3.2021"; the same pattern when it has none.
QString withoutLeadingZeros(const QString& pattern)
{
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'\'')
            quoted = !quoted;
        qsizetype run = 1;
        while (!quoted && (c == u'd' || c == u'M') && i + run < pattern.size() &&
               pattern.at(i + run) == c)
            ++run;
        result +=
            !quoted && run == 2 && (c == u'd' || c == u'M') ? QString(c) : pattern.mid(i, run);
        i += run - 1;
    }
    return result;
}

// The cell in the pattern, or else with the pattern's days and months in one digit or two.
QDateTime dateIn(const QString& cell, const QString& pattern)
{
    const QDateTime strict = QLocale().toDateTime(cell, pattern);
    if (strict.isValid())
        return strict;
    const QString relaxed = withoutLeadingZeros(pattern);
    return relaxed == pattern ? strict : QLocale().toDateTime(cell, relaxed);
}

// Qt reads a two-digit year as 1900 to 1999; the year goes to the century that puts the date
// within 80 years before today and 20 after.
QDate intoCentury(const QDate& date)
{
    const QDate earliest = Clock::now().date().addYears(-80);
    const int year = earliest.year() - earliest.year() % 100 + date.year() % 100;
    QDate moved = date.addYears(year - date.year());
    if (moved < earliest)
        moved = moved.addYears(100);
    return moved;
}

} // namespace

std::optional<double> CsvCells::wholeNumber(const std::optional<QString>& cell)
{
    const std::optional<double> value = decimalNumber(cell);
    return value ? std::optional<double>(std::trunc(*value) + 0.0) : std::nullopt;
}

std::optional<double> CsvCells::decimalNumber(const std::optional<QString>& cell)
{
    if (!cell || cell->isEmpty())
        return std::nullopt;
    return number(*cell);
}

std::optional<double> CsvCells::money(const std::optional<QString>& cell)
{
    if (!cell || cell->isEmpty())
        return std::nullopt;
    if (const std::optional<double> amount = QNCurrencyFormatter().numberFromString(*cell))
        return amount;
    return number(*cell);
}

std::optional<QDateTime> CsvCells::date(const std::optional<QString>& cell, const QString& pattern)
{
    return readDate(cell, pattern).date;
}

CsvCells::DateCell CsvCells::readDate(const std::optional<QString>& cell, const QString& pattern)
{
    if (!cell || cell->isEmpty())
        return {};
    const QString form = pattern.isEmpty() ? QStringLiteral("yyyy-MM-dd") : pattern;
    // The whole cell first: a pattern such as "d MMM yyyy" writes more than ten characters.
    DateCell read{dateIn(*cell, form)};
    if (!read.date->isValid() && cell->size() > 10) {
        read.date = dateIn(cell->left(10), form);
        if (read.date->isValid() && !QStringView(*cell).mid(10).trimmed().isEmpty())
            read.change = DateChange::RestLeftOut;
    }
    if (!read.date->isValid())
        return {};
    if (hasTwoDigitYear(form))
        read.date = QDateTime(intoCentury(read.date->date()), read.date->time(), Qt::LocalTime);
    // The data file writes a year in four digits, and reads no other.
    if (const int year = read.date->date().year(); year < 1 || year > 9999)
        return {std::nullopt, DateChange::OutOfRange};
    return read;
}
