#include "dashboard/core/PieRingSegments.h"

#include <QRandomGenerator>
#include <QRectF>
#include <QTest>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <functional>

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

// Household values: a few large, many middling, many small, in no order.
QList<double> household(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QList<double> values;
    for (int i = 0; i < count; ++i) {
        const int kind = random.bounded(10);
        values.append(kind == 0  ? random.bounded(5000.0)
                      : kind < 4 ? random.bounded(800.0)
                                 : random.bounded(60.0));
    }
    return values;
}

// Labels of some ninety pixels by seventeen, a little wider for the larger values, as the names
// and amounts of a household's items are.
QSizeF labelOf(qsizetype i)
{
    return QSizeF(70 + double(i % 5) * 8, 17);
}

QSizeF otherLabel(double)
{
    return QSizeF(82, 17);
}

// Where a label is drawn for a slice whose middle is that many degrees clockwise from twelve
// o'clock: at the end of its arm, right of it on the right half, left on the left half, its foot
// on the arm's level; arms near six o'clock bent ten degrees aside.
QRectF labelRect(double degrees, QSizeF size, double radius)
{
    double angle = std::fmod(degrees, 360.0);
    if (angle < 0)
        angle += 360;
    if (angle > 170 && angle < 180)
        angle = 170;
    if (angle > 180 && angle < 190)
        angle = 190;
    const double arm = radius * (1 + PieRingSegments::labelArm);
    const QPointF end(arm * std::sin(qDegreesToRadians(angle)),
                      -arm * std::cos(qDegreesToRadians(angle)));
    const double left = angle < 180 ? end.x() : end.x() - size.width();
    return QRectF(left, end.y() - size.height(), size.width(), size.height());
}

