/*
 * Hands writes to the target and keeps the first failure's text, whose being null or not is the
 * only state.
 */
#include "WriteGuardDevice.h"

#include <QCoreApplication>

WriteGuardDevice::WriteGuardDevice(QIODevice& target) : m_target(target) {}

qint64 WriteGuardDevice::readData(char*, qint64)
{
    return -1;
}

qint64 WriteGuardDevice::writeData(const char* data, qint64 size)
{
    if (!m_failure.isNull())
        return -1;
    if (m_target.write(data, size) == size)
        return size;
    m_failure = m_target.errorString();
    // An empty reason might be null and read as success.
    if (m_failure.isEmpty())
        m_failure =
            QCoreApplication::translate("WriteGuardDevice", "The file could not be written.");
    return -1;
}
