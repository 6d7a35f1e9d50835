/*
 * Gives minizip file functions that work on an ArchiveOut or ArchiveIn already opened by create()
 * or open(), and adds the folder, sync and free-space helpers of the engine. The callbacks get
 * that struct back as their stream, so an error found inside one is kept there for the caller to
 * read. Archive data written through minizip goes through writeAll(), which asks the write hook
 * before it touches the file. The hook and the free-space probe are shared by all threads and are
 * read and set under one mutex.
 */
#include "ZipIo.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QMutex>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Guards both functions below. Readers copy the function under the lock and call it after
// unlocking, so a hook that sets a hook itself does not deadlock on this non-recursive mutex.
QMutex seamMutex;
ZipBackups::WriteHook writeHook;
ZipBackups::FreeSpaceProbe freeSpaceProbe;

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(ZipBackups)
};

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString folderFailure(const QString& path, int code)
{
    return Messages::tr("Unable to create the folder \"%1\": %2")
        .arg(QDir::toNativeSeparators(path), ZipIo::errnoText(code));
}

ZipIo::ArchiveOut* outOf(voidpf stream)
{
    return static_cast<ZipIo::ArchiveOut*>(stream);
}

ZipIo::ArchiveIn* inOf(voidpf stream)
{
    return static_cast<ZipIo::ArchiveIn*>(stream);
}

// The archive is opened before minizip is asked to open it; its "path" is the open handle.
voidpf ZCALLBACK openHandle(voidpf, const void* handle, int)
{
    return const_cast<void*>(handle);
}

uLong ZCALLBACK readNothing(voidpf, voidpf, void*, uLong)
{
    return 0;
}

// A failed write is kept and reported to minizip as done: told of it while it opens an entry,
// minizip loses that entry's header. The writer checks the error after every call instead.
uLong ZCALLBACK writeOut(voidpf, voidpf stream, const void* buffer, uLong size)
{
    ZipIo::ArchiveOut* out = outOf(stream);
    if (out->error.isNull())
        out->error =
            ZipIo::writeAll(out->fd, static_cast<const char*>(buffer), qint64(size), out->path);
    return size;
}

ZPOS64_T ZCALLBACK tellOut(voidpf, voidpf stream)
{
    const off_t position = ::lseek(outOf(stream)->fd, 0, SEEK_CUR);
    return position < 0 ? ZPOS64_T(-1) : ZPOS64_T(position);
}

int whence(int origin)
{
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_CUR:
        return SEEK_CUR;
    case ZLIB_FILEFUNC_SEEK_END:
        return SEEK_END;
    default:
        return SEEK_SET;
    }
}

long ZCALLBACK seekOut(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    return ::lseek(outOf(stream)->fd, off_t(offset), whence(origin)) < 0 ? -1 : 0;
}

// The archive counts as written only once its data is on disk.
int ZCALLBACK closeOut(voidpf, voidpf stream)
{
    ZipIo::ArchiveOut* out = outOf(stream);
    // A second close finds the descriptor already -1 and returns 0 without touching a number that
    // the system may have given to another file since.
    if (out->fd < 0)
        return 0;
    if (::fsync(out->fd) != 0 && out->error.isNull())
        out->error = ZipIo::writeFailure(out->path, ZipIo::errnoText(errno));
    // The close runs even when the sync failed, so the descriptor is not leaked, and the first
    // error stays the one reported.
    if (::close(out->fd) != 0 && out->error.isNull())
        out->error = ZipIo::writeFailure(out->path, ZipIo::errnoText(errno));
    out->fd = -1;
    return out->error.isNull() ? 0 : -1;
}

int ZCALLBACK errorOut(voidpf, voidpf stream)
{
    return outOf(stream)->error.isNull() ? 0 : 1;
}

uLong ZCALLBACK readIn(voidpf, voidpf stream, void* buffer, uLong size)
{
    ZipIo::ArchiveIn* in = inOf(stream);
    const qint64 read = in->file.read(static_cast<char*>(buffer), qint64(size));
    // A failed read looks to minizip like the end of the data, so the reason is kept for errorIn()
    // to report.
    if (read < 0) {
        in->error = in->file.errorString();
        return 0;
    }
    return uLong(read);
}

uLong ZCALLBACK writeNothing(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK tellIn(voidpf, voidpf stream)
{
    return ZPOS64_T(inOf(stream)->file.pos());
}

long ZCALLBACK seekIn(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    QFile& file = inOf(stream)->file;
    qint64 position = qint64(offset);
    // QFile seeks from the start only, so the other origins are added here: 0 from the end of a
    // 500-byte file gives position 500.
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        position += file.pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        position += file.size();
    return position >= 0 && file.seek(position) ? 0 : -1;
}

int ZCALLBACK closeIn(voidpf, voidpf stream)
{
    inOf(stream)->file.close();
    return 0;
}

int ZCALLBACK errorIn(voidpf, voidpf stream)
{
    return inOf(stream)->error.isNull() ? 0 : 1;
}

} // namespace

