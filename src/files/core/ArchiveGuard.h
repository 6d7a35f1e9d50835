#pragma once

#include <QString>

// Backups, restores and merge imports all work on the documents folder and on staging folders
// beside it, so only one of them runs at a time in the process. A held guard is the right to
// run one; it is given up when the guard is destroyed, from whichever thread. A request while
// another one runs is refused with busyText().
class ArchiveGuard {
public:
    ArchiveGuard() = default; // holds nothing
    ~ArchiveGuard();
    ArchiveGuard(ArchiveGuard&& other) noexcept;
    ArchiveGuard& operator=(ArchiveGuard&& other) noexcept;
    ArchiveGuard(const ArchiveGuard&) = delete;
    ArchiveGuard& operator=(const ArchiveGuard&) = delete;

    // A held guard when nothing else runs, else one that holds nothing.
    static ArchiveGuard tryAcquire();
    static bool isRunning();
    static QString busyText();

    bool isHeld() const { return m_held; }
    void release();

private:
    bool m_held = false;
};
