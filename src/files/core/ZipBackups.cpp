/*
 * Packs files into a zip archive through minizip, and hands unpacking to ArchiveUnpacker.
 * zipFileList collects the entries, feeds them one by one to an ArchiveWriter that writes a part
 * file, closes it and renames it over the archive. The first failure is kept in the writer's error
 * and ends the run, while a skipped file only sets a flag. The three operations with text results
 * take the ArchiveGuard first; zipFileList and unzipArchive leave that to their caller. readEntry
 * stands apart: it looks an entry up with minizip but reads its data with ZipEntryReader.
 */
#include "ZipBackups.h"

#include "ArchiveGuard.h"
#include "ArchiveUnpacker.h"
#include "CloudDriveBackup.h"
#include "EntryMethod.h"
#include "StagedMove.h"
#include "ZipEntryReader.h"
#include "ZipIo.h"
#include "ZipUtilitiesEx.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kReadBufferSize = 16384;
constexpr int kMemoryLevel = 8;
// Entries this large get Zip64 records; the margin covers deflate's growth of data that does
// not compress.
constexpr quint64 kZip64Threshold = 0xF0000000ULL;
// The largest 32-bit value marks a size kept in a Zip64 record, so a plain entry must stay below
// it. The threshold above lies 268435455 bytes lower, which is the room left for growth.
constexpr quint64 kZip32Limit = 0xFFFFFFFFULL;

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(ZipBackups)
};

QString partPath(const QString& zipFile)
{
    // The part lies in the same folder as the archive, so the final rename stays within one file
    // system and replaces the archive in one step.
    return zipFile + QStringLiteral(".part");
}

// The modification time broken down in local time; minizip derives the DOS date from it.
zip_fileinfo entryInfo(const struct stat& info)
{
    zip_fileinfo entry{};
    struct tm local {};
    // If the time cannot be broken down, the entry goes in with an all-zero date instead of
    // failing the backup.
    if (!localtime_r(&info.st_mtime, &local))
        return entry;
    // A DOS date holds the years since 1980 in seven bits, so 1980 + 127 = 2107 is the last. A
    // file from 1970 is dated 1980, with its month and day kept.
    const int year = qBound(1980, local.tm_year + 1900, 2107);
    entry.tmz_date.tm_sec = uInt(local.tm_sec);
    entry.tmz_date.tm_min = uInt(local.tm_min);
    entry.tmz_date.tm_hour = uInt(local.tm_hour);
    entry.tmz_date.tm_mday = uInt(local.tm_mday);
    entry.tmz_date.tm_mon = uInt(local.tm_mon);
    // minizip accepts the full year here, whereas struct tm counts from 1900: 124 there becomes
    // 2024 here.
    entry.tmz_date.tm_year = uInt(year);
    return entry;
}

// One file to read: a regular file, opened without blocking on a pipe. A symbolic link is not
// followed: one inside the folder could lead to any file the user can read, which the archive
// would then carry (and a restore would put in the folder). It is left out like an unreadable
// file, with its warning line.
class SourceFile {
public:
    explicit SourceFile(const QString& path)
    {
        // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps a pipe without a writer
        // from hanging it. The flag is cleared again below, once the file is known to be regular.
        m_fd = ::open(QFile::encodeName(path).constData(),
                      O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (m_fd < 0)
            return;
        // The check is made on the open descriptor, so it holds for the very file that is read
        // later, even if the path is replaced meanwhile.
        if (::fstat(m_fd, &m_info) != 0 || !S_ISREG(m_info.st_mode)) {
            ::close(m_fd);
            // The destructor closes every descriptor that is not negative, so this prevents a
            // second close.
            m_fd = -1;
            return;
        }
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    }
    ~SourceFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would own the same descriptor and close it twice.
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    const struct stat& info() const { return m_info; }

private:
    int m_fd = -1;
    struct stat m_info {};
};

// Skipped leaves the archive intact and the run goes on with the next file; Failed ends the run.
enum class EntryOutcome { Written, Skipped, Failed };

// Writes the entries of one archive. Call open once, then write for each file, then close, also
// after a failed write. The output and the log are held by reference and must outlive the writer.
class ArchiveWriter {
public:
    ArchiveWriter(ZipIo::ArchiveOut& out, int level, const ZipBackups::Log& log)
        : m_out(out), m_level(level), m_log(log)
    {
    }

    // Null until something fails. zipFileList also puts the reason of a failed rename here.
    QString error;

    bool open()
    {
        zlib_filefunc64_def functions = ZipIo::outFunctions();
        // minizip passes its path argument on to the open function unread, so the address of m_out
        // travels in its place.
        m_zip = zipOpen2_64(&m_out, APPEND_STATUS_CREATE, nullptr, &functions);
        if (!m_zip)
            fail(Messages::tr("The archive cannot be started."));
        return m_zip != nullptr;
    }

