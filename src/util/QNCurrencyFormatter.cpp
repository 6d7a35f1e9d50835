#include "QNCurrencyFormatter.h"

#include <QHash>
#include <QVariant>

#include <cmath>

namespace {

// The conventions one call formats in. A root locale has no currency of its own: its symbol
// is the code itself, written before the amount as the root pattern has it.
struct Money {
    QLocale locale;
    QString symbol;
    QString code;
    bool root = false;
};

QLocale rootLocale()
{
    QLocale root = QLocale::c();
    root.setNumberOptions(QLocale::DefaultNumberOptions); // the C locale omits grouping
    return root;
}

Money moneyFor(const std::optional<QString>& customCurrency)
{
    if (!customCurrency || customCurrency->isEmpty()) {
        const QLocale locale;
        return {locale, locale.currencySymbol(), locale.currencySymbol(QLocale::CurrencyIsoCode)};
    }
    const QString& code = *customCurrency;
    const QLocale locale = QNCurrencyFormatter::findLocaleByCurrencyCode(code);
    if (locale.currencySymbol(QLocale::CurrencyIsoCode) != code)
        return {locale, code, code, true};
    return {locale, locale.currencySymbol(), code};
}

// QLocale keeps the currency's number of fraction digits to itself; its own money text of one
// shows it.
int currencyDigits(const Money& money)
{
    const QString probe = money.locale.toCurrencyString(1.0, money.symbol);
    const QString point = money.locale.decimalPoint();
    const qsizetype at = probe.indexOf(point);
    if (at < 0)
        return 0;
    int digits = 0;
    for (qsizetype i = at + point.size(); i < probe.size() && probe.at(i).isDigit(); ++i)
        ++digits;
    return digits;
}

// A maximum, not a fixed number: trailing zeros go, down to the currency's own digits.
int shownDigits(double magnitude, int maxDigits, int minDigits)
{
    const QString fixed = QString::number(magnitude, 'f', maxDigits);
    int digits = maxDigits;
    while (digits > minDigits && fixed.at(fixed.size() - maxDigits + digits - 1) == u'0')
        --digits;
    return digits;
}

bool isNumberPatternChar(QChar c)
{
    return c.isDigit() || c == u'#' || c == u'@' || c == u',' || c == u'.';
}

// The text a number pattern puts before and after the digits, with quotes resolved and the
// currency signs replaced: "¤" by the symbol, "¤¤" by the ISO code.
struct Affixes {
    QString prefix;
    QString suffix;
};

Affixes affixesOf(const QString& pattern, const Money& money)
{
    Affixes affixes;
    QString* current = &affixes.prefix;
    bool quoted = false;
    bool inNumber = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            if (i + 1 < pattern.size() && pattern.at(i + 1) == u'\'') {
                current->append(c);
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (quoted) {
            current->append(c);
        } else if (isNumberPatternChar(c)) {
            inNumber = true;
            affixes.suffix.clear(); // a later run of number signs still belongs to the number
        } else {
            if (inNumber)
                current = &affixes.suffix;
            if (c == u'¤' && i + 1 < pattern.size() && pattern.at(i + 1) == u'¤') {
                current->append(money.code);
                ++i;
            } else {
                current->append(c == u'¤' ? money.symbol : QString(c));
            }
        }
    }
    return affixes;
}

QString format(double number, const Money& money, qint32 numDigits,
               const std::optional<QString>& negativeFormat)
{
    const int ownDigits = currencyDigits(money);
    const int maxDigits = numDigits >= 0 ? numDigits : ownDigits;
    const double magnitude = std::abs(number);
    const int digits = shownDigits(magnitude, maxDigits, std::min(ownDigits, maxDigits));
    // An amount that rounds to zero is no loss: it shows as zero, not as "(0)".
    const bool negative = number < 0 && QString::number(magnitude, 'f', digits).toDouble() != 0;
    if (negative && negativeFormat) {
        const Affixes affixes = affixesOf(*negativeFormat, money);
        return affixes.prefix + money.locale.toString(magnitude, 'f', digits) + affixes.suffix;
    }
    if (money.root) {
        const QString text =
            money.symbol + QChar(0x00A0) + money.locale.toString(magnitude, 'f', digits);
        return negative ? money.locale.negativeSign() + text : text;
    }
    return money.locale.toCurrencyString(negative ? -magnitude : magnitude, money.symbol, digits);
}

bool isNumberType(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace

QNCurrencyFormatter::QNCurrencyFormatter(qint32 maxFractionDigits,
                                         std::optional<QString> negativeFormat)
    : m_negativeFormat(std::move(negativeFormat)), m_numDigits(maxFractionDigits)
{
}

std::optional<QString> QNCurrencyFormatter::stringForObjectValue(const QVariant& value) const
{
    if (!isNumberType(value))
        return std::nullopt;
    return stringFromNumber(value.toDouble());
}

QString QNCurrencyFormatter::stringFromNumber(double number) const
{
    return format(number, moneyFor(m_customCurrency), m_numDigits, m_negativeFormat);
}

std::optional<double> QNCurrencyFormatter::numberFromString(const QString& text) const
{
    const Money money = moneyFor(m_customCurrency);
    QString rest = text.trimmed();
    const bool parenthesised = rest.startsWith(u'(') && rest.endsWith(u')');
    if (parenthesised)
        rest = rest.mid(1, rest.size() - 2);
    if (!money.symbol.isEmpty())
        rest.remove(money.symbol);
    if (!money.code.isEmpty())
        rest.remove(money.code);
    // Locales set the symbol apart with ordinary, no-break or narrow no-break spaces, and some
    // group digits with them.
    rest.removeIf([](QChar c) { return c.isSpace(); });
    bool ok = false;
    double number = money.locale.toDouble(rest, &ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    if (parenthesised) {
        if (number < 0)
            return std::nullopt;
        number = -number;
    }
    return number == 0 ? 0.0 : number;
}

QLocale QNCurrencyFormatter::findLocaleByCurrencyCode(const QString& code)
{
    // The locale list never changes while the process runs; walk it once.
    static const QHash<QString, QLocale> firstByCode = [] {
        QHash<QString, QLocale> first;
        const auto locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                      QLocale::AnyTerritory);
        for (const QLocale& locale : locales) {
            const QString own = locale.currencySymbol(QLocale::CurrencyIsoCode);
            if (!own.isEmpty() && !first.contains(own))
                first.insert(own, locale);
        }
        return first;
    }();
    const auto found = firstByCode.constFind(code);
    return found != firstByCode.constEnd() ? *found : rootLocale();
}

QString QNCurrencyFormatter::currencyFormattedString(double amount, bool shortFormat)
{
    const auto money = [](double number, qint32 digits) {
        return QNCurrencyFormatter(digits, parenthesesFormat.toString()).stringFromNumber(number);
    };
    if (shortFormat) {
        if (amount >= 100'000'000)
            return money(amount / 1'000'000, 1) + u'M';
        if (amount >= 10'000'000)
            return money(amount / 1'000'000, 2) + u'M';
        if (amount > 1'000'000)
            return money(amount / 1'000'000, 3) + u'M';
        if (amount > 100'000)
            return money(amount / 1'000, 1) + u'K';
    }
    return money(amount, 0);
}

QString QNCurrencyFormatter::exactCurrencyString(double amount)
{
    return QNCurrencyFormatter(-1, std::nullopt).stringFromNumber(amount);
}
