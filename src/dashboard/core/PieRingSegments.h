#pragma once

#include <QList>

// The value-distribution ring as it is drawn: its slices in drawing order, each a segment of its
// own, unless the ring holds more slices than pixels round its rim. Every slice is drawn with
// a white outline a pixel wide, so a slice narrower than that at the rim shows as the outline
// alone, and its label lies on its neighbours'. On so crowded a ring a run of two or more such
// slices is drawn as one segment in the outline's colour, without labels, which is what they make
// together; a thin slice between wider ones stays a segment of its own, label and all.
class PieRingSegments {
public:
    struct Segment {
        qsizetype first = 0; // the segment's first slice
        qsizetype count = 1; // more than one: a run of thin slices
        double value = 0;    // their sum
        bool operator==(const Segment&) const = default;
    };

    // The segments of a ring of that outer radius in pixels, the values going round a full turn;
    // a ring of no known size has a segment per slice.
    static QList<Segment> of(const QList<double>& values, double radius);
    // The slice of a segment under a point `degrees` clockwise from the segment's start, the later
    // one where two meet; values and total are the ring's.
    static qsizetype sliceAt(const Segment& segment, const QList<double>& values, double total,
                             double degrees);
};