    EntryOutcome write(const ZipUtilitiesEx::ProcessedFilePath& entry)
    {
        SourceFile source(entry.filePathURL);
        if (!source.isOpen()) {
            warn(QStringLiteral("Warning for file: "), entry.filePathURL);
            return EntryOutcome::Skipped;
        }
        // An entry without a name cannot be stored, so its file is left out with a warning of its
        // own.
        if (!entry.fileName || entry.fileName->isEmpty()) {
            warn(QStringLiteral("Warning 2 for file: "), entry.filePathURL);
            return EntryOutcome::Skipped;
        }
        const quint64 size = quint64(source.info().st_size);
        // An archive the unpacking would refuse is no backup.
        m_total += size;
        // The total is checked before the entry is begun. Exactly 1099511627776 bytes (1 << 40)
        // still pass, one more fails. Skipped files have returned above and do not count.
        if (m_total > quint64(ZipBackups::MaxUnpackedSize)) {
            fail(Messages::tr("The files come to more than %1, more than a restore accepts.")
                     .arg(ZipIo::sizeText(quint64(ZipBackups::MaxUnpackedSize))));
            return EntryOutcome::Failed;
        }
        // Decided from the size at opening, because minizip must know before the data whether to
        // reserve room for a Zip64 record in the local header.
        const int zip64 = size >= kZip64Threshold ? 1 : 0;
        const zip_fileinfo info = entryInfo(source.info());
        const QByteArray name = entry.fileName->toUtf8();
        QByteArray firstBlock(EntryMethod::ProbeSize, Qt::Uninitialized);
        // The first bytes are read ahead of the entry, since the method chosen from them has to be
        // given when the entry is opened.
        const qint64 firstRead =
            read(source, entry.filePathURL, firstBlock.data(), firstBlock.size());
        if (firstRead < 0)
            return EntryOutcome::Failed;
        // A file shorter than the probe leaves the rest of the buffer uninitialized; an empty file
        // leaves an empty block.
        firstBlock.truncate(firstRead);
        const int method = EntryMethod::forFile(*entry.fileName, firstBlock, m_level);
        if (!check(zipOpenNewFileInZip4_64(m_zip, name.constData(), &info, nullptr, 0, nullptr, 0,
                                           nullptr, method, method == 0 ? 0 : m_level, 0,
                                           -MAX_WBITS, kMemoryLevel, Z_DEFAULT_STRATEGY, nullptr, 0,
                                           0, 0, zip64)))
            return EntryOutcome::Failed;
        // The probed bytes are already consumed from the descriptor, so they must be written
        // before copy goes on from there. Their count is handed over so that the size check covers
        // the whole file.
        const bool copied = check(zipWriteInFileInZip(m_zip, firstBlock.constData(),
                                                      unsigned(firstBlock.size()))) &&
                            copy(source, entry.filePathURL, zip64 != 0, quint64(firstRead));
        // The entry is closed even after a failure, so that minizip lets go of it.
        if (!check(zipCloseFileInZip(m_zip)) || !copied)
            return EntryOutcome::Failed;
        return EntryOutcome::Written;
    }

    bool isOpen() const { return m_zip != nullptr; }

    // Closing also closes the archive file, once its data is on disk.
    bool close()
    {
        // zipClose writes the central directory, without which the archive cannot be read. It
        // frees the handle even on an error, so m_zip is cleared whatever the result.
        const int result = zipClose(m_zip, nullptr);
        m_zip = nullptr;
        return check(result);
    }

private:
    // The rest of the file after the first `total` bytes.
    bool copy(const SourceFile& source, const QString& path, bool zip64, quint64 total)
    {
        char buffer[kReadBufferSize];
        for (;;) {
            const qint64 got = read(source, path, buffer, sizeof buffer);
            // 0 is the regular end of the file; on -1 read has already recorded the reason.
            if (got <= 0)
                return got == 0;
            total += quint64(got);
            // A file that grew past 4 GiB while it was read has no room for its size.
            if (!zip64 && total >= kZip32Limit)
                return fail(Messages::tr("\"%1\" grew while it was backed up.").arg(path));
            if (!check(zipWriteInFileInZip(m_zip, buffer, unsigned(got))))
                return false;
        }
    }

