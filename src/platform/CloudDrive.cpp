#include "CloudDrive.h"

#include "AtomicFileWriter.h"
#include "SafePath.h"
#include "UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A copy that is on disk once this returns null; an existing file or link at the target is an
// error, never written through. Unbuffered, so that a write that stops part-way on a full drive
// names the system's reason rather than none.
QString copySynced(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return out.errorString();
    for (;;) {
        const QByteArray chunk = in.read(1 << 16);
        if (in.error() != QFileDevice::NoError)
            return in.errorString();
        if (chunk.isEmpty())
            return AtomicFileWriter::writeAll(out, {});
        const QString error = AtomicFileWriter::writeAll(out, chunk);
        if (!error.isNull())
            return error;
    }
}

// Fails with EEXIST when anything is at the target by the time the rename happens, such as an
// archive that another machine's sync client has just put there.
int renameWithoutReplacing(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return -1;
    // A file system without the flag: a check just before the rename is the best it allows.
    struct stat info {};
    if (::lstat(to.constData(), &info) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.constData(), to.constData());
}

} // namespace

QString CloudDrive::folder()
{
    return UserDefaults::stringForKey(QLatin1String(FolderKey));
}

void CloudDrive::setFolder(const QString& folder)
{
    UserDefaults::setValue(QLatin1String(FolderKey), folder);
}

bool CloudDrive::isSignedIn()
{
    return isUsable(folder());
}

bool CloudDrive::isUsable(const QString& chosen)
{
    if (chosen.isEmpty() || !QDir::isAbsolutePath(chosen))
        return false;
    const QFileInfo info(chosen);
    return info.isDir() && info.isWritable() && !isInsideDataFolder(chosen);
}

bool CloudDrive::isInsideDataFolder(const QString& chosen)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return SafePath::resolved(chosen) == SafePath::resolved(data) ||
           SafePath::isInside(chosen, data);
}

QString CloudDrive::container()
{
    return isSignedIn() ? folder() : QString();
}

QString CloudDrive::moveItem(const QString& source, const QString& target, Replace replace)
{
    const QString part = target + QStringLiteral(".part");
    // A part left by a run that was cut off; unlink never follows a link.
    ::unlink(encoded(part).constData());
    if (::rename(encoded(source).constData(), encoded(part).constData()) != 0) {
        if (errno != EXDEV)
            return qt_error_string(errno);
        const QString copyError = copySynced(source, part);
        if (!copyError.isNull()) {
            ::unlink(encoded(part).constData());
            return copyError;
        }
    }
    const int moved = replace == Replace::Yes
                          ? ::rename(encoded(part).constData(), encoded(target).constData())
                          : renameWithoutReplacing(encoded(part), encoded(target));
    if (moved != 0) {
        const int code = errno;
        ::unlink(encoded(part).constData());
        return qt_error_string(code);
    }
    syncFolder(QFileInfo(target).absolutePath());
    return {};
}
