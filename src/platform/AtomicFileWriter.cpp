#include "AtomicFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>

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

QString failure(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("AtomicFileWriter", "Unable to write \"%1\": %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

QString AtomicFileWriter::write(const QString& path, const QByteArray& bytes)
{
    return write(path, bytes, {});
}

QString AtomicFileWriter::write(const QString& path, const QByteArray& bytes,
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
            return failure(path, reason);
    }

    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return failure(
            path, QCoreApplication::translate("AtomicFileWriter", "the folder cannot be created"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(path, file.errorString());
    if (permissions && !file.setPermissions(permissions)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failure(path, reason);
    }
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failure(path, reason);
    }
    if (!file.commit())
        return failure(path, file.errorString());
    syncFolder(folder);
    return {};
}

void AtomicFileWriter::setHook(Hook h)
{
    QMutexLocker lock(&hookMutex);
    hook() = std::move(h);
}
