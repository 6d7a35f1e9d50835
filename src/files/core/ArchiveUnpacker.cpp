#include "ArchiveUnpacker.h"

#include "StagedMove.h"
#include "ZipIo.h"

#include <minizip/unzip.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr qint64 kReadBufferSize = 65536;
constexpr unsigned kTypeMask = 0170000;
constexpr unsigned kSymbolicLink = 0120000;
constexpr unsigned kRegularFile = 0100000;
constexpr unsigned kFolder = 0040000;

QString tr(const char* text)
{
    return QCoreApplication::translate("ZipBackups", text);
}

ZipResult refused(const QString& detail)
{
    return ZipResult::failure(ZipErrorEx::unzipFail, detail);
}

ZipResult damaged()
{
    return refused(tr("The archive is damaged or incomplete."));
}

QString shown(const QByteArray& stored)
{
    QByteArray visible = stored;
    visible.replace('\0', "\\0");
    return QString::fromUtf8(visible);
}

QString sizeText(quint64 bytes)
{
    return QLocale().formattedDataSize(qint64(bytes), 1, QLocale::DataSizeTraditionalFormat);
}

// Closes what an extraction opened, however it ends.
class OpenEntry {
public:
    explicit OpenEntry(unzFile zip) : m_zip(zip) {}
    ~OpenEntry()
    {
        if (m_open)
            unzCloseCurrentFile(m_zip);
        if (fd >= 0)
            ::close(fd);
    }
    OpenEntry(const OpenEntry&) = delete;
    OpenEntry& operator=(const OpenEntry&) = delete;

    bool open() { return m_open = unzOpenCurrentFile(m_zip) == UNZ_OK; }
    int close()
    {
        m_open = false;
        return unzCloseCurrentFile(m_zip);
    }

    int fd = -1;

private:
    unzFile m_zip;
    bool m_open = false;
};

class OpenArchive {
public:
    explicit OpenArchive(ZipIo::ArchiveIn& in)
    {
        zlib_filefunc64_def functions = ZipIo::inFunctions();
        zip = unzOpen2_64(&in, &functions);
    }
    ~OpenArchive()
    {
        if (zip)
            unzClose(zip);
    }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;

    unzFile zip = nullptr;
};

} // namespace

ArchiveUnpacker::ArchiveUnpacker(QString archive, QString destination, ZipBackups::Verifier verify)
    : m_archive(std::move(archive)),
      m_destination(QDir::cleanPath(QFileInfo(destination).absoluteFilePath())),
      m_verify(std::move(verify))
{
}

ZipResult ArchiveUnpacker::run()
{
    const QFileInfo archive(m_archive);
    if (!archive.exists() || ZipBackups::rejectsArchiveExtension(archive.suffix()))
        return ZipResult::failure(ZipErrorEx::fileNotFound);
    ZipIo::ArchiveIn in;
    const QString openError = ZipIo::open(in, m_archive);
    if (!openError.isNull())
        return ZipResult::fileSystemError(openError);
    OpenArchive opened(in);
    if (!opened.zip)
        return damaged();

    const ZipResult scanned = scan(opened.zip);
    if (!scanned.isSuccess())
        return scanned;

    const QString error = ZipIo::makeFolder(m_destination);
    if (!error.isNull())
        return refused(error);
    QTemporaryDir staging(QFileInfo(m_destination).absolutePath() + QStringLiteral("/.") +
                          QFileInfo(m_destination).fileName() + QStringLiteral("-unpack-XXXXXX"));
    if (!staging.isValid())
        return refused(tr("The staging folder beside \"%1\" cannot be made: %2")
                           .arg(QDir::toNativeSeparators(m_destination), staging.errorString()));
    const QString unpacked = staging.filePath(QStringLiteral("new"));
    const QString previous = staging.filePath(QStringLiteral("old"));
    const ZipResult extracted = extract(opened.zip, unpacked);
    if (!extracted.isSuccess())
        return extracted;
    ZipIo::syncFileSystem(unpacked);

    if (m_verify) {
        const QString rejection = m_verify(unpacked);
        if (!rejection.isNull())
            return refused(rejection);
    }
    StagedMove mover(unpacked, previous, m_destination);
    QString moveError = mover.check(m_entries);
    if (moveError.isNull()) {
        bool keepPrevious = false;
        moveError = mover.run(m_entries, &keepPrevious);
        staging.setAutoRemove(!keepPrevious);
    }
    return moveError.isNull() ? ZipResult::success() : refused(moveError);
}

