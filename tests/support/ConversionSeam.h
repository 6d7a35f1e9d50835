#pragma once

#include <QMutex>
#include <QWaitCondition>

// Holds each save in the background on its worker, before it converts the records, and each
// checkpoint kept in the background before it copies them, until release(): the records stay
// held meanwhile, so that a test can look at what waits for them.
class ConversionSeam {
public:
    ConversionSeam();
    ~ConversionSeam();
    ConversionSeam(const ConversionSeam&) = delete;
    ConversionSeam& operator=(const ConversionSeam&) = delete;

    // True once a save waits in the seam (false after a few seconds without one).
    bool waitUntilHeld();
    void release();

private:
    void intercept();

    QMutex m_mutex;
    QWaitCondition m_released;
    bool m_holding = true;
    int m_held = 0;
};
