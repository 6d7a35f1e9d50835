/*
 * Checks which weight unit is shown and how a weight is written as text. A stored unit goes before
 * the locale's, and weights are rounded to one decimal and written in the style of a locale.
 * Locales and measurement systems are passed in, so the machine's own settings do not affect the
 * results.
 */
#include "util/WeightUnit.h"

#include <QTest>

class TestWeightUnit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aStoredUnitIsShownAsItIs()
    {
        const QLocale::MeasurementSystem us = QLocale::ImperialUSSystem;
        // A stored unit comes back unchanged, even if it is neither lb nor kg.
        QCOMPARE(WeightUnit::shown(QStringLiteral("stone"), us), QStringLiteral("stone"));
        QCOMPARE(WeightUnit::shown(QString(), us), QStringLiteral("lb")); // empty: the locale's
    }

    // The screen's packing list and the packing report write weights with this one function.
    void weightsAreRoundedAsWritten_data()
    {
        QTest::addColumn<double>("weight");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("a half rounds up") << 8.25 << "en_US"
                                          << "8.3";
        // 0.25 and 8.25 are exact in binary, so they are true ties; rounding half to even would
        // give 0.2 and 8.2.
        QTest::newRow("a half below an even tenth too") << 0.25 << "en_US"
                                                        << "0.3";
        // The sum falls just under 976.55, so rounding the raw binary value would give 976.5.
        QTest::newRow("a sum stored as 976.5499…") << 968.3 + 8.25 << "en_US"
                                                   << "976.6";
        QTest::newRow("below a half") << 2.249 << "en_US"
                                      << "2.2";
        QTest::newRow("whole: no fraction") << 12.0 << "en_US"
                                            << "12";
        // Whether to drop the fraction is decided after rounding: 9.96 becomes 10.0 and is written
        // as 10.
        QTest::newRow("9.96 becomes whole") << 9.96 << "en_US"
                                            << "10";
        QTest::newRow("negative half away from zero") << -8.25 << "en_US"
                                                      << "-8.3";
        // The value rounds to zero and must lose its sign, or it would read -0.
        QTest::newRow("negative zero") << -0.01 << "en_US"
                                       << "0";
        QTest::newRow("the locale's digits") << 1234.55 << "de_DE"
                                             << "1.234,6";
        QTest::newRow("very large") << 1e17 << "en_US"
                                    << "100,000,000,000,000,000";
    }
    void weightsAreRoundedAsWritten()
    {
        QFETCH(double, weight);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QCOMPARE(WeightUnit::text(weight, QLocale(locale)), text);
    }

    void withoutOneTheLocaleDecides_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("unit");
        QTest::newRow("United States") << "en_US"
                                       << "lb";
        // Qt gives the United Kingdom an imperial system of its own, so only the US system may
        // lead to lb here.
        QTest::newRow("United Kingdom") << "en_GB"
                                        << "kg";
        QTest::newRow("Germany") << "de_DE"
                                 << "kg";
        QTest::newRow("Ireland") << "en_IE"
                                 << "kg";
    }
    void withoutOneTheLocaleDecides()
    {
        QFETCH(QString, locale);
        QFETCH(QString, unit);
        QCOMPARE(WeightUnit::shown(std::nullopt, QLocale(locale).measurementSystem()), unit);
    }
};

QTEST_GUILESS_MAIN(TestWeightUnit)
#include "tst_weightunit.moc"
