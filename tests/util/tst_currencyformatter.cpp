/*
 * Checks how numbers become currency text, how such text is read back, and the shortened K and M
 * form, against exact strings. Unless a currency of its own is set, the formatter follows the
 * process-wide default QLocale, so tests choose that locale before formatting or reading, and a
 * cleanup step puts the system's back. The tables hold one case per row, and a small helper turns
 * the row's plain values into a configured formatter.
 */
#include "util/QNCurrencyFormatter.h"

#include <QDate>
#include <QTest>

// Runs over a locale that writes the symbol first and one that writes it last, with other
// separators, as most amounts in the application are shown in one of the two forms.
class TestCurrencyFormatter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after every test and after every data row, so a locale set by one row
    // cannot leak into the next.
    void cleanup();
    void formats_data();
    void formats();
    void readsBackWhatItWrote_data();
    void readsBackWhatItWrote();
    void readsTypedAmounts_data();
    void readsTypedAmounts();
    void shortForm_data();
    void shortForm();
    void onlyNumbersHaveText_data();
    void onlyNumbersHaveText();
    void settingsCountFromTheNextCall();
    void foreignCurrencyIgnoresUserLocale();
    void findsLocaleByExactCode();
};

namespace {

// Kept as a QString so that it fits into the tables' text columns, where a null string means that
// no pattern is set.
const QString parentheses = QNCurrencyFormatter::parenthesesFormat.toString();

// Null and empty differ for the pattern: only a null string leaves it unset, and the locale's own
// negative style then applies. An empty currency leaves the locale's currency in place.
QNCurrencyFormatter formatter(qint32 digits, const QString& negative, const QString& currency)
{
    QNCurrencyFormatter f(digits, negative.isNull() ? std::nullopt : std::optional(negative));
    if (!currency.isEmpty())
        f.setCustomCurrency(currency);
    return f;
}

} // namespace

void TestCurrencyFormatter::cleanup()
{
    QLocale::setDefault(QLocale::system());
}

// A digit count of -1 asks for the currency's own number of fraction digits. In a negative pattern
// only the currency sign and the characters around the number count; the 00.0 merely marks where
// the number goes.
void TestCurrencyFormatter::formats_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qint32>("digits");
    QTest::addColumn<QString>("negative");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("text");
    // Default-constructed and therefore null, which the helper takes as no pattern.
    const QString none;
    // clang-format off
    QTest::newRow("us amount") << "en_US" << 2 << parentheses << "" << 1234.5 << "$1,234.50";
    QTest::newRow("us loss") << "en_US" << 2 << parentheses << "" << -1234.5 << "($1,234.50)";
    QTest::newRow("us whole amount") << "en_US" << 0 << parentheses << "" << 1234.56 << "$1,235";
    QTest::newRow("us own digits") << "en_US" << -1 << none << "" << 1234.5678 << "$1,234.57";
    // Three digits are an upper limit here: 1.5 is padded only to the dollar's usual two, while
    // 1.2346 in the next row needs the third and gives 1.235.
    QTest::newRow("us zeros trimmed to own digits") << "en_US" << 3 << none << "" << 1.5 << "$1.50";
    QTest::newRow("us third digit") << "en_US" << 3 << none << "" << 1.2346 << "$1.235";
    // The amount is zero once rounded to two digits, so it must not be shown as a loss.
    QTest::newRow("us loss rounding to zero") << "en_US" << 2 << parentheses << "" << -0.001 << "$0.00";
    QTest::newRow("us own negative style") << "en_US" << -1 << none << "" << -5.0 << "($5.00)";
    // A doubled currency sign stands for the code instead of the symbol, hence USD. The brackets
    // come from the pattern and no minus is added.
    QTest::newRow("us code in a caller's format") << "en_US" << 2 << "[¤¤ 00.0]" << "" << -1234.5 << "[USD 1,234.50]";
    QTest::newRow("de amount") << "de_DE" << 2 << parentheses << "" << 1234.5 << "1.234,50\u00A0€";
    // The pattern decides where the symbol goes, so a German loss has it in front although German
    // amounts have it behind.
    QTest::newRow("de loss") << "de_DE" << 2 << parentheses << "" << -1234.5 << "(€1.234,50)";
    QTest::newRow("de whole amount") << "de_DE" << 0 << parentheses << "" << 1234.56 << "1.235\u00A0€";
    QTest::newRow("de own negative style") << "de_DE" << -1 << none << "" << -5.0 << "-5,00\u00A0€";
    QTest::newRow("de zeros trimmed to own digits") << "de_DE" << 3 << none << "" << 1.5 << "1,50\u00A0€";
    // The currency brings its own digit count and separators with it: 1234.5 is rounded to 1,235,
    // with a comma although the default locale is German.
    QTest::newRow("de yen has no fraction digits") << "de_DE" << -1 << none << "JPY" << 1234.5 << "￥1,235";
    // No locale knows this code, so the code itself is written before the number, with comma
    // grouping and a decimal point even under the German default. With a pattern, as in the next
    // row, there is no space after it.
    QTest::newRow("unknown code") << "de_DE" << 2 << parentheses << "XYZ" << 1234.5 << "XYZ\u00A01,234.50";
    QTest::newRow("unknown code loss") << "en_US" << 2 << parentheses << "XYZ" << -1234.5 << "(XYZ1,234.50)";
    QTest::newRow("unknown code own negative") << "en_US" << 2 << none << "XYZ" << -5.0 << "-XYZ\u00A05.00";
    // clang-format on
}

