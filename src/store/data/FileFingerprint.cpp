#include "FileFingerprint.h"

#include <QFile>
#include <QHash>

#include <sys/stat.h>
#include <time.h>

namespace {

// A time stamp without a fraction of a second comes from a file system that stamps in whole
// seconds, or two of them (FAT); the others stamp from a clock that moves in ticks of at most
// ten milliseconds. A change within the tick of the stamp the status shows cannot show in it.
constexpr qint64 kCoarseTickNs = 2'000'000'000;
constexpr qint64 kFineTickNs = 20'000'000;

qint64 tickOf(qint64 timeNs)
{
    return timeNs % 1'000'000'000 == 0 ? kCoarseTickNs : kFineTickNs;
}

qint64 nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

qint64 wallClockNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

} // namespace

FileFingerprint FileFingerprint::absent()
{
    FileFingerprint fingerprint;
    fingerprint.m_kind = Kind::Absent;
    return fingerprint;
}

FileFingerprint FileFingerprint::of(const Status& before, QByteArrayView bytes)
{
    if (!before.exists)
        return {};
    FileFingerprint fingerprint;
    fingerprint.m_kind = Kind::Present;
    fingerprint.m_status = before;
    fingerprint.m_hash = hashOf(bytes);
    fingerprint.m_recent = wallClockNs() - before.changedNs < tickOf(before.changedNs);
    return fingerprint;
}

FileFingerprint::Status FileFingerprint::statusOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return Status{true,
                  qint64(info.st_size),
                  quint64(info.st_dev),
                  quint64(info.st_ino),
                  nanoseconds(info.st_mtim),
                  nanoseconds(info.st_ctim)};
}

bool FileFingerprint::matches(const QString& path) const
{
    if (m_kind == Kind::Unknown)
        return true;
    const Status now = statusOf(path);
    if (m_kind == Kind::Absent || !now.exists)
        return m_kind == Kind::Absent && !now.exists;
    if (now.size != m_status.size)
        return false;
    if (now == m_status && !m_recent)
        return true;
    return hasSameBytes(path);
}

// Not cryptographic: it tells versions of one file apart, against no adversary.
quint64 FileFingerprint::hashOf(QByteArrayView bytes)
{
    return quint64(qHash(bytes, size_t(0)));
}

bool FileFingerprint::hasSameBytes(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Mapped rather than read, so that a large file costs no second copy in memory.
    if (const uchar* mapped = file.map(0, file.size())) {
        const bool same =
            file.size() == m_status.size && hashOf(QByteArrayView(mapped, file.size())) == m_hash;
        file.unmap(const_cast<uchar*>(mapped));
        return same;
    }
    const QByteArray bytes = file.readAll();
    return file.error() == QFileDevice::NoError && bytes.size() == m_status.size &&
           hashOf(bytes) == m_hash;
}
