#include "WeightUnit.h"

#include <cmath>

namespace {

// Below this a weight keeps its millionths in a double.
constexpr double kPreciseBelow = 1e9;

} // namespace

QString WeightUnit::text(double weight, const QLocale& locale)
{
    // Cut at the millionth first, where a sum's binary remainder lies (976.55 adds up to
    // 976.5499999...), then to tenths; adding 0 makes a negative zero plain 0.
    const double scaled =
        std::abs(weight) < kPreciseBelow ? std::round(weight * 1e6) / 1e5 : weight * 10;
    const double tenths = std::round(scaled) + 0.0;
    const bool whole = std::fmod(tenths, 10) == 0;
    return locale.toString(tenths / 10, 'f', whole ? 0 : 1);
}

QString WeightUnit::shown(const std::optional<QString>& stored, QLocale::MeasurementSystem system)
{
    if (stored && !stored->isEmpty())
        return *stored;
    return system == QLocale::ImperialUSSystem ? QStringLiteral("lb") : QStringLiteral("kg");
}