void TestCurrencyFormatter::formats()
{
    QFETCH(QString, locale);
    QFETCH(qint32, digits);
    QFETCH(QString, negative);
    QFETCH(QString, currency);
    QFETCH(double, number);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(formatter(digits, negative, currency).stringFromNumber(number), text);
}

// Covers every way a negative amount can be written, with the symbol in front and behind, and with
// a code in place of a symbol.
void TestCurrencyFormatter::readsBackWhatItWrote_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("negative");
    QTest::addColumn<QString>("currency");
    for (const char* locale : {"en_US", "de_DE"}) {
        QTest::addRow("%s parentheses", locale) << locale << parentheses << "";
        QTest::addRow("%s own negative style", locale) << locale << QString() << "";
        QTest::addRow("%s unknown code", locale) << locale << parentheses << "XYZ";
    }
}

void TestCurrencyFormatter::readsBackWhatItWrote()
{
    QFETCH(QString, locale);
    QFETCH(QString, negative);
    QFETCH(QString, currency);
    QLocale::setDefault(QLocale(locale));
    // Two digits are enough because none of the numbers below has more than two decimals, so
    // writing them loses nothing.
    const QNCurrencyFormatter f = formatter(2, negative, currency);
    for (double number : {1234.5, -1234.5, 0.0, -5.0, 1234567.89, -0.25}) {
        const QString text = f.stringFromNumber(number);
        const auto read = f.numberFromString(text);
        // Has to come before the value is taken out of the optional, and names the text that could
        // not be read.
        QVERIFY2(read, qPrintable(text));
        QCOMPARE(*read, number);
    }
}

// People type amounts more loosely than the formatter writes them, so the symbol, the grouping and
// spaces are optional. An invalid QVariant marks text that has to be refused.
void TestCurrencyFormatter::readsTypedAmounts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("number"); // none: not an amount
    QTest::newRow("us plain") << "en_US"
                              << "1234.5" << QVariant(1234.5);
    QTest::newRow("us grouped with symbol") << "en_US"
                                            << "$1,234.50" << QVariant(1234.5);
    QTest::newRow("us parentheses") << "en_US"
                                    << "(1,234.50)" << QVariant(-1234.5);
    QTest::newRow("us minus") << "en_US"
                              << "-12" << QVariant(-12.0);
    QTest::newRow("us spaces around") << "en_US"
                                      << "  $ 7 " << QVariant(7.0);
    // Parentheses already mean a negative amount, so a minus inside them is refused rather than
    // read as a double negative.
    QTest::newRow("us parentheses and minus") << "en_US"
                                              << "(-5)" << QVariant();
    QTest::newRow("us other symbol") << "en_US"
                                     << "€5" << QVariant();
    QTest::newRow("us words") << "en_US"
                              << "abc" << QVariant();
    QTest::newRow("us empty") << "en_US"
                              << "" << QVariant();
    // This and the next two rows are texts a general number parser may know or overflow on: 1e400
    // is beyond the largest double, about 1.8e308.
    QTest::newRow("us not a number") << "en_US"
                                     << "nan" << QVariant();
    QTest::newRow("us infinite") << "en_US"
                                 << "inf" << QVariant();
    QTest::newRow("us too large") << "en_US"
                                  << "1e400" << QVariant();
    QTest::newRow("de plain") << "de_DE"
                              << "1234,5" << QVariant(1234.5);
    QTest::newRow("de grouped with symbol") << "de_DE"
                                            << "1.234,50 €" << QVariant(1234.5);
    // The symbol is accepted in front as well, which is the form in which German losses are
    // written.
    QTest::newRow("de parentheses") << "de_DE"
                                    << "(€12,00)" << QVariant(-12.0);
}

