/*
 * Reads memory figures of this process from the proc filesystem and restarts the kernel's peak
 * mark.
 */
#include "PeakMemory.h"

#include <QByteArrayList>
#include <QFile>

#include <malloc.h>

namespace {

// A line such as "VmRSS:   1234 kB" loses its field name and padding, and the part before the
// space gives 1234. An unreadable file or missing field gives -1.
qint64 statusKiB(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

qint64 PeakMemory::residentKiB()
{
    return statusKiB("VmRSS:");
}

qint64 PeakMemory::peakKiB()
{
    return statusKiB("VmHWM:");
}

void PeakMemory::reset()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
