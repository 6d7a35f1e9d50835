#pragma once

#include <QString>

// An exclusive lock on a staging folder for as long as the unpacking or the clean-up that works
// in it lives, so that another instance of the application starting meanwhile leaves the folder
// alone. The system lets go of it when the process ends, however it ends.
class StagingLock {
public:
    // Takes the lock without waiting; isHeld() tells whether it was free.
    explicit StagingLock(const QString& folder);
    ~StagingLock();
    StagingLock(const StagingLock&) = delete;
    StagingLock& operator=(const StagingLock&) = delete;

    bool isHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