    // Fills the buffer as far as the file goes: the bytes read, 0 at the end, -1 on failure.
    qint64 read(const SourceFile& source, const QString& path, char* buffer, qint64 size)
    {
        qint64 filled = 0;
        // A single read may return fewer bytes than asked for, so it is repeated until the buffer
        // is full or the file ends.
        while (filled < size) {
            const ssize_t got = ::read(source.fd(), buffer + filled, size_t(size - filled));
            // A signal interrupted the call before any byte was read; it is simply tried again.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                fail(Messages::tr("Unable to read \"%1\": %2")
                         .arg(QDir::toNativeSeparators(path), ZipIo::errnoText(errno)));
                return -1;
            }
            if (got == 0)
                break;
            filled += got;
        }
        return filled;
    }

    bool check(int result)
    {
        // Both are needed: the output can hold a write error even when this call of the library
        // returned ZIP_OK.
        if (result == ZIP_OK && m_out.error.isNull())
            return true;
        return fail(Messages::tr("The zip library reported error %1.").arg(result));
    }

    // The first reason wins; a write error of the archive file explains the library's errors.
    bool fail(const QString& reason)
    {
        if (error.isNull())
            error = m_out.error.isNull() ? reason : m_out.error;
        return false;
    }

    void warn(const QString& prefix, const QString& path)
    {
        // The log may be an empty function, and calling that would throw.
        if (m_log)
            m_log(prefix + path + QStringLiteral(", file skipped\n"));
    }

    ZipIo::ArchiveOut& m_out;
    int m_level;
    const ZipBackups::Log& m_log;
    zipFile m_zip = nullptr;
    // Sum of the sizes at opening of the files accepted so far.
    quint64 m_total = 0;
};

} // namespace

ZipBackups* ZipBackups::shared()
{
    static ZipBackups instance;
    return &instance;
}

bool ZipBackups::isRunning()
{
    return ArchiveGuard::isRunning();
}

QString ZipBackups::zipWithFolderUrl(const QString& folder, const QString& zipFile, const Log& log)
{
    ArchiveGuard guard = ArchiveGuard::tryAcquire();
    if (!guard.isHeld())
        return ArchiveGuard::busyText();
    // The guard is a local of this method, so it stays held until the result text is made.
    const ZipOutcome outcome =
        zipFileList({folder}, zipFile, ZipCompressionEx::DefaultCompression, log);
    if (!outcome.result.isSuccess())
        return outcome.result.localizedDescription();
    // WarningsText is only marked for translation; the lookup happens here. Null stands for a
    // backup without warnings.
    return outcome.skippedFiles ? Messages::tr(WarningsText) : QString();
}

QString ZipBackups::unzipWithFolderURL(const QString& folder, const QString& zipFile,
                                       const Verifier& verify)
{
    ArchiveGuard guard = ArchiveGuard::tryAcquire();
    if (!guard.isHeld())
        return ArchiveGuard::busyText();
    return unzipArchive(zipFile, folder, verify).localizedDescription();
}

QString ZipBackups::unzipCloudWithFolderURL(const QString& folder, const QString& zipFileName,
                                            const QString& containerFolder, const Verifier& verify)
{
    ArchiveGuard guard = ArchiveGuard::tryAcquire();
    if (!guard.isHeld())
        return ArchiveGuard::busyText();
    const QString archive = CloudDriveBackup::archivePath(containerFolder, zipFileName);
    if (archive.isEmpty())
        return ZipResult::failure(ZipErrorEx::fileNotFound).localizedDescription();
    return unzipArchive(archive, folder, verify).localizedDescription();
}

ZipBackups::ZipOutcome ZipBackups::zipFileList(const QStringList& paths, const QString& zipFile,
                                               ZipCompressionEx compression, const Log& log)
{
    ZipOutcome outcome;
    const QString part = partPath(zipFile);
    ZipUtilitiesEx collector;
    // The archive may lie inside the folder being packed. Without this, an earlier archive or a
    // leftover part would go into the new one.
    collector.excludedPaths = {zipFile, part};
    const QList<ZipUtilitiesEx::ProcessedFilePath> entries = collector.collectZipEntries(paths);
    // Checked before anything is removed or created, so a refusal leaves the disk as it was.
    if (entries.size() > MaxEntryCount) {
        outcome.result = ZipResult::failure(
            ZipErrorEx::zipFail,
            Messages::tr("The folder holds more than %1 files, more than a restore accepts.")
                .arg(MaxEntryCount));
        return outcome;
    }

    // A part left by an earlier run that was cut off; removing it never follows a link.
    QFile::remove(part);
    ZipIo::ArchiveOut out;
    const QString createError = ZipIo::create(out, part, &outcome.createErrorCode);
    if (!createError.isNull()) {
        outcome.notCreated = true;
        outcome.createError = createError;
        outcome.result =
            ZipResult::failure(ZipErrorEx::zipFail, ZipIo::writeFailure(zipFile, createError));
        return outcome;
    }

    ArchiveWriter writer(out, zipCompressionLevel(compression), log);
    bool written = writer.open();
    for (qsizetype i = 0; written && i < entries.size(); ++i) {
        const EntryOutcome entry = writer.write(entries.at(i));
        outcome.skippedFiles |= entry == EntryOutcome::Skipped;
        written = entry != EntryOutcome::Failed;
    }
    // close stands before the && so that it also runs after a failed entry; otherwise the minizip
    // handle would stay allocated.
    if (writer.isOpen())
        written = writer.close() && written;
    // Covers a descriptor that is still held, as when the archive could not be started and
    // writer.close was not called.
    if (out.fd >= 0)
        ::close(out.fd);

    if (written &&
        ::rename(QFile::encodeName(part).constData(), QFile::encodeName(zipFile).constData()) != 0)
        writer.error = ZipIo::writeFailure(zipFile, ZipIo::errnoText(errno));
    // A failed rename leaves written true and only sets the error, so both are tested. The
    // previous archive is still in place in either case, since only the rename replaces it.
    if (!written || !writer.error.isNull()) {
        QFile::remove(part);
        outcome.result = ZipResult::failure(ZipErrorEx::zipFail, writer.error);
        return outcome;
    }
    // Follows the rename because that is the change to the folder. Its outcome does not alter the
    // result: the archive is already in place.
    ZipIo::syncFolder(QFileInfo(zipFile).absolutePath());
    return outcome;
}

