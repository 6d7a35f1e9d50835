#pragma once

#include <functional>

// The desktop's alert sound, with a seam so that tests can hear it.
class SystemBeep {
public:
    static void beep();
    // Test seam: beeps call the handler instead; an empty handler restores the real sound.
    static void setHandler(std::function<void()> handler);
};
