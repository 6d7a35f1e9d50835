#pragma once

#include <QList>
#include <QSizeF>

#include <functional>

// The value-distribution ring as it is drawn. Every slice has a white outline a pixel wide, so a
// slice whose arc at the rim is shorter than two pixels shows as outline alone. A ring that
// holds more slices than would each get that much is crowded.
//
// Each slice drawn carries its label outside the ring, at the end of a short arm from the middle
// of its arc: to the right of the arm's end on the right half of the ring, to the left on the
// left half, its foot on the arm's level. Two labels whose slices lie close together would be
// drawn over each other, wherever the ring is turned.
//
// So the slices join the ring largest first, each while it can be seen (its arc shows its
// colour, or its label names it) and while every label keeps clear of every other; the first
// that cannot, and every smaller one, are gathered into one slice "Other", in a colour of its
// own, labelled with their sum. Where two labels of slices drawn would lie too close, a part of
// "Other" is drawn between their slices, just wide enough to keep them clear; the rest of
// "Other" follows the last slice. So the largest slices keep their slices and their labels,
// also among thousands of thin ones, and a ring with room for every label draws every slice.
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
        // The part of "Other" drawn just before each slice of `slices`, 0 where none is; empty
        // when "Other" lies after the last slice as a whole.
        QList<double> otherBefore;
        bool operator==(const Ring&) const = default;

        // The part of "Other" drawn after the last slice, which carries its label.
        double otherRest() const;
    };

    // The ring of that outer radius in pixels, the values going round a full turn; a ring of no
    // known size, or of nothing, draws every slice. Without label sizes no slice has a label.
    static Ring of(const QList<double>& values, double radius, const LabelSize& label = {},
                   const OtherLabelSize& otherLabel = {});

    // Whether labels of those sizes at the ends of arms that far apart, in degrees round the
    // ring, keep clear of each other wherever the ring is turned.
    static bool labelsKeepClear(QSizeF one, QSizeF other, double degreesApart, double radius);
    // How far apart, in degrees, two such arms keep their labels clear; more than a full turn
    // when no distance does.
    static double degreesToKeepClear(QSizeF one, QSizeF other, double radius);
    // Whether a slice of that value shows less than its colour on the ring.
    static bool isThin(double value, double total, double radius);
};
