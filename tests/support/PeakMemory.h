#pragma once

#include <QtGlobal>

// The resident memory of this process as /proc/self/status tells it, in KiB, for benchmarks
// that report what a piece of work adds at its peak.
class PeakMemory {
public:
    // VmRSS: resident now.
    static qint64 residentKiB();
    // VmHWM: the most resident since the process started (unlike getrusage's figure, which keeps
    // the parent's size across an exec) or since reset().
    static qint64 peakKiB();
    // Gives memory freed earlier back to the system and starts the high-water mark anew at what
    // is resident now, so that work done afterwards cannot hide in freed memory: peakKiB() minus
    // residentKiB() at the reset is then what the work added.
    static void reset();
    // Under AddressSanitizer freed memory waits in its quarantine instead of going back, so what
    // a piece of work leaves resident cannot be told.
    static constexpr bool freedMemoryStaysResident()
    {
#if defined(__SANITIZE_ADDRESS__)
        return true;
#elif defined(__has_feature)
        return __has_feature(address_sanitizer);
#else
        return false;
#endif
    }
};