// Reads the whole directory of the archive before anything is written.
ZipResult ArchiveUnpacker::scan(void* zip)
{
    int result = unzGoToFirstFile(zip);
    if (result == UNZ_END_OF_LIST_OF_FILE)
        return refused(tr("The archive holds no files."));
    quint64 total = 0;
    while (result == UNZ_OK) {
        if (m_entries.size() >= ZipBackups::MaxEntryCount)
            return refused(
                tr("The archive holds more than %1 entries.").arg(ZipBackups::MaxEntryCount));
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return damaged();
        QByteArray stored(qsizetype(info.size_filename), '\0');
        if (!stored.isEmpty() &&
            unzGetCurrentFileInfo64(zip, &info, stored.data(), uLong(stored.size()), nullptr, 0,
                                    nullptr, 0) != UNZ_OK)
            return damaged();

        Entry entry;
        QString reason;
        entry.name = checkedName(stored, &entry.folder, &reason);
        if (!reason.isNull())
            return refused(reason);
        const unsigned kind = unsigned(info.external_fa >> 16) & kTypeMask;
        if (kind == kSymbolicLink)
            return refused(tr("The entry \"%1\" is a symbolic link.").arg(shown(stored)));
        if (kind != 0 && kind != kRegularFile && kind != kFolder)
            return refused(tr("The entry \"%1\" is not a plain file.").arg(shown(stored)));
        if (!entry.name.isEmpty()) {
            const ZipResult claimed = claimName(entry);
            if (!claimed.isSuccess())
                return claimed;
        }
        if (!entry.folder) {
            entry.size = info.uncompressed_size;
            if (entry.size > quint64(ZipBackups::InflationCheckFloor) &&
                entry.size / quint64(ZipBackups::MaxInflationRatio) > info.compressed_size)
                return refused(tr("The entry \"%1\" would inflate more than %2 times; the archive "
                                  "is refused as a zip bomb.")
                                   .arg(entry.name)
                                   .arg(ZipBackups::MaxInflationRatio));
            if (entry.size > std::numeric_limits<quint64>::max() / 2 - total)
                return damaged();
            total += entry.size;
            const unsigned permissions = unsigned(info.external_fa >> 16) & 0777;
            if (info.external_fa != 0 && (permissions & 0400))
                entry.mode = permissions & 0644;
        }
        m_entries.append(entry);
        result = unzGoToNextFile(zip);
    }
    if (result != UNZ_END_OF_LIST_OF_FILE)
        return damaged();
    return checkFreeSpace(total);
}

// Two entries must not land on one path, nor a file where another entry needs a folder.
ZipResult ArchiveUnpacker::claimName(const Entry& entry)
{
    const QStringList parts = entry.name.split(QLatin1Char('/'));
    QString path;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += (i ? QStringLiteral("/") : QString()) + parts.at(i);
        const auto claimed = m_claimed.constFind(path);
        if (claimed != m_claimed.cend() && !claimed.value())
            return refused(
                tr("The archive holds \"%1\" both as a file and as a folder.").arg(path));
        m_claimed.insert(path, true);
    }
    const auto claimed = m_claimed.constFind(entry.name);
    if (claimed != m_claimed.cend()) {
        if (!entry.folder && !claimed.value())
            return refused(tr("The archive holds \"%1\" more than once.").arg(entry.name));
        if (entry.folder != claimed.value())
            return refused(
                tr("The archive holds \"%1\" both as a file and as a folder.").arg(entry.name));
    }
    m_claimed.insert(entry.name, entry.folder);
    return ZipResult::success();
}

ZipResult ArchiveUnpacker::checkFreeSpace(quint64 total) const
{
    const qint64 free = ZipIo::freeSpace(QFileInfo(m_destination).absolutePath());
    if (free >= 0 && total > quint64(free))
        return refused(tr("The archive needs %1 of free space, but only %2 are free.")
                           .arg(sizeText(total), sizeText(quint64(free))));
    return ZipResult::success();
}

