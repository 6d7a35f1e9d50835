#pragma once

#include <QString>

#include <optional>

// The map coordinates of a location as typed: each field is read from its start in the C
// locale (a full stop as decimal separator, an optional sign and exponent; text after the
// number is ignored, so "12abc" reads 12). A field that does not begin with a number, or whose
// number is not finite ("nan", "inf", 1e400), does not read.
namespace LocationCoordinates {

std::optional<double> read(const QString& text);
// Empty or only white space.
bool isBlank(const QString& text);
// −90 ≤ latitude ≤ 90 and −180 ≤ longitude ≤ 180, the bounds included; NaN fails.
bool isLocationValid(double longitude, double latitude);

// A pair as the editor takes it: both fields blank give nothing to read (the stored coordinates
// stay); otherwise both must read and lie in range.
struct Pair {
    bool blank = false;
    bool valid = false;
    double longitude = 0;
    double latitude = 0;
};
Pair readPair(const QString& longitude, const QString& latitude);

} // namespace LocationCoordinates
