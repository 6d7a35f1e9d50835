#include "UnlockThrottle.h"

#include "platform/Clock.h"

#include <algorithm>

void UnlockThrottle::recordFailure()
{
    ++m_failures;
    m_lastFailure = Clock::now();
}

void UnlockThrottle::reset()
{
    m_failures = 0;
    m_lastFailure = {};
}

int UnlockThrottle::secondsToWait() const
{
    const int wait = waitAfter(m_failures);
    if (wait == 0 || !m_lastFailure.isValid())
        return 0;
    const qint64 passedMs = m_lastFailure.msecsTo(Clock::now());
    // A clock set back counts as no time passed.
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
