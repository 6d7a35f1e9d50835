/*
 * Runs the action inside a local event loop and measures the gaps between timer beats. Each beat
 * updates the longest gap, checks for completion and decides whether to leave the loop.
 */
#include "StallWatch.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

StallWatch::Result StallWatch::watch(const std::function<void()>& act,
                                     const std::function<bool()>& done, int tailMs, int limitMs)
{
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    qint64 doneAt = -1;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(1);
    QObject::connect(&beat, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
        if (doneAt < 0 && done())
            doneAt = now;
        // Once done, only the tail counts: with a tail of 100 ms, done at 250 ms ends the watch at
        // the first beat after 350 ms.
        const bool over = doneAt >= 0 ? now - doneAt > qint64(tailMs) * 1'000'000
                                      : now > qint64(limitMs) * 1'000'000;
        if (over)
            loop.quit();
    });
    // The clock starts before the action and the beat after it, so the first gap includes the
    // action's whole run.
    QTimer::singleShot(0, &loop, [&] {
        clock.start();
        act();
        beat.start();
    });
    loop.exec();
    return {double(longest) / 1e9, doneAt < 0 ? -1.0 : double(doneAt) / 1e9};
}
