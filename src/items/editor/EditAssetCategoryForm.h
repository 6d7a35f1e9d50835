#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

class QObject;
class QValidator;

// How the item form shows and reads numbers and dates, in the user's locale.
class EditAssetCategoryForm {
public:
    EditAssetCategoryForm() = delete;

    // The locale's short date form, always with a four-digit year.
    static QString dateFormat();
    static QString dateText(const QDateTime& moment);
    // A date in dateFormat() or as yyyy-MM-dd; none for anything else.
    static std::optional<QDate> readDate(const QString& text);
    // The date at the time of day of the other moment, so a picked day keeps the time.
    static QDateTime onDate(const QDate& date, const QDateTime& timeOf);

    // A decimal number of the locale, grouping allowed; none for an empty or unreadable text.
    static std::optional<double> readNumber(const QString& text);
    // As short as the number allows, never in exponent form.
    static QString numberText(double number);
    // A share of one as percent, without the binary noise of the multiplication (7 for 0.07).
    static double percentOf(double share);
    // For fields of decimal numbers.
    static QValidator* numberValidator(QObject* parent);

    // The stored unit, or the locale's (WeightUnit).
    static QString weightUnit(const std::optional<QString>& stored,
                              QLocale::MeasurementSystem system);
};