// Uses a formatter with no settings, so the symbol and separators come from the default locale
// alone.
void TestCurrencyFormatter::readsTypedAmounts()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QVariant, number);
    QLocale::setDefault(QLocale(locale));
    const auto read = QNCurrencyFormatter().numberFromString(text);
    QCOMPARE(read.has_value(), number.isValid());
    if (read)
        QCOMPARE(*read, number.toDouble());
}

// Shortening starts above 100,000 and changes from K to M above 1,000,000; both limits themselves
// stay in the lower form. Negative amounts are never shortened in these rows.
void TestCurrencyFormatter::shortForm_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("shortText");
    QTest::addColumn<QString>("fullText");
    // clang-format off
    QTest::newRow("us 100,000 in full") << "en_US" << 100'000.0 << "$100,000" << "$100,000";
    // 100,001 / 1,000 is 100.001, and K amounts keep one decimal, so the single dollar over the
    // limit no longer shows.
    QTest::newRow("us just over 100,000") << "en_US" << 100'001.0 << "$100.0K" << "$100,001";
    QTest::newRow("us 150,000") << "en_US" << 150'000.0 << "$150.0K" << "$150,000";
    QTest::newRow("us 1,000,000 still K") << "en_US" << 1'000'000.0 << "$1,000.0K" << "$1,000,000";
    QTest::newRow("us just over 1,000,000") << "en_US" << 1'000'001.0 << "$1.00M" << "$1,000,001";
    QTest::newRow("us 2,500,000") << "en_US" << 2'500'000.0 << "$2.50M" << "$2,500,000";
    // M amounts get fewer decimals as they grow: 2.346, then 12.35, then 123.5, four digits each.
    // Trailing zeros go down to two decimals, so 2.5 million reads 2.50.
    QTest::newRow("us 2,345,678") << "en_US" << 2'345'678.0 << "$2.346M" << "$2,345,678";
    QTest::newRow("us 12,345,678") << "en_US" << 12'345'678.0 << "$12.35M" << "$12,345,678";
    QTest::newRow("us 123,456,789") << "en_US" << 123'456'789.0 << "$123.5M" << "$123,456,789";
    QTest::newRow("us loss of 2,500,000") << "en_US" << -2'500'000.0 << "($2,500,000)" << "($2,500,000)";
    QTest::newRow("de 100,000 in full") << "de_DE" << 100'000.0 << "100.000\u00A0€" << "100.000\u00A0€";
    // The letter goes at the very end of the text, which for German puts it behind the symbol and
    // not behind the number.
    QTest::newRow("de 150,000") << "de_DE" << 150'000.0 << "150,0\u00A0€K" << "150.000\u00A0€";
    QTest::newRow("de 1,000,000 still K") << "de_DE" << 1'000'000.0 << "1.000,0\u00A0€K" << "1.000.000\u00A0€";
    QTest::newRow("de 2,500,000") << "de_DE" << 2'500'000.0 << "2,50\u00A0€M" << "2.500.000\u00A0€";
    QTest::newRow("de loss of 150,000") << "de_DE" << -150'000.0 << "(€150.000)" << "(€150.000)";
    // clang-format on
}

void TestCurrencyFormatter::shortForm()
{
    QFETCH(QString, locale);
    QFETCH(double, amount);
    QFETCH(QString, shortText);
    QFETCH(QString, fullText);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(QNCurrencyFormatter::currencyFormattedString(amount, true), shortText);
    QCOMPARE(QNCurrencyFormatter::currencyFormattedString(amount, false), fullText);
}

