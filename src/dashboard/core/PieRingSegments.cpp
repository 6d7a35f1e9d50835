#include "PieRingSegments.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

struct Placed {
    double middle; // degrees round the ring from its start
    QSizeF label;
};

// The middles of the slices drawn, in drawing order, and of "Other" after them when something is
// gathered; only those with a label.
QList<Placed> labelsOf(const QList<double>& values, const QList<qsizetype>& drawn,
                       const QList<QSizeF>& labels, double total, double other, bool anyGathered,
                       QSizeF otherLabel)
{
    QList<Placed> placed;
    placed.reserve(drawn.size() + 1);
    double before = 0;
    for (qsizetype k = 0; k < drawn.size(); ++k) {
        const double value = values.at(drawn.at(k));
        if (!labels.at(k).isEmpty())
            placed.append({360 * (before + value / 2) / total, labels.at(k)});
        before += value;
    }
    if (anyGathered && !otherLabel.isEmpty())
        placed.append({360 * (before + other / 2) / total, otherLabel});
    return placed;
}

} // namespace

bool PieRingSegments::labelsKeepClear(QSizeF one, QSizeF other, double degreesApart, double radius)
{
    if (one.isEmpty() || other.isEmpty())
        return true;
    // Labels on the two halves lie on the two sides of the ring's middle; two on one half, which
    // a turn can bring any two arms less than half a turn apart to, overlap unless their arms'
    // ends are further apart than the diagonal of the larger label: the feet of two labels
    // nearer than that can lie in every direction from each other. Near six o'clock the arms
    // bend aside, which brings their ends nearer by up to armBend.
    double apart = std::fmod(std::abs(degreesApart), 360.0);
    apart = std::min(apart, 360 - apart);
    const double nearest = std::max(0.0, apart - armBend);
    const double chord = 2 * radius * (1 + labelArm) * std::sin(qDegreesToRadians(nearest) / 2);
    const double width = std::max(one.width(), other.width());
    const double height = std::max(one.height(), other.height());
    return chord >= std::hypot(width, height);
}

PieRingSegments::Ring PieRingSegments::of(const QList<double>& values, double radius,
                                          const LabelSize& label, const OtherLabelSize& otherLabel)
{
    double total = 0;
    for (double value : values)
        total += value;
    const double rim = 2 * M_PI * radius;
    Ring ring;
    if (rim <= 0 || total <= 0) {
        for (qsizetype i = 0; i < values.size(); ++i)
            ring.slices.append(i);
        return ring;
    }
    const bool crowded = double(values.size()) * minimumArc > rim;
    // The smallest value whose arc is minimumArc long; none on a ring with room.
    const double thin = crowded ? total * minimumArc / rim : 0;

    // The slices wide enough to show, largest first; of equal ones the earlier.
    QList<qsizetype> wide;
    for (qsizetype i = 0; i < values.size(); ++i)
        if (values.at(i) >= thin)
            wide.append(i);
    std::stable_sort(wide.begin(), wide.end(),
                     [&values](qsizetype a, qsizetype b) { return values.at(a) > values.at(b); });

    // Each in turn joins the slices drawn when all their labels, and that of "Other" for the
    // rest, keep clear of each other; the largest always does.
    QList<qsizetype> drawn;
    QList<QSizeF> drawnLabels;
    double drawnSum = 0;
    for (qsizetype i : wide) {
        const QSizeF size = label ? label(i) : QSizeF();
        const auto at = std::lower_bound(drawn.begin(), drawn.end(), i);
        const qsizetype k = at - drawn.begin();
        QList<qsizetype> tried = drawn;
        QList<QSizeF> triedLabels = drawnLabels;
        tried.insert(k, i);
        triedLabels.insert(k, size);
        const double other = total - drawnSum - values.at(i);
        const bool anyGathered = tried.size() < values.size();
        const QSizeF otherSize = anyGathered && otherLabel ? otherLabel(other) : QSizeF();
        const QList<Placed> placed =
            labelsOf(values, tried, triedLabels, total, other, anyGathered, otherSize);
        bool clear = true;
        for (qsizetype a = 0; clear && a < placed.size(); ++a)
            for (qsizetype b = a + 1; clear && b < placed.size(); ++b)
                clear = labelsKeepClear(placed.at(a).label, placed.at(b).label,
                                        placed.at(b).middle - placed.at(a).middle, radius);
        if (!clear && !drawn.isEmpty())
            continue;
        drawn = tried;
        drawnLabels = triedLabels;
        drawnSum += values.at(i);
    }

    ring.slices = drawn;
    ring.otherCount = values.size() - drawn.size();
    qsizetype next = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (next < drawn.size() && drawn.at(next) == i)
            ++next;
        else
            ring.otherValue += values.at(i);
    }
    return ring;
}
