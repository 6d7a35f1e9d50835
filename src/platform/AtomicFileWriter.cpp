#include "AtomicFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

QMutex hookMutex;
AtomicFileWriter::Hook& hook()
{
    static AtomicFileWriter::Hook h;
    return h;
}

// Makes the rename itself durable; without it a crash can bring back the old directory entry.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The device's own reason when it has one, else the system's for the error number the failing
// call left (a write that stops part-way sets an error without a text).
QString reasonOf(const QFileDevice& device, int error)
{
    const QString own = device.errorString();
    if (device.error() != QFileDevice::NoError && own != QIODevice::tr("Unknown error"))
        return own;
    return qt_error_string(error ? error : EIO);
}

// A file system that cannot sync has still written the bytes.
bool syncUnsupported(int error)
{
    return error == EINVAL || error == ENOTSUP || error == ENOSYS;
}

QString failure(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("AtomicFileWriter", "Unable to write \"%1\": %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

// Null on success, otherwise the reason alone.
QString writeFile(const QString& path, const QByteArray& bytes,
                  QFileDevice::Permissions permissions)
{
    AtomicFileWriter::Hook current;
    {
        QMutexLocker lock(&hookMutex);
        current = hook();
    }
    if (current) {
        const QString reason = current(path);
        if (!reason.isNull())
            return reason;
    }

    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QCoreApplication::translate("AtomicFileWriter", "the folder cannot be created");
    QSaveFile file(path);
    // Unbuffered, so that every write reaches the system and a failing one says why.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (permissions && !file.setPermissions(permissions)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    const QString reason = AtomicFileWriter::writeAll(file, bytes);
    if (!reason.isNull()) {
        file.cancelWriting();
        return reason;
    }
    errno = 0;
    if (!file.commit())
        return reasonOf(file, errno);
    syncFolder(folder);
    return {};
}

} // namespace

QString AtomicFileWriter::write(const QString& path, const QByteArray& bytes)
{
    return write(path, bytes, {});
}

QString AtomicFileWriter::write(const QString& path, const QByteArray& bytes,
                                QFileDevice::Permissions permissions)
{
    const QString reason = writeFile(path, bytes, permissions);
    return reason.isNull() ? reason : failure(path, reason);
}

QString AtomicFileWriter::writeGivingReason(const QString& path, const QByteArray& bytes)
{
    return writeFile(path, bytes, {});
}

QString AtomicFileWriter::writeAll(QFileDevice& device, const QByteArray& bytes)
{
    // A short write gives no reason; writing the rest makes the system name it (a full disk, the
    // file-size limit). The flush and the sync are checked here: committing a save file ignores
    // both, and would put a truncated file in the target's place.
    for (qint64 done = 0; done < bytes.size();) {
        errno = 0;
        const qint64 written = device.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return reasonOf(device, errno);
        done += written;
    }
    errno = 0;
    if (!device.flush())
        return reasonOf(device, errno);
    if (device.handle() >= 0 && ::fsync(device.handle()) != 0 && !syncUnsupported(errno))
        return qt_error_string(errno);
    return {};
}

void AtomicFileWriter::setHook(Hook h)
{
    QMutexLocker lock(&hookMutex);
    hook() = std::move(h);
}
