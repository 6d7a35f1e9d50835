#pragma once

#include <QList>
#include <QSizeF>

#include <functional>

// The value-distribution ring as it is drawn. Every slice has a white outline a pixel wide, so a
// slice whose arc at the rim is shorter than two pixels shows as outline alone. A ring that
// holds more slices than would each get that much is crowded, and its thin slices cannot be
// drawn on their own.
//
// Each slice drawn carries its label outside the ring, at the end of a short arm from the middle
// of its arc: to the right of the arm's end on the right half of the ring, to the left on the
// left half, its foot on the arm's level. Two labels whose slices lie close together would be
// drawn over each other; so a slice is drawn on its own only when its label keeps clear of every
// other label wherever the ring is turned. The slices that are not drawn on their own, for either
// reason, are gathered into one slice "Other", drawn after the others in a colour of its own and
// labelled too, so that the ring shows what they make together. The largest slices are placed
// first; a ring with room for every label draws every slice.
class PieRingSegments {
public:
    // The shortest arc in pixels a slice shows its colour in.
    static constexpr double minimumArc = 2;
    // The length of a label's arm, as a part of the ring's radius.
    static constexpr double labelArm = 0.08;
    // The most an arm near six o'clock is bent aside, in degrees, so that it never points
    // straight down.
    static constexpr double armBend = 10;

    // The size in pixels of the label of slice i; an empty size for a slice without a label.
    using LabelSize = std::function<QSizeF(qsizetype)>;
    // The size of the label of "Other" gathering slices of that sum.
    using OtherLabelSize = std::function<QSizeF(double)>;

    struct Ring {
        QList<qsizetype> slices;  // the slices drawn on their own, in drawing order
        qsizetype otherCount = 0; // the slices gathered as "Other"
        double otherValue = 0;    // their sum
        bool operator==(const Ring&) const = default;
    };

    // The ring of that outer radius in pixels, the values going round a full turn; a ring of no
    // known size, or of nothing, draws every slice. Without label sizes no slice has a label.
    static Ring of(const QList<double>& values, double radius, const LabelSize& label = {},
                   const OtherLabelSize& otherLabel = {});

    // Whether labels of those sizes at the ends of arms that far apart, in degrees round the
    // ring, keep clear of each other wherever the ring is turned.
    static bool labelsKeepClear(QSizeF one, QSizeF other, double degreesApart, double radius);
};