// The labels of a ring as drawn turned by that many degrees: its slices', each after the part of
// "Other" before it, then that of the rest of "Other".
QList<QRectF> drawnLabels(const QList<double>& values, const Ring& ring, double radius, double turn)
{
    double total = 0;
    for (double value : values)
        total += value;
    QList<QRectF> labels;
    double before = 0;
    for (qsizetype k = 0; k < ring.slices.size(); ++k) {
        const qsizetype i = ring.slices.at(k);
        if (!ring.otherBefore.isEmpty())
            before += ring.otherBefore.at(k);
        labels.append(
            labelRect(turn + 360 * (before + values.at(i) / 2) / total, labelOf(i), radius));
        before += values.at(i);
    }
    if (ring.otherCount > 0)
        labels.append(labelRect(turn + 360 * (before + ring.otherRest() / 2) / total,
                                otherLabel(ring.otherValue), radius));
    return labels;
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
        QCOMPARE(PieRingSegments::of(values, radius), (Ring{upTo(values.size()), 0, 0, {}}));
    }

    void aCrowdedRingGathersItsThinSlicesAsOther()
    {
        // The total is 3,101, so a slice below some 98.7 is thin, wherever it lies.
        const QList<double> values = crowd({1, 2, 1000, 3, 1000, 0, 0, 4, 1000});
        QCOMPARE(PieRingSegments::of(values, radius), (Ring{{2, 4, 8}, 97, 101, {}}));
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

    // Labels never lie on each other, however the ring is turned; the largest slice is always
    // drawn on its own, the slices drawn and gathered make the whole ring, and a ring with room
    // for every label draws every slice.
    void theLabelsDrawnKeepClearOfEachOther_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("radius");
        QTest::addColumn<bool>("everyLabelFits");
        QTest::newRow("300 items of mixed values") << household(300, 11) << 220.0 << false;
        QList<double> withHouse = household(300, 12);
        withHouse[137] = 450000;
        QTest::newRow("300 items and a house") << withHouse << 220.0 << false;
        QList<double> houseAndTwelve(12, 900.0);
        houseAndTwelve.prepend(380000);
        QTest::newRow("a house and twelve items") << houseAndTwelve << 220.0 << false;
        QTest::newRow("five equal slices") << QList<double>(5, 10.0) << 220.0 << true;
        QTest::newRow("a small ring") << household(40, 13) << 60.0 << false;
        QList<double> crowded(50000, 120.0);
        crowded[10] = 2e6;
        crowded[30000] = 1e6;
        QTest::newRow("fifty thousand items") << crowded << 250.0 << false;
    }
    void theLabelsDrawnKeepClearOfEachOther()
    {
        QFETCH(QList<double>, values);
        QFETCH(double, radius);
        QFETCH(bool, everyLabelFits);
        const Ring ring = PieRingSegments::of(values, radius, labelOf, otherLabel);
        QCOMPARE(ring.otherCount == 0, everyLabelFits);
        const qsizetype largest = std::max_element(values.begin(), values.end()) - values.begin();
        QVERIFY(ring.slices.contains(largest));
        QVERIFY(std::is_sorted(ring.slices.begin(), ring.slices.end()));
        double drawn = 0;
        for (qsizetype i : ring.slices)
            drawn += values.at(i);
        double total = 0;
        for (double value : values)
            total += value;
        QCOMPARE(ring.slices.size() + ring.otherCount, values.size());
        QVERIFY(qAbs(drawn + ring.otherValue - total) < 1e-9 * total);
        // Only the smallest are gathered.
        double smallestDrawn = values.at(largest);
        for (qsizetype i : ring.slices)
            smallestDrawn = std::min(smallestDrawn, values.at(i));
        for (qsizetype i = 0; i < values.size(); ++i)
            QVERIFY(ring.slices.contains(i) || values.at(i) <= smallestDrawn);
        if (!ring.otherBefore.isEmpty())
            QCOMPARE(ring.otherBefore.size(), ring.slices.size());
        QVERIFY(ring.otherRest() >= 0);
        for (int turn = 0; turn < 360; turn += 3) {
            const QList<QRectF> labels = drawnLabels(values, ring, radius, turn);
            for (qsizetype a = 0; a < labels.size(); ++a)
                for (qsizetype b = a + 1; b < labels.size(); ++b)
                    QVERIFY2(!labels.at(a).intersects(labels.at(b)),
                             qPrintable(QStringLiteral("labels %1 and %2 at a turn of %3")
                                            .arg(a)
                                            .arg(b)
                                            .arg(turn)));
        }
    }

    // The sample inventory's newest values on a ring of a screen's size: labels of two items of
    // $1,200 and $1,250 were said to collide, and both went into "Other" while smaller items
    // kept their slices. The largest keep theirs, and only the smallest are gathered.
    void theLargestSlicesKeepTheirLabels()
    {
        const QList<double> values{950,  1100, 300,  640,  800, 1200,
                                   1250, 2300, 2200, 3600, 700, 420};
        const auto label = [](qsizetype) { return QSizeF(130, 17); };
        const Ring ring = PieRingSegments::of(values, 200, label, otherLabel);
        QList<double> drawn;
        for (qsizetype i : ring.slices)
            drawn.append(values.at(i));
        QVERIFY(ring.slices.contains(5) && ring.slices.contains(6));
        for (qsizetype i = 0; i < values.size(); ++i)
            if (!ring.slices.contains(i))
                QVERIFY(values.at(i) < *std::min_element(drawn.begin(), drawn.end()));
    }

    // Five thousand items of like values, each thinner than its outline, showed as one grey
    // ring: the largest are drawn and named, spread round the ring by parts of "Other", and
    // every label keeps clear.
    void fiveThousandItemsNameTheirLargest()
    {
        QRandomGenerator random(3);
        QList<double> values;
        for (int i = 0; i < 5000; ++i)
            values.append(0.9 * (10 + random.bounded(5000)));
        const double radius = 260;
        const Ring ring = PieRingSegments::of(values, radius, labelOf, otherLabel);
        QVERIFY(ring.slices.size() >= 6);
        QList<double> sorted = values;
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        for (qsizetype i : ring.slices)
            QVERIFY(values.at(i) >= sorted.at(ring.slices.size() - 1));
        QCOMPARE(ring.otherBefore.size(), ring.slices.size());
        for (int turn = 0; turn < 360; turn += 5) {
            const QList<QRectF> labels = drawnLabels(values, ring, radius, turn);
            QCOMPARE(labels.size(), ring.slices.size() + 1);
            for (qsizetype a = 0; a < labels.size(); ++a)
                for (qsizetype b = a + 1; b < labels.size(); ++b)
                    QVERIFY(!labels.at(a).intersects(labels.at(b)));
        }
    }

    // Of two thin neighbours only the first keeps its place; the second is gathered, and
    // "Other" at the end of the ring has room for its label.
    void ofTwoCloseLabelsTheSecondIsGathered()
    {
        const QList<double> values{100, 1, 1, 100};
        QCOMPARE(PieRingSegments::of(values, 200, labelOf, otherLabel),
                 (Ring{{0, 1, 3}, 1, 1, {}}));
        // Without labels nothing collides.
        QCOMPARE(PieRingSegments::of(values, 200), (Ring{{0, 1, 2, 3}, 0, 0, {}}));
    }

    // A ring too small to keep any two labels clear still draws its largest slice, and
    // "Other" opposite it for the rest.
    void aRingWithRoomForNoLabelDrawsTheLargestSlice()
    {
        QCOMPARE(PieRingSegments::of({5, 20, 7}, 20, labelOf, otherLabel), (Ring{{1}, 2, 12, {}}));
    }
};

QTEST_GUILESS_MAIN(TestPieRingSegments)
#include "tst_pieringsegments.moc"
