#include "dashboard/core/PieRingSegments.h"

#include <QRandomGenerator>
#include <QTest>
#include <QtMath>

using Ring = PieRingSegments::Ring;

namespace {

// A ring of radius 10 has a rim of 62.8 pixels: more than 31 slices crowd it, and there a slice
// of less than two 62.8ths of the total is thin.
constexpr double radius = 10;

// The values with slices of 1 after them up to 100 slices, which crowds the ring.
QList<double> crowd(QList<double> values)
{
    while (values.size() < 100)
        values.append(1);
    return values;
}

QList<qsizetype> upTo(qsizetype count)
{
    QList<qsizetype> all;
    for (qsizetype i = 0; i < count; ++i)
        all.append(i);
    return all;
}

} // namespace

class TestPieRingSegments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aRingWithRoomDrawsEverySlice_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("radius");
        QTest::newRow("few slices, some empty or tiny")
            << QList<double>{0, 0, 0.001, 500, 0} << radius;
        QTest::newRow("31 slices, the most that have room") << QList<double>(31, 1.0) << radius;
        QTest::newRow("a ring of no known size") << crowd({0, 0}) << 0.0;
        QTest::newRow("a crowded ring of nothing") << QList<double>(200, 0.0) << radius;
    }
    void aRingWithRoomDrawsEverySlice()
    {
        QFETCH(QList<double>, values);
        QFETCH(double, radius);
        QCOMPARE(PieRingSegments::of(values, radius), (Ring{upTo(values.size()), 0, 0}));
    }

    void aCrowdedRingGathersItsThinSlicesAsOther()
    {
        // The total is 3,101, so a slice below some 98.7 is thin, wherever it lies.
        const QList<double> values = crowd({1, 2, 1000, 3, 1000, 0, 0, 4, 1000});
        QCOMPARE(PieRingSegments::of(values, radius), (Ring{{2, 4, 8}, 97, 101}));
    }

    // Fifty thousand items of about one value on a ring of a screen's size: no item is wide
    // enough to show, so all of them are gathered, and the few large ones still show.
    void fiftyThousandItemsShowTheLargeOnesAndGatherTheRest()
    {
        QList<double> values(50000, 120.0);
        values[10] = 2e6;
        values[30000] = 1e6;
        const Ring ring = PieRingSegments::of(values, 250);
        QCOMPARE(ring.slices, (QList<qsizetype>{10, 30000}));
        QCOMPARE(ring.otherCount, 49998);
        QCOMPARE(ring.otherValue, 49998 * 120.0);
    }

    // On a crowded ring every slice drawn shows its colour, every gathered one would not have,
    // and together they make the whole ring.
    void everySliceIsDrawnOrGathered()
    {
        QRandomGenerator random(7);
        const double rim = 2 * M_PI * radius;
        for (int round = 0; round < 200; ++round) {
            QList<double> values;
            const int count = 32 + random.bounded(300);
            double total = 0;
            for (int i = 0; i < count; ++i) {
                values.append(random.bounded(4) ? random.bounded(5.0) : random.bounded(2000.0));
                total += values.last();
            }
            const auto arc = [&](qsizetype i) { return values.at(i) * rim / total; };
            const Ring ring = PieRingSegments::of(values, radius);
            double drawn = 0;
            qsizetype next = 0;
            for (qsizetype i : ring.slices) {
                QVERIFY(arc(i) >= PieRingSegments::minimumArc);
                for (; next < i; ++next)
                    QVERIFY(arc(next) < PieRingSegments::minimumArc);
                drawn += values.at(i);
                next = i + 1;
            }
            for (; next < values.size(); ++next)
                QVERIFY(arc(next) < PieRingSegments::minimumArc);
            QCOMPARE(ring.slices.size() + ring.otherCount, values.size());
            QVERIFY(qAbs(drawn + ring.otherValue - total) < 1e-6 * total);
        }
    }
};

QTEST_GUILESS_MAIN(TestPieRingSegments)
#include "tst_pieringsegments.moc"
