#include "WeightUnit.h"

QString WeightUnit::shown(const std::optional<QString>& stored, QLocale::MeasurementSystem system)
{
    if (stored && !stored->isEmpty())
        return *stored;
    return system == QLocale::ImperialUSSystem ? QStringLiteral("lb") : QStringLiteral("kg");
}
