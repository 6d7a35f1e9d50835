/*
 * Holds store conversions at a hook until released, so a test can act while one is under way.
 */
#include "ConversionSeam.h"

#include "store/data/QNData.h"

#include <QTest>
#include <QThreadPool>

ConversionSeam::ConversionSeam()
{
    QNData::setConversionHook([this] { intercept(); });
}

ConversionSeam::~ConversionSeam()
{
    // Release comes first, since a pool thread held in intercept would keep waitForDone from
    // returning; the hook uses this object and is removed last.
    release();
    QThreadPool::globalInstance()->waitForDone();
    QNData::setConversionHook({});
}

bool ConversionSeam::waitUntilHeld()
{
    // The event loop keeps running meanwhile: a save may start only from it.
    return QTest::qWaitFor([this] {
        QMutexLocker lock(&m_mutex);
        return m_held > 0;
    });
}

void ConversionSeam::release()
{
    QMutexLocker lock(&m_mutex);
    m_holding = false;
    m_released.wakeAll();
}

void ConversionSeam::intercept()
{
    QMutexLocker lock(&m_mutex);
    ++m_held;
    while (m_holding)
        m_released.wait(&m_mutex);
}
