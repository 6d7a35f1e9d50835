#pragma once

#include <functional>

// Watches the GUI thread's event loop with a 1 ms heartbeat while an action runs: from the
// action's start until done() holds and a further tail has passed, for what the action set off
// after it. The action's own time on the GUI thread counts as a stall.
class StallWatch {
public:
    struct Result {
        double longestStall = 0; // seconds: the longest gap between two beats
        double untilDone = -1;   // seconds from the start to the first beat that found done()
    };
    // Gives up once limitMs have passed without done(); untilDone then stays negative.
    static Result watch(const std::function<void()>& act, const std::function<bool()>& done,
                        int tailMs = 100, int limitMs = 60'000);
};
