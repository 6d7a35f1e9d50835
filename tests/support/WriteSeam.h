#pragma once

#include <QMutex>
#include <QStringList>
#include <QWaitCondition>

// Takes over the atomic file writes for one test: makes them fail with a reason, or holds them
// on the writing thread until release(), so that a test can look at the screen meanwhile.
class WriteSeam {
public:
    WriteSeam();
    ~WriteSeam();
    WriteSeam(const WriteSeam&) = delete;
    WriteSeam& operator=(const WriteSeam&) = delete;

    // With a path, only the writes of that file fail; the others go through.
    void failWith(const QString& reason, const QString& onlyPath = {});
    void hold();
    // True once a write waits in the seam (false after a few seconds without one).
    bool waitUntilHeld();
    void release();
    QStringList writtenPaths() const;

private:
    QString intercept(const QString& path);

    mutable QMutex m_mutex;
    QWaitCondition m_released;
    QString m_reason;
    QString m_failingPath;
    bool m_holding = false;
    int m_held = 0;
    QStringList m_paths;
};
