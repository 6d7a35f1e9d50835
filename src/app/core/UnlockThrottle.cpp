#include "UnlockThrottle.h"

#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <algorithm>

// A count that is no number, or below zero, counts as none; a huge one as large enough.
int UnlockThrottle::failures() const
{
    return int(std::clamp<qint64>(UserDefaults::integerForKey(FailuresKey), 0, 1'000'000));
}

void UnlockThrottle::recordFailure()
{
    UserDefaults::setValue(FailuresKey, failures() + 1);
    UserDefaults::setValue(LastFailureKey, Clock::now().toMSecsSinceEpoch());
}

void UnlockThrottle::reset()
{
    UserDefaults::removeObjectForKey(FailuresKey);
    UserDefaults::removeObjectForKey(LastFailureKey);
}

QDateTime UnlockThrottle::lastFailure()
{
    bool ok = false;
    const qint64 ms = UserDefaults::value(LastFailureKey).toLongLong(&ok);
    return ok ? QDateTime::fromMSecsSinceEpoch(ms) : QDateTime();
}

int UnlockThrottle::secondsToWait() const
{
    const int wait = waitAfter(failures());
    const QDateTime last = lastFailure();
    if (wait == 0 || !last.isValid())
        return 0;
    // A clock set back counts as no time passed.
    const qint64 passedMs = last.msecsTo(Clock::now());
    const qint64 leftMs = qint64(wait) * 1000 - std::max<qint64>(passedMs, 0);
    return leftMs > 0 ? int((leftMs + 999) / 1000) : 0;
}

int UnlockThrottle::waitAfter(int failures)
{
    if (failures <= FreeTries)
        return 0;
    const int doublings = std::min(failures - FreeTries - 1, 5);
    return std::min(1 << doublings, MaximumWaitSeconds);
}