// The value's type decides, not whether it could be converted: the text "5" and the flag true
// would both convert to a number in QVariant, yet neither gets any text.
void TestCurrencyFormatter::onlyNumbersHaveText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text"); // null: no text
    QTest::newRow("int") << QVariant(5) << "$5.00";
    QTest::newRow("long long") << QVariant(qlonglong(5)) << "$5.00";
    QTest::newRow("unsigned") << QVariant(5u) << "$5.00";
    QTest::newRow("float") << QVariant(2.5f) << "$2.50";
    QTest::newRow("double") << QVariant(-2.5) << "($2.50)";
    QTest::newRow("text of a number") << QVariant(QStringLiteral("5")) << QString();
    QTest::newRow("date") << QVariant(QDate(2020, 1, 1)) << QString();
    QTest::newRow("flag") << QVariant(true) << QString();
    QTest::newRow("nothing") << QVariant() << QString();
}

void TestCurrencyFormatter::onlyNumbersHaveText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    const auto shown = QNCurrencyFormatter(2, parentheses).stringForObjectValue(value);
    // The table's null string means that no text is expected, which differs from an empty text.
    QCOMPARE(shown.has_value(), !text.isNull());
    if (shown)
        QCOMPARE(*shown, text);
}

// Changes one formatter step by step and formats after each change, so anything remembered from an
// earlier call would show up as old text.
void TestCurrencyFormatter::settingsCountFromTheNextCall()
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    QNCurrencyFormatter f;
    QCOMPARE(f.numDigits(), -1);
    QVERIFY(!f.negativeFormat());
    QVERIFY(!f.customCurrency());
    QCOMPARE(f.stringFromNumber(-1.5), QStringLiteral("($1.50)"));
    f.setNegativeFormat(QStringLiteral("-¤00.0"));
    QCOMPARE(f.stringFromNumber(-1.5), QStringLiteral("-$1.50"));
    f.setNumDigits(0);
    // With no digits left, 1.5 is rounded to 2, and the pattern set before still supplies the
    // minus and the symbol's place.
    QCOMPARE(f.stringFromNumber(-1.5), QStringLiteral("-$2"));
    f.setCustomCurrency(QStringLiteral("JPY"));
    QCOMPARE(f.stringFromNumber(1500), QStringLiteral("￥1,500"));
    // An empty code removes the custom currency again. The digit count of 0 still applies, so the
    // result is $1,500 without decimals.
    f.setCustomCurrency(QString());
    QCOMPARE(f.stringFromNumber(1500), QStringLiteral("$1,500"));
}

// Once a currency is set, the text must not depend on the default locale: the same amount is
// formatted under two defaults and has to come out identical.
void TestCurrencyFormatter::foreignCurrencyIgnoresUserLocale()
{
    QNCurrencyFormatter euro(2, parentheses);
    euro.setCustomCurrency(QStringLiteral("EUR"));
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    const QString fromUs = euro.stringFromNumber(-1234.5);
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    QCOMPARE(euro.stringFromNumber(-1234.5), fromUs);
    // Only the start and the end are fixed here; the separators between them are left open, since
    // several locales use the euro.
    QVERIFY2(fromUs.startsWith(QStringLiteral("(€")) && fromUs.endsWith(u')'), qPrintable(fromUs));
    // The text written under the American default is read back under the German one.
    QCOMPARE(euro.numberFromString(fromUs), -1234.5);
}

// The lookup is case-sensitive and answers an unknown or empty code with the C locale. A locale
// that is found is checked by asking it for its own currency code.
void TestCurrencyFormatter::findsLocaleByExactCode()
{
    for (const char* code : {"EUR", "USD", "JPY", "CHF"})
        QCOMPARE(QNCurrencyFormatter::findLocaleByCurrencyCode(QLatin1String(code))
                     .currencySymbol(QLocale::CurrencyIsoCode),
                 QLatin1String(code));
    for (const char* code : {"eur", "XYZ", ""})
        QCOMPARE(QNCurrencyFormatter::findLocaleByCurrencyCode(QLatin1String(code)).language(),
                 QLocale::C);
}

// No window is opened, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestCurrencyFormatter)
#include "tst_currencyformatter.moc"
