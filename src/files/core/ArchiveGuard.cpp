/*
 * Lets one holder at a time own a flag shared by the whole process, which a guard takes in
 * tryAcquire and gives back in release.
 */
#include "ArchiveGuard.h"

#include <QCoreApplication>

#include <atomic>

namespace {

std::atomic_bool running{false};

} // namespace

ArchiveGuard::~ArchiveGuard()
{
    release();
}

ArchiveGuard::ArchiveGuard(ArchiveGuard&& other) noexcept : m_held(other.m_held)
{
    // The source gives up its right, so that only one destructor resets the flag.
    other.m_held = false;
}

ArchiveGuard& ArchiveGuard::operator=(ArchiveGuard&& other) noexcept
{
    if (this != &other) {
        release();
        m_held = other.m_held;
        other.m_held = false;
    }
    return *this;
}

ArchiveGuard ArchiveGuard::tryAcquire()
{
    ArchiveGuard guard;
    bool expected = false;
    // Test and set are one atomic step: of two threads, one succeeds.
    guard.m_held = running.compare_exchange_strong(expected, true);
    return guard;
}

bool ArchiveGuard::isRunning()
{
    return running.load();
}

QString ArchiveGuard::busyText()
{
    return QCoreApplication::translate(
        "ArchiveGuard", "Another backup, restore or import is running. Please try again when it "
                        "has finished.");
}

void ArchiveGuard::release()
{
    // A second call does nothing.
    if (m_held) {
        m_held = false;
        running.store(false);
    }
}
