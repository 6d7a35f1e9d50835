#include "PieRingSegments.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// A label where it lies: the middle of its slice in degrees round the ring from its start.
struct Placed {
    double middle;
    QSizeF label;
};

// The slices drawn, in drawing order and with their labels, laid out round the ring with
// "Other" of that value: before each labelled slice as much of "Other" as keeps its label clear
// of the label before, as far as "Other" holds; the rest of "Other" after the last slice.
struct Layout {
    QList<double> before;
    QList<Placed> labels; // the slices' labels in drawing order, that of "Other" last

    static Layout of(const QList<double>& values, const QList<qsizetype>& drawn,
                     const QList<QSizeF>& labels, double total, double other, QSizeF otherLabel,
                     double radius)
    {
        const double perDegree = total / 360;
        Layout out;
        out.before.fill(0, drawn.size());
        double at = 0;
        double room = other;
        for (qsizetype k = 0; k < drawn.size(); ++k) {
            const double value = values.at(drawn.at(k));
            const QSizeF label = labels.at(k);
            if (!label.isEmpty() && !out.labels.isEmpty() && room > 0) {
                const Placed& last = out.labels.last();
                // A hair more than the least, so that rounding never brings the two too close.
                const double apart =
                    PieRingSegments::degreesToKeepClear(last.label, label, radius) + 1e-6;
                const double space =
                    std::clamp((last.middle + apart) * perDegree - (at + value / 2), 0.0, room);
                out.before[k] = space;
                at += space;
                room -= space;
            }
            if (!label.isEmpty())
                out.labels.append({(at + value / 2) / perDegree, label});
            at += value;
        }
        if (other > 0 && !otherLabel.isEmpty())
            out.labels.append({(at + room / 2) / perDegree, otherLabel});
        return out;
    }

    bool labelsKeepClear(double radius) const
    {
        for (qsizetype a = 0; a < labels.size(); ++a)
            for (qsizetype b = a + 1; b < labels.size(); ++b)
                if (!PieRingSegments::labelsKeepClear(labels.at(a).label, labels.at(b).label,
                                                      labels.at(b).middle - labels.at(a).middle,
                                                      radius))
                    return false;
        return true;
    }
};

} // namespace

double PieRingSegments::Ring::otherRest() const
{
    return std::max(0.0, otherValue - std::accumulate(otherBefore.begin(), otherBefore.end(), 0.0));
}

double PieRingSegments::degreesToKeepClear(QSizeF one, QSizeF other, double radius)
{
    if (one.isEmpty() || other.isEmpty())
        return 0;
    // Labels on the two halves lie on the two sides of the ring's middle; two on one half, which
    // a turn can bring any two arms less than half a turn apart to, overlap unless their arms'
    // ends are further apart than the diagonal of the larger label: the feet of two labels
    // nearer than that can lie in every direction from each other. Near six o'clock the arms
    // bend aside, which brings their ends nearer by up to armBend.
    const double diagonal =
        std::hypot(std::max(one.width(), other.width()), std::max(one.height(), other.height()));
    const double reach = 2 * radius * (1 + labelArm);
    if (diagonal > reach)
        return 361;
    return armBend + qRadiansToDegrees(2 * std::asin(diagonal / reach));
}

bool PieRingSegments::labelsKeepClear(QSizeF one, QSizeF other, double degreesApart, double radius)
{
    if (one.isEmpty() || other.isEmpty())
        return true;
    double apart = std::fmod(std::abs(degreesApart), 360.0);
    apart = std::min(apart, 360 - apart);
    return apart >= degreesToKeepClear(one, other, radius);
}

bool PieRingSegments::isThin(double value, double total, double radius)
{
    return total > 0 && radius > 0 && value * 2 * M_PI * radius / total < minimumArc;
}

PieRingSegments::Ring PieRingSegments::of(const QList<double>& values, double radius,
                                          const LabelSize& label, const OtherLabelSize& otherLabel)
{
    const double total = std::accumulate(values.begin(), values.end(), 0.0);
    const double rim = 2 * M_PI * radius;
    Ring ring;
    if (rim <= 0 || total <= 0) {
        for (qsizetype i = 0; i < values.size(); ++i)
            ring.slices.append(i);
        return ring;
    }
    // On a crowded ring a slice below this value shows as outline alone.
    const bool crowded = double(values.size()) * minimumArc > rim;
    const double thin = crowded ? total * minimumArc / rim : 0;

    // Largest first; of equal ones the earlier.
    QList<qsizetype> bySize(values.size());
    std::iota(bySize.begin(), bySize.end(), qsizetype(0));
    std::stable_sort(bySize.begin(), bySize.end(),
                     [&values](qsizetype a, qsizetype b) { return values.at(a) > values.at(b); });

    // Each in turn joins the slices drawn, which keep their order, while it can be seen and
    // every label keeps clear; the largest always does when it can be seen. The first that
    // does not stops the ring: it and the smaller ones are "Other".
    QList<qsizetype> drawn;
    QList<QSizeF> drawnLabels;
    Layout layout;
    double drawnSum = 0;
    for (qsizetype i : std::as_const(bySize)) {
        const QSizeF size = label ? label(i) : QSizeF();
        if (values.at(i) < thin && size.isEmpty())
            break;
        const qsizetype k = std::lower_bound(drawn.begin(), drawn.end(), i) - drawn.begin();
        QList<qsizetype> tried = drawn;
        QList<QSizeF> triedLabels = drawnLabels;
        tried.insert(k, i);
        triedLabels.insert(k, size);
        const bool anyGathered = tried.size() < values.size();
        const double other = anyGathered ? total - drawnSum - values.at(i) : 0;
        const QSizeF otherSize = anyGathered && otherLabel ? otherLabel(other) : QSizeF();
        Layout triedLayout =
            Layout::of(values, tried, triedLabels, total, other, otherSize, radius);
        if (!drawn.isEmpty() && !triedLayout.labelsKeepClear(radius))
            break;
        drawn = std::move(tried);
        drawnLabels = std::move(triedLabels);
        layout = std::move(triedLayout);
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
    if (std::any_of(layout.before.begin(), layout.before.end(), [](double v) { return v > 0; }))
        ring.otherBefore = layout.before;
    return ring;
}
