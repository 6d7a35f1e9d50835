#include "util/WeightUnit.h"

#include <QTest>

class TestWeightUnit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aStoredUnitIsShownAsItIs()
    {
        const QLocale::MeasurementSystem us = QLocale::ImperialUSSystem;
        QCOMPARE(WeightUnit::shown(QStringLiteral("stone"), us), QStringLiteral("stone"));
        QCOMPARE(WeightUnit::shown(QString(), us), QStringLiteral("lb")); // empty: the locale's
    }

    void withoutOneTheLocaleDecides_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("unit");
        QTest::newRow("United States") << "en_US"
                                       << "lb";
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