QString ArchiveUnpacker::checkedName(const QByteArray& stored, bool* folder, QString* reason)
{
    *folder = false;
    if (stored.isEmpty()) {
        *reason = tr("An entry of the archive has no name.");
        return {};
    }
    if (stored.contains('\0')) {
        *reason = tr("The entry name \"%1\" holds a NUL character.").arg(shown(stored));
        return {};
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString name = decoder.decode(stored);
    if (decoder.hasError()) {
        *reason = tr("The entry name \"%1\" is not UTF-8 text.").arg(shown(stored));
        return {};
    }
    *folder = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
    if (name.startsWith(QLatin1String("Documents/")))
        name = name.mid(10);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.startsWith(QLatin1Char('/'))) {
        *reason = tr("The entry \"%1\" has an absolute path.").arg(shown(stored));
        return {};
    }
    QStringList parts;
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            *reason =
                tr("The entry \"%1\" leads outside the destination folder.").arg(shown(stored));
        else if (part != QLatin1String("."))
            parts.append(part);
    }
    if (!reason->isNull())
        return {};
    if (parts.isEmpty() && !*folder) {
        *reason = tr("An entry of the archive has no name.");
        return {};
    }
    return parts.join(QLatin1Char('/'));
}

ZipResult ArchiveUnpacker::extract(void* zip, const QString& unpacked)
{
    QString error = ZipIo::makeFolder(unpacked);
    if (!error.isNull())
        return refused(error);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if ((i == 0 ? unzGoToFirstFile(zip) : unzGoToNextFile(zip)) != UNZ_OK)
            return damaged();
        const Entry& entry = m_entries.at(i);
        if (entry.name.isEmpty())
            continue;
        const QStringList parts = entry.name.split(QLatin1Char('/'));
        QString path = unpacked;
        for (qsizetype p = 0; p + (entry.folder ? 0 : 1) < parts.size(); ++p) {
            path += QLatin1Char('/') + parts.at(p);
            error = ZipIo::makeFolder(path);
            if (!error.isNull())
                return refused(error);
        }
        if (!entry.folder) {
            const ZipResult file =
                extractFile(zip, entry, unpacked + QLatin1Char('/') + entry.name);
            if (!file.isSuccess())
                return file;
        }
    }
    return ZipResult::success();
}

ZipResult ArchiveUnpacker::extractFile(void* zip, const Entry& entry, const QString& target)
{
    OpenEntry opened(zip);
    opened.fd = ::open(QFile::encodeName(target).constData(),
                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (opened.fd < 0)
        return refused(ZipIo::writeFailure(target, ZipIo::errnoText(errno)));
    if (!opened.open())
        return refused(tr("The entry \"%1\" cannot be opened.").arg(entry.name));

    QByteArray buffer(kReadBufferSize, Qt::Uninitialized);
    quint64 written = 0;
    for (;;) {
        const int read = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()));
        if (read < 0)
            return refused(tr("The entry \"%1\" is damaged (error %2).").arg(entry.name).arg(read));
        if (read == 0)
            break;
        if (written + quint64(read) > entry.size)
            return refused(
                tr("The entry \"%1\" holds more data than it declares.").arg(entry.name));
        const QString error = ZipIo::writeAll(opened.fd, buffer.constData(), read, target);
        if (!error.isNull())
            return refused(error);
        written += quint64(read);
    }
    const int closed = opened.close();
    if (closed == UNZ_CRCERROR)
        return refused(tr("The entry \"%1\" fails its CRC check.").arg(entry.name));
    if (closed != UNZ_OK)
        return damaged();
    if (written != entry.size)
        return refused(tr("The entry \"%1\" is shorter than it declares.").arg(entry.name));
    if (entry.mode != 0 && ::fchmod(opened.fd, entry.mode) != 0)
        qWarning("Failed to set permissions to file %s", qPrintable(target));
    const int fd = std::exchange(opened.fd, -1);
    if (::close(fd) != 0)
        return refused(ZipIo::writeFailure(target, ZipIo::errnoText(errno)));
    return ZipResult::success();
}
