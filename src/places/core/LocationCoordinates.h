#pragma once

#include <QString>

#include <optional>

// The map coordinates of a location as typed: each field holds one decimal number, white space
// around it allowed, with a full stop or a comma as its decimal separator, an optional sign and
// exponent ("52.52", "52,52", "-13", "1.5e1"). A field with anything else in it ("12abc",
// "1,234.5"), or whose number is not finite ("nan", "inf", 1e400), does not read.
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
