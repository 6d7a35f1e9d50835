#include "PieRingSegments.h"

#include <QtMath>

PieRingSegments::Ring PieRingSegments::of(const QList<double>& values, double radius)
{
    double total = 0;
    for (double value : values)
        total += value;
    const double rim = 2 * M_PI * radius;
    const bool crowded = rim > 0 && double(values.size()) * minimumArc > rim;
    // The smallest value whose arc is minimumArc long; none on a ring with room.
    const double thin = crowded ? total * minimumArc / rim : 0;
    Ring ring;
    ring.slices.reserve(crowded ? qsizetype(rim / minimumArc) : values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values.at(i) < thin) {
            ++ring.otherCount;
            ring.otherValue += values.at(i);
        } else {
            ring.slices.append(i);
        }
    }
    return ring;
}
