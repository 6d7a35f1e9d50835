#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

class QVariant;

// The one money formatter: amounts in the currency conventions of the user's locale, or of a
// locale that uses a chosen currency. Nothing is kept between calls; each call formats from the
// three settings as they stand, so a changed setting counts from the next call.
class QNCurrencyFormatter {
public:
    // Negative amounts in parentheses, the currency symbol inside, no minus sign.
    static constexpr QStringView parenthesesFormat = u"(¤00.0)";

    QNCurrencyFormatter() = default;
    QNCurrencyFormatter(qint32 maxFractionDigits, std::optional<QString> negativeFormat);

    // No text for anything that is not a number.
    std::optional<QString> stringForObjectValue(const QVariant& value) const;
    QString stringFromNumber(double number) const;
    // Reads an amount as this formatter writes it, or typed without symbol or grouping;
    // parentheses mean a negative amount. None for anything else.
    std::optional<double> numberFromString(const QString& text) const;

    const std::optional<QString>& negativeFormat() const { return m_negativeFormat; }
    void setNegativeFormat(std::optional<QString> format) { m_negativeFormat = std::move(format); }
    // At most this many fraction digits; -1 keeps the currency's own number.
    qint32 numDigits() const { return m_numDigits; }
    void setNumDigits(qint32 digits) { m_numDigits = digits; }
    // An ISO 4217 code; when not empty, amounts follow a locale that uses this currency.
    const std::optional<QString>& customCurrency() const { return m_customCurrency; }
    void setCustomCurrency(std::optional<QString> code) { m_customCurrency = std::move(code); }

    // The first available locale whose currency is the code (exact case), else the root locale.
    static QLocale findLocaleByCurrencyCode(const QString& code);
    // The whole-number money text of an amount, or with shortFormat its M or K form.
    static QString currencyFormattedString(double amount, bool shortFormat);
    // The money text of an amount to the cent (the currency's own fraction digits), a negative
    // amount in the locale's own form: for amounts paid, where the cents count.
    static QString exactCurrencyString(double amount);

private:
    std::optional<QString> m_negativeFormat;
    qint32 m_numDigits = -1;
    std::optional<QString> m_customCurrency;
};
