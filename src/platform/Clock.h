#pragma once

#include <QDateTime>

#include <functional>

// The present moment, replaceable in tests.
class Clock {
public:
    static QDateTime now();
    // Makes now() answer from the given source; an empty function restores the system clock.
    static void setSource(std::function<QDateTime()> source);
};
