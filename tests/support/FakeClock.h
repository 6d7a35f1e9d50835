#pragma once

#include "platform/Clock.h"

// Sets the clock to a fixed moment for the life of the object; advance() moves it on.
class FakeClock {
public:
    explicit FakeClock(QDateTime start) : m_now(std::move(start))
    {
        Clock::setSource([this] { return m_now; });
    }
    ~FakeClock() { Clock::setSource({}); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void set(QDateTime moment) { m_now = std::move(moment); }
    void advanceSecs(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};
