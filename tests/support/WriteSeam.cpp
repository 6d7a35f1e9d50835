/*
 * Installs a hook that each atomic write passes through, on whichever thread is writing. The mutex
 * guards the state shared between the test and those threads.
 */
#include "WriteSeam.h"

#include "platform/AtomicFileWriter.h"

#include <QTest>
#include <QThreadPool>

WriteSeam::WriteSeam()
{
    AtomicFileWriter::setHook([this](const QString& path) { return intercept(path); });
}

// The order matters: a held write would keep waitForDone() waiting forever, and the hook uses this
// object, so it stays until the pool is idle.
WriteSeam::~WriteSeam()
{
    release();
    QThreadPool::globalInstance()->waitForDone();
    AtomicFileWriter::setHook({});
}

void WriteSeam::failWith(const QString& reason, const QString& onlyPath)
{
    QMutexLocker lock(&m_mutex);
    m_reason = reason;
    m_failingPath = onlyPath;
}

void WriteSeam::hold()
{
    QMutexLocker lock(&m_mutex);
    m_holding = true;
}

bool WriteSeam::waitUntilHeld()
{
    // The event loop keeps running meanwhile: a save may start only from it.
    return QTest::qWaitFor([this] {
        QMutexLocker lock(&m_mutex);
        return m_held > 0;
    });
}

void WriteSeam::release()
{
    QMutexLocker lock(&m_mutex);
    m_holding = false;
    m_released.wakeAll();
}

QStringList WriteSeam::writtenPaths() const
{
    QMutexLocker lock(&m_mutex);
    return m_paths;
}

QString WriteSeam::intercept(const QString& path)
{
    QMutexLocker lock(&m_mutex);
    m_paths.append(path);
    if (m_holding) {
        ++m_held;
        // Waiting gives up the mutex, so release() can get in. The reason is read only afterwards,
        // so failWith() still affects a write already held.
        while (m_holding)
            m_released.wait(&m_mutex);
    }
    return m_failingPath.isEmpty() || path == m_failingPath ? m_reason : QString();
}
