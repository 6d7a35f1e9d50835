#pragma once

#include <QList>

// The value-distribution ring as it is drawn. Every slice has a white outline a pixel wide, so a
// slice whose arc at the rim is shorter than two pixels shows as outline alone, and its label
// lies on its neighbours'. A ring that holds more slices than would each get that much is
// crowded: its thin slices are gathered into one slice "Other", drawn after the others in a
// colour of its own, so that the ring shows what they make together instead of a white band.
// A ring with room draws every slice.
class PieRingSegments {
public:
    // The shortest arc in pixels a slice shows its colour in.
    static constexpr double minimumArc = 2;

    struct Ring {
        QList<qsizetype> slices;  // the slices drawn on their own, in drawing order
        qsizetype otherCount = 0; // the slices gathered as "Other"
        double otherValue = 0;    // their sum
        bool operator==(const Ring&) const = default;
    };

    // The ring of that outer radius in pixels, the values going round a full turn; a ring of no
    // known size draws every slice.
    static Ring of(const QList<double>& values, double radius);
};