zlib_filefunc64_def ZipIo::outFunctions()
{
    return {openHandle, readNothing, writeOut, tellOut, seekOut, closeOut, errorOut, nullptr};
}

QString ZipIo::create(ArchiveOut& out, const QString& path, int* code)
{
    out.path = path;
    // O_EXCL makes the open fail when anything is at the path, a dangling link included, so no
    // existing file is overwritten.
    out.fd = ::open(encoded(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0600);
    if (out.fd >= 0)
        return {};
    *code = errno;
    return errnoText(errno);
}

zlib_filefunc64_def ZipIo::inFunctions()
{
    return {openHandle, readIn, writeNothing, tellIn, seekIn, closeIn, errorIn, nullptr};
}

QString ZipIo::open(ArchiveIn& in, const QString& path)
{
    in.file.setFileName(path);
    if (!in.file.open(QIODevice::ReadOnly))
        return in.file.errorString();
    return {};
}

QString ZipIo::writeAll(int fd, const char* data, qint64 size, const QString& path)
{
    ZipBackups::WriteHook hook;
    {
        QMutexLocker lock(&seamMutex);
        hook = writeHook;
    }
    if (hook) {
        // The hook is told where the bytes would land before any is written; a non-null reason,
        // even an empty one, stops the write.
        const off_t position = ::lseek(fd, 0, SEEK_CUR);
        const QString reason = hook(path, qint64(position), size);
        if (!reason.isNull())
            return writeFailure(path, reason);
    }
    while (size > 0) {
        // write() may take fewer bytes than asked: of 10000 it might take 4096, and the next round
        // offers the 5904 left. An interrupted call is repeated.
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        // A return of 0 sets no errno, so it is reported as a full disk; otherwise the loop could
        // spin without progress.
        if (written <= 0)
            return writeFailure(path, errnoText(written < 0 ? errno : ENOSPC));
        data += written;
        size -= written;
    }
    return {};
}

QString ZipIo::makeFolder(const QString& path)
{
    if (::mkdir(encoded(path).constData(), 0700) == 0)
        return {};
    const int code = errno;
    struct stat info {};
    // lstat() does not follow links, so a link to a folder at the path is refused although mkdir()
    // gives EEXIST for it too.
    if (code == EEXIST && ::lstat(encoded(path).constData(), &info) == 0 && S_ISDIR(info.st_mode))
        return {};
    return folderFailure(path, code);
}

QString ZipIo::makeNewFolder(const QString& path)
{
    if (::mkdir(encoded(path).constData(), 0700) == 0)
        return {};
    return folderFailure(path, errno);
}

void ZipIo::syncFolder(const QString& folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void ZipIo::syncFileSystem(const QString& path)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::syncfs(fd);
    ::close(fd);
}

qint64 ZipIo::freeSpace(const QString& folder)
{
    ZipBackups::FreeSpaceProbe probe;
    {
        QMutexLocker lock(&seamMutex);
        probe = freeSpaceProbe;
    }
    if (probe)
        return probe(folder);
    return QStorageInfo(folder).bytesAvailable();
}

QString ZipIo::errnoText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QString ZipIo::sizeText(quint64 bytes)
{
    return QLocale().formattedDataSize(qint64(bytes), 1, QLocale::DataSizeTraditionalFormat);
}

QString ZipIo::writeFailure(const QString& path, const QString& reason)
{
    return Messages::tr("Unable to write \"%1\": %2").arg(QDir::toNativeSeparators(path), reason);
}

void ZipIo::setWriteHook(ZipBackups::WriteHook hook)
{
    QMutexLocker lock(&seamMutex);
    writeHook = std::move(hook);
}

void ZipIo::setFreeSpaceProbe(ZipBackups::FreeSpaceProbe probe)
{
    QMutexLocker lock(&seamMutex);
    freeSpaceProbe = std::move(probe);
}

bool ZipIo::isEmptyArchive(const QString& path)
{
    QFile file(path);
    // The end record: its signature, two disk numbers, the entry counts of this disk and of
    // the archive, the directory's size and offset, and the length of the comment after it.
    constexpr qint64 recordSize = 22;
    const qint64 size = file.size();
    // The size alone rules out larger archives before anything is read: 22 bytes plus a comment of
    // at most 65535. A missing file has size 0 and ends here too.
    if (size < recordSize || size > recordSize + 0xFFFF || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("PK\x05\x06"))
        return false;
    // Little-endian: the last byte is taken first, so 0x16 0x00 gives 0x16, or 22.
    const auto number = [&bytes](qsizetype at, int length) {
        quint32 value = 0;
        for (int i = length - 1; i >= 0; --i)
            value = value << 8 | uchar(bytes.at(at + i));
        return value;
    };
    // With a comment of 5 bytes the file has 27 bytes and the length field must say 5, so trailing
    // data that no comment explains makes the answer false.
    return number(8, 2) == 0 && number(10, 2) == 0 && number(12, 4) == 0 &&
           number(20, 2) == quint32(size - recordSize);
}

QString ZipIo::emptyArchiveText()
{
    return Messages::tr("The archive is empty: it holds no inventory.");
}
