#include "dashboard/core/PieRingSegments.h"

#include <QRandomGenerator>
#include <QTest>
#include <QtMath>

using Segment = PieRingSegments::Segment;

namespace {

// A ring of radius 10 has a rim of 62.8 pixels: more slices than that crowd it, and a slice of
// less than one 62.8th of the total is thin.
constexpr double radius = 10;

// The values with slices of 1 after them up to 100 slices, which crowds the ring.
QList<double> crowd(QList<double> values)
{
    while (values.size() < 100)
        values.append(1);
    return values;
}

} // namespace

class TestPieRingSegments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aRingWithRoomHasAPartPerSlice()
    {
        const QList<double> values{0, 0, 0.001, 500, 0};
        QCOMPARE(PieRingSegments::of(values, radius),
                 (QList<Segment>{{0, 1, 0}, {1, 1, 0}, {2, 1, 0.001}, {3, 1, 500}, {4, 1, 0}}));
        QCOMPARE(PieRingSegments::of(crowd({0, 0}), 0).size(), 100);
    }

    void aCrowdedRingDrawsRunsOfThinSlicesAsOne()
    {
        // The total is 3,101, so a slice below some 49 is thin.
        const QList<double> values = crowd({1, 2, 1000, 3, 1000, 0, 0, 4, 1000});
        QCOMPARE(PieRingSegments::of(values, radius),
                 (QList<Segment>{{0, 2, 3},
                                 {2, 1, 1000},
                                 {3, 1, 3}, // alone between wide ones
                                 {4, 1, 1000},
                                 {5, 3, 4},
                                 {8, 1, 1000},
                                 {9, 91, 91}}));
    }

    void partsCoverTheSlicesAsTheRuleSays()
    {
        QRandomGenerator random(7);
        for (int round = 0; round < 200; ++round) {
            QList<double> values;
            const int count = 1 + random.bounded(300);
            for (int i = 0; i < count; ++i)
                values.append(random.bounded(4) ? random.bounded(5.0) : random.bounded(2000.0));
            double total = 0;
            for (double value : values)
                total += value;
            const bool crowded = count > 2 * M_PI * radius;
            const auto thin = [&](qsizetype i) {
                return crowded && values.at(i) < total / (2 * M_PI * radius);
            };
            qsizetype next = 0;
            for (const Segment& segment : PieRingSegments::of(values, radius)) {
                QCOMPARE(segment.first, next);
                double sum = 0;
                for (qsizetype i = segment.first; i < segment.first + segment.count; ++i) {
                    sum += values.at(i);
                    if (segment.count > 1)
                        QVERIFY(thin(i));
                }
                QCOMPARE(segment.value, sum);
                // A segment ends where a run of thin slices does.
                const qsizetype end = segment.first + segment.count;
                if (end < values.size() && thin(end))
                    QVERIFY(!thin(end - 1));
                next = end;
            }
            QCOMPARE(next, values.size());
        }
    }

    void aPointFindsTheSliceUnderIt_data()
    {
        // A run of slices 1 to 4 with the values 10, 0, 20 and 10 of a ring totalling 360:
        // slice 1 from 0 to 10 degrees, slice 3 from 10 to 30, slice 4 from 30 to 40.
        QTest::addColumn<double>("degrees");
        QTest::addColumn<qsizetype>("slice");
        QTest::newRow("start") << 0.0 << qsizetype(1);
        QTest::newRow("inside the first") << 9.9 << qsizetype(1);
        QTest::newRow("where two meet: the later, past the empty one") << 10.0 << qsizetype(3);
        QTest::newRow("inside the third") << 29.0 << qsizetype(3);
        QTest::newRow("the last") << 35.0 << qsizetype(4);
        QTest::newRow("past the end, rounded") << 40.0 << qsizetype(4);
    }
    void aPointFindsTheSliceUnderIt()
    {
        QFETCH(double, degrees);
        QFETCH(qsizetype, slice);
        const QList<double> values{300, 10, 0, 20, 10, 20};
        QCOMPARE(PieRingSegments::sliceAt({1, 4, 40}, values, 360, degrees), slice);
    }
};

QTEST_GUILESS_MAIN(TestPieRingSegments)
#include "tst_pieringsegments.moc"
