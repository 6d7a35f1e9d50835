#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// The unit item weights are shown in: the inventory's own when it names one, else the user's.
class WeightUnit {
public:
    // The stored unit when it is not empty; otherwise "kg", or "lb" for the US system only (the
    // UK's imperial system weighs in kg too).
    static QString shown(const std::optional<QString>& stored, QLocale::MeasurementSystem system);
};
