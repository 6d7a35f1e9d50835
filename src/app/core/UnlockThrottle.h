#pragma once

#include <QDateTime>

// Wrong passwords in a row at the lock, and the wait they impose: after the third and every
// later one the next try has to wait 1, 2, 4 ... seconds, at most 30. An unlock starts again.
// The count and the time of the last wrong password live in the user defaults, so that quitting
// and starting again neither ends a wait nor starts the count anew.
class UnlockThrottle {
public:
    static constexpr int FreeTries = 2;
    static constexpr int MaximumWaitSeconds = 30;
    static inline const QString FailuresKey = QStringLiteral("unlockFailures");
    static inline const QString LastFailureKey = QStringLiteral("unlockLastFailure");

    int failures() const;
    void recordFailure();
    void reset();
    // Whole seconds, rounded up, until the next try may be made; 0 when it may be made now.
    int secondsToWait() const;
    // The wait that follows the given number of wrong passwords in a row.
    static int waitAfter(int failures);

private:
    static QDateTime lastFailure();
};