ZipResult ZipBackups::unzipArchive(const QString& zipFile, const QString& folder,
                                   const Verifier& verify, const EntryDescriber& describe,
                                   const Selector& select)
{
    return ArchiveUnpacker(zipFile, folder, verify, ArchiveUnpacker::Into::Destination, describe,
                           select)
        .run();
}

ZipBackups::EntryRead ZipBackups::readEntry(const QString& zipFile, const QString& name,
                                            qint64 maxBytes)
{
    EntryRead read;
    ZipIo::ArchiveIn in;
    read.error = ZipIo::open(in, zipFile);
    if (!read.error.isNull())
        return read;
    zlib_filefunc64_def functions = ZipIo::inFunctions();
    // Declared after the input, so it is destroyed first and unzClose still finds the input alive.
    const std::unique_ptr<void, int (*)(unzFile)> zip(unzOpen2_64(&in, &functions), unzClose);
    if (!zip) {
        read.error = ZipIo::isEmptyArchive(zipFile)
                         ? ZipIo::emptyArchiveText()
                         : Messages::tr("The archive is damaged or incomplete.");
        return read;
    }
    // The 1 asks for a case-sensitive comparison of names.
    const int located = unzLocateFile(zip.get(), name.toUtf8().constData(), 1);
    // A missing entry is no failure: found stays false and error stays null.
    if (located == UNZ_END_OF_LIST_OF_FILE)
        return read;
    ZipEntryReader::Location location;
    // minizip only supplies the position of the central directory record; the sizes, checksum and
    // data offset are taken from there by ZipEntryReader.
    read.error = located == UNZ_OK
                     ? ZipEntryReader(in.file).locate(unzGetOffset64(zip.get()), &location)
                     : Messages::tr("The archive is damaged or incomplete.");
    if (!read.error.isNull())
        return read;
    // Set before the size check, so an entry that is too large is reported as found, with an
    // error.
    read.found = true;
    if (maxBytes < 0)
        return read;
    if (location.size > quint64(maxBytes)) {
        read.error = Messages::tr("The entry \"%1\" is larger than expected.").arg(name);
        return read;
    }
    // The data arrives in pieces and the checksum is compared after the last one. On an error,
    // data may therefore hold a partial or wrong content, and callers must look at error first.
    read.error = ZipEntryReader(in.file).read(location, name, [&](const char* data, qint64 size) {
        read.data.append(data, size);
        return QString();
    });
    return read;
}

ZipResult ZipBackups::unzipArchiveIntoNewFolder(const QString& zipFile, const QString& folder,
                                                const EntryDescriber& describe)
{
    return ArchiveUnpacker(zipFile, folder, {}, ArchiveUnpacker::Into::NewFolder, describe).run();
}

bool ZipBackups::acceptsArchiveExtension(const QString& extension)
{
    return extension == QLatin1String("zip") || extension == QLatin1String("cbz");
}

bool ZipBackups::rejectsArchiveExtension(const std::optional<QString>& extension)
{
    // A name without an extension is rejected as well.
    return !extension || !acceptsArchiveExtension(*extension);
}

void ZipBackups::setWriteHook(WriteHook hook)
{
    ZipIo::setWriteHook(std::move(hook));
}

void ZipBackups::setFreeSpaceProbe(FreeSpaceProbe probe)
{
    ZipIo::setFreeSpaceProbe(std::move(probe));
}

void ZipBackups::setMoveHook(MoveHook hook)
{
    StagedMove::setMoveHook(std::move(hook));
}
