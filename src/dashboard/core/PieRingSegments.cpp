#include "PieRingSegments.h"

#include <QtMath>

QList<PieRingSegments::Segment> PieRingSegments::of(const QList<double>& values, double radius)
{
    double total = 0;
    for (double value : values)
        total += value;
    const double rim = 2 * M_PI * radius;
    // The smallest share of the turn whose rim is a pixel long; none on a ring with room.
    const double thinShare = rim > 0 && double(values.size()) > rim ? 1 / rim : 0;
    const auto thin = [&](double value) { return value < thinShare * total; };
    QList<Segment> segments;
    for (qsizetype i = 0; i < values.size();) {
        qsizetype end = i + 1;
        double value = values.at(i);
        if (thin(values.at(i)))
            for (; end < values.size() && thin(values.at(end)); ++end)
                value += values.at(end);
        segments.append({i, end - i, value});
        i = end;
    }
    return segments;
}

qsizetype PieRingSegments::sliceAt(const Segment& segment, const QList<double>& values,
                                   double total, double degrees)
{
    qsizetype found = segment.first;
    double end = 0;
    for (qsizetype i = segment.first; i < segment.first + segment.count; ++i) {
        if (values.at(i) <= 0)
            continue;
        found = i;
        end += 360 * values.at(i) / total;
        if (degrees < end)
            break;
    }
    return found;
}
