/*
 * Converts between values and the text of input fields, mostly by the default locale. dateText()
 * and readDate() share dateFormat(), so that a date is read in the format it is shown in.
 * readDate() and readNumber() give none for text they can't read, which keeps it apart from a real
 * value such as 0.
 */
#include "EditAssetCategoryForm.h"

#include "platform/Clock.h"
#include "ui/common/DateField.h"
#include "util/WeightUnit.h"

#include <QDoubleValidator>

#include <cmath>

QString EditAssetCategoryForm::dateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // A two-digit year would read "24" as 1924.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString EditAssetCategoryForm::dateText(const QDateTime& moment)
{
    return QLocale().toString(moment.date(), dateFormat());
}

std::optional<QDate> EditAssetCategoryForm::readDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Read as the record editors' date fields read typing: one-digit days and months, any
    // separator, a two-digit year as the nearest one. Every section must be typed.
    const QDate date =
        DateField::readText(trimmed, dateFormat(), QLocale(), Clock::now().date(), QDate())
            .value_or(QDate::fromString(trimmed, Qt::ISODate));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QDateTime EditAssetCategoryForm::onDate(const QDate& date, const QDateTime& timeOf)
{
    // Only the day changes; the time of day is kept, and a moment without a valid time gives
    // midnight.
    return QDateTime(date, timeOf.time(), Qt::LocalTime);
}

std::optional<double> EditAssetCategoryForm::readNumber(const QString& text)
{
    bool ok = false;
    const double number = QLocale().toDouble(text.trimmed(), &ok);
    // The conversion can succeed with infinity or NaN, for texts such as "inf" and "nan".
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

QString EditAssetCategoryForm::numberText(double number)
{
    return QLocale().toString(number, 'f', QLocale::FloatingPointShortest);
}

double EditAssetCategoryForm::percentOf(double share)
{
    // Rounding to nine decimals drops the error of the multiplication: 0.07 * 100 gives
    // 7.000000000000001, which becomes 7.
    constexpr double precision = 1e9;
    return std::round(share * 100 * precision) / precision;
}

QValidator* EditAssetCategoryForm::numberValidator(QObject* parent)
{
    auto* validator = new QDoubleValidator(parent);
    validator->setNotation(QDoubleValidator::StandardNotation);
    return validator;
}

QString EditAssetCategoryForm::weightUnit(const std::optional<QString>& stored,
                                          QLocale::MeasurementSystem system)
{
    return WeightUnit::shown(stored, system);
}
