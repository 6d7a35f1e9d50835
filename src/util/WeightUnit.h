#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// The unit item weights are shown in: the inventory's own when it names one, else the user's;
// and how a weight is written, on screen and on paper alike.
class WeightUnit {
public:
    // The weight to one fraction digit, in the locale, without a zero fraction ("3.8", "12",
    // "1,234.5"): rounded half away from zero as the weight is written, 8.25 to 8.3 and a sum
    // of 976.55 to 976.6 whatever binary remainder the sum carries.
    static QString text(double weight, const QLocale& locale = QLocale());
    // The stored unit when it is not empty; otherwise "kg", or "lb" for the US system only (the
    // UK's imperial system weighs in kg too).
    static QString shown(const std::optional<QString>& stored, QLocale::MeasurementSystem system);
};
