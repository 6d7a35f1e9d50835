/*
 * Unpacks a zip archive either over an existing destination or into a new folder, and checks it as
 * a whole before writing. run opens the archive, scan collects m_entries with checked names and
 * locations, select narrows them down, and checkSize compares the total with the limits. Over a
 * destination the files are first extracted into a staging folder beside it, passed to the
 * verifier and then moved into place; a new folder is filled directly. minizip lists the entries,
 * while their data is read by ZipEntryReader from the same open m_in.
 */
#include "ArchiveUnpacker.h"

#include "StagedMove.h"
#include "StagingLock.h"
#include "UnpackRecovery.h"
#include "ZipIo.h"
#include "platform/OwnFiles.h"

#include <minizip/unzip.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// File type bits of a Unix mode, in octal; scan compares them with the upper half of an entry's
// external attributes.
constexpr unsigned kTypeMask = 0170000;
constexpr unsigned kSymbolicLink = 0120000;
constexpr unsigned kRegularFile = 0100000;
constexpr unsigned kFolder = 0040000;

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(ZipBackups)
};

ZipResult refused(const QString& detail)
{
    return ZipResult::failure(ZipErrorEx::unzipFail, detail);
}

ZipResult damaged()
{
    return refused(Messages::tr("The archive is damaged or incomplete."));
}

// Makes a stored name fit for a message: a NUL byte becomes a visible backslash and zero. Bytes
// that are not UTF-8 come out as replacement characters.
QString shown(const QByteArray& stored)
{
    QByteArray visible = stored;
    visible.replace('\0', "\\0");
    return QString::fromUtf8(visible);
}

// Closes the minizip handle on every way out of run. minizip receives the ArchiveIn where a path
// would stand and hands it on to the functions from ZipIo. zip stays null when minizip cannot open
// the archive.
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

ArchiveUnpacker::ArchiveUnpacker(QString archive, QString destination, ZipBackups::Verifier verify,
                                 Into into, ZipBackups::EntryDescriber describe,
                                 ZipBackups::Selector select)
    : m_archive(std::move(archive)),
      m_destination(QDir::cleanPath(QFileInfo(destination).absoluteFilePath())),
      m_verify(std::move(verify)), m_into(into), m_describe(std::move(describe)),
      m_select(std::move(select))
{
}

ZipResult ArchiveUnpacker::run()
{
    const QFileInfo archive(m_archive);
    if (!archive.exists())
        return ZipResult::failure(ZipErrorEx::fileNotFound);
    // An existing file of another kind (a JSON export, say) is no missing one.
    if (ZipBackups::rejectsArchiveExtension(archive.suffix()))
        return refused(Messages::tr("\"%1\" is not a backup of an inventory: backups are .zip "
                                    "files.")
                           .arg(archive.fileName()));
    const QString openError = ZipIo::open(m_in, m_archive);
    if (!openError.isNull())
        return ZipResult::fileSystemError(openError);
    OpenArchive opened(m_in);
    // minizip gives no handle in either case, so an archive that is merely empty is told apart
    // here to get its own message.
    if (!opened.zip)
        return ZipIo::isEmptyArchive(m_archive) ? refused(ZipIo::emptyArchiveText()) : damaged();

    // A destination reached through a link is unpacked beside the folder it leads to, so that
    // the files can be renamed into place.
    const bool exists = m_into == Into::Destination && QFileInfo(m_destination).isDir();
    if (exists)
        m_destination = QFileInfo(m_destination).canonicalFilePath();
    // The scan covers all entries before the selection, so one bad entry refuses the archive even
    // if it would not have been chosen.
    const ZipResult scanned = scan(opened.zip);
    if (!scanned.isSuccess())
        return scanned;
    // Comes before checkSize, so that only the chosen entries count towards the limit and the free
    // space.
    select();
    if (const ZipResult sized = checkSize(); !sized.isSuccess())
        return sized;
    if (m_into == Into::NewFolder)
        return unpackIntoNewFolder();
    // The destination is made only now, so that a refused archive leaves no empty folder behind.
    if (!exists) {
        const QString error = ZipIo::makeFolder(m_destination);
        if (!error.isNull())
            return refused(error);
    }
    return unpackOverDestination();
}

ZipResult ArchiveUnpacker::unpackOverDestination()
{
    // For "/data/Docs" the folder is made in "/data", its name starting with ".Docs" and ending in
    // six characters chosen to make it unique.
    QTemporaryDir staging(QFileInfo(m_destination).absolutePath() + QStringLiteral("/.") +
                          QFileInfo(m_destination).fileName() +
                          QLatin1String(OwnFiles::UnpackStagingInfix) + QStringLiteral("XXXXXX"));
    if (!staging.isValid())
        return refused(Messages::tr("The staging folder beside \"%1\" cannot be made: %2")
                           .arg(QDir::toNativeSeparators(m_destination), staging.errorString()));
    // Held while the folder is in use, so that an instance starting meanwhile does not clean it
    // up as left by one cut off.
    const StagingLock lock(staging.path());
    const QString unpacked = staging.filePath(QStringLiteral("new"));
    const QString previous = staging.filePath(QStringLiteral("old"));
    // Until the move starts, each return removes the staging folder automatically, and nothing in
    // the destination has been touched.
    const ZipResult extracted = extract(unpacked);
    if (!extracted.isSuccess())
        return extracted;
    ZipIo::syncFileSystem(unpacked);

    // The verifier sees the unpacked files while the old ones are still in place. A null text
    // accepts them; any other text ends the restore and becomes its message.
    if (m_verify) {
        const QString rejection = m_verify(unpacked);
        if (!rejection.isNull())
            return refused(rejection);
    }
    StagedMove mover(unpacked, previous, m_destination);
    QString moveError = mover.check(m_entries);
    // The move starts only if the check found no obstacle. After a failed check the staging folder
    // is still removed automatically.
    if (moveError.isNull()) {
        bool undone = true;
        moveError = mover.run(m_entries, staging.path(), &undone);
        // From the journal on, the order of the removal matters.
        staging.setAutoRemove(false);
        // There are three ways to end: all moved, failed but undone, and failed with files that
        // could not be put back. Only the last keeps the replaced files, and the message then says
        // where they are.
        if (moveError.isNull())
            UnpackRecovery::removeStaging(staging.path(), UnpackRecovery::Journal::Last);
        else if (undone)
            UnpackRecovery::removeStaging(staging.path(), UnpackRecovery::Journal::First);
        else
            moveError +=
                QLatin1Char(' ') +
                Messages::tr("Not every replaced file could be put back; they are kept in \"%1\".")
                    .arg(QDir::toNativeSeparators(
                        UnpackRecovery::keepReplacedFiles(staging.path(), m_destination)));
    }
    return moveError.isNull() ? ZipResult::success() : refused(moveError);
}

// The folder is made here, so no link stands in it, and the extraction follows none: nothing
// needs checking or moving. A failure takes the folder away with what it holds.
ZipResult ArchiveUnpacker::unpackIntoNewFolder()
{
    const QString error = ZipIo::makeNewFolder(m_destination);
    if (!error.isNull())
        return refused(error);
    const ZipResult extracted = extract(m_destination);
    if (!extracted.isSuccess()) {
        QDir(m_destination).removeRecursively();
        return extracted;
    }
    ZipIo::syncFileSystem(m_destination);
    return ZipResult::success();
}

// Reads the whole directory of the archive before anything is written.
ZipResult ArchiveUnpacker::scan(void* zip)
{
    int result = unzGoToFirstFile(zip);
    if (result == UNZ_END_OF_LIST_OF_FILE)
        return refused(Messages::tr("The archive holds no files."));
    quint64 total = 0;
    while (result == UNZ_OK) {
        // Tested before the entry is added, so the list does not grow beyond the limit.
        if (m_entries.size() >= ZipBackups::MaxEntryCount)
            return refused(Messages::tr("The archive holds more than %1 entries.")
                               .arg(ZipBackups::MaxEntryCount));
        unz_file_info64 info{};
        // The first call fetches only the fixed fields, among them the length of the name; the
        // second fills a buffer of exactly that length. The length is kept with the bytes, so no
        // closing NUL is needed.
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return damaged();
        QByteArray stored(qsizetype(info.size_filename), '\0');
        if (!stored.isEmpty() &&
            unzGetCurrentFileInfo64(zip, &info, stored.data(), uLong(stored.size()), nullptr, 0,
                                    nullptr, 0) != UNZ_OK)
            return damaged();

        Entry entry;
        // Finds the entry's data through its directory offset. Sizes and contents are taken from
        // this location later on, not from minizip.
        const QString located =
            ZipEntryReader(m_in.file).locate(unzGetOffset64(zip), &entry.location);
        if (!located.isNull())
            return refused(located);
        QString reason;
        entry.name = checkedName(stored, &entry.folder, &reason);
        if (!reason.isNull())
            return refused(reason);
        // The upper 16 bits hold the Unix mode: 0120777 masked with 0170000 gives 0120000, a link.
        // Zero means that no file type was stored, which is accepted.
        const unsigned kind = unsigned(info.external_fa >> 16) & kTypeMask;
        if (kind == kSymbolicLink)
            return refused(Messages::tr("The entry \"%1\" is a symbolic link.").arg(shown(stored)));
        if (kind != 0 && kind != kRegularFile && kind != kFolder)
            return refused(
                Messages::tr("The entry \"%1\" is not a plain file.").arg(shown(stored)));
        // An empty name stands for the destination folder itself, as from "./" or "Documents/",
        // and has no path to claim.
        if (!entry.name.isEmpty()) {
            const ZipResult claimed = claimName(entry);
            if (!claimed.isSuccess())
                return claimed;
        }
        if (!entry.folder) {
            entry.size = entry.location.size;
            // Keeps total at or below half the range of quint64, so that neither this subtraction
            // nor the sum can wrap around.
            if (entry.size > std::numeric_limits<quint64>::max() / 2 - total)
                return damaged();
            total += entry.size;
            const unsigned permissions = unsigned(info.external_fa >> 16) & 0777;
            // Used only if the owner may read the file; otherwise entry.mode is not set here.
            // Execute bits and write access for others are dropped: 0755 becomes 0644.
            if (info.external_fa != 0 && (permissions & 0400))
                entry.mode = permissions & 0644;
        }
        m_entries.append(entry);
        result = unzGoToNextFile(zip);
    }
    // The loop stops at whatever is not UNZ_OK; only the end of the list means that the whole
    // directory was read.
    if (result != UNZ_END_OF_LIST_OF_FILE)
        return damaged();
    return checkSharedData();
}

void ArchiveUnpacker::select()
{
    // Without a selector all entries stay, folders included.
    if (!m_select)
        return;
    QStringList files;
    for (const Entry& entry : std::as_const(m_entries))
        if (!entry.folder && !entry.name.isEmpty())
            files.append(entry.name);
    // The selector may read entries through the callback, and readEntry searches m_entries, so
    // nothing is removed before it has answered.
    const QSet<QString> chosen =
        m_select(files, [this](const QString& name) { return readEntry(name); });
    // Folder entries go as well; extract makes the folders a chosen file needs from its name.
    m_entries.removeIf([&chosen](const Entry& entry) {
        return entry.folder || entry.name.isEmpty() || !chosen.contains(entry.name);
    });
}

// Two entries must not land on one path, nor a file where another entry needs a folder.
ZipResult ArchiveUnpacker::claimName(const Entry& entry)
{
    // m_claimed maps each path to true for a folder and false for a file. "a/b.txt" claims "a" as
    // a folder and itself as a file, so a later file "a" is refused, and so is "a/b.txt/c". The
    // order of the entries does not matter.
    const QStringList parts = entry.name.split(QLatin1Char('/'));
    QString path;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += (i ? QStringLiteral("/") : QString()) + parts.at(i);
        const auto claimed = m_claimed.constFind(path);
        if (claimed != m_claimed.cend() && !claimed.value())
            return refused(
                Messages::tr("The archive holds \"%1\" both as a file and as a folder.").arg(path));
        m_claimed.insert(path, true);
    }
    const auto claimed = m_claimed.constFind(entry.name);
    if (claimed != m_claimed.cend()) {
        // A folder named twice is harmless and passes both tests; a file named twice is refused.
        if (!entry.folder && !claimed.value())
            return refused(
                Messages::tr("The archive holds \"%1\" more than once.").arg(entry.name));
        if (entry.folder != claimed.value())
            return refused(Messages::tr("The archive holds \"%1\" both as a file and as a folder.")
                               .arg(entry.name));
    }
    m_claimed.insert(entry.name, entry.folder);
    return ZipResult::success();
}

// Each entry's data follows its own local header. Entries that point into one another's data
// unpack one small piece of deflated data many times over: the zip bomb without a telling
// ratio, which no zip writer makes.
ZipResult ArchiveUnpacker::checkSharedData() const
{
    QList<std::pair<quint64, quint64>> spans;
    spans.reserve(m_entries.size());
    for (const Entry& entry : m_entries) {
        const ZipEntryReader::Location& at = entry.location;
        // Bounds the sum below, so that an extreme size cannot wrap around and look like a short
        // span.
        if (at.compressedSize > std::numeric_limits<quint64>::max() / 2 - at.headerOffset)
            return damaged();
        spans.append({at.headerOffset,
                      at.headerOffset + ZipEntryReader::LocalHeaderSize + at.compressedSize});
    }
    // Once sorted by their start, overlapping spans show up between neighbours. Spans 0 to 100 and
    // 100 to 180 pass, as the end is not part of the span; 0 to 100 and 90 to 150 are refused.
    std::sort(spans.begin(), spans.end());
    for (qsizetype i = 1; i < spans.size(); ++i)
        if (spans.at(i).first < spans.at(i - 1).second)
            return refused(Messages::tr("Entries of the archive share their data; the archive "
                                        "is refused as a zip bomb."));
    return ZipResult::success();
}

// What the archive declares is all it can unpack to (ZipEntryReader stops an entry that gives
// more), so the total is checked once, before anything is written.
ZipResult ArchiveUnpacker::checkSize() const
{
    quint64 total = 0;
    // Cannot overflow, since scan has bounded the sum of all entries.
    for (const Entry& entry : m_entries)
        total += entry.size;
    if (total > quint64(ZipBackups::MaxUnpackedSize))
        return refused(Messages::tr("The archive would unpack to %1, more than the %2 a restore "
                                    "accepts; it is refused as a zip bomb.")
                           .arg(ZipIo::sizeText(total),
                                ZipIo::sizeText(quint64(ZipBackups::MaxUnpackedSize))));
    // Asked for the parent folder, because the destination may not exist yet and the staging
    // folder is made there too. A negative answer skips the test.
    const qint64 free = ZipIo::freeSpace(QFileInfo(m_destination).absolutePath());
    if (free >= 0 && total > quint64(free))
        return refused(Messages::tr("The archive needs %1 of free space, but only %2 are free.")
                           .arg(ZipIo::sizeText(total), ZipIo::sizeText(quint64(free))));
    return ZipResult::success();
}

// Turns a stored name into a relative path with forward slashes: "Documents/Photos/./a.jpg" gives
// "Photos/a.jpg". A non-null reason means refusal, and the caller has to test it, because an empty
// result is also valid for the destination folder itself.
QString ArchiveUnpacker::checkedName(const QByteArray& stored, bool* folder, QString* reason)
{
    *folder = false;
    if (stored.isEmpty()) {
        *reason = Messages::tr("An entry of the archive has no name.");
        return {};
    }
    // A system call ends a path at the first NUL, so the file created would not have the name that
    // was checked.
    if (stored.contains('\0')) {
        *reason = Messages::tr("The entry name \"%1\" holds a NUL character.").arg(shown(stored));
        return {};
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString name = decoder.decode(stored);
    // Refused rather than repaired: replacement characters could make two different names the
    // same.
    if (decoder.hasError()) {
        *reason = Messages::tr("The entry name \"%1\" is not UTF-8 text.").arg(shown(stored));
        return {};
    }
    *folder = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
    // The prefix goes before the test for an absolute path: "Documents//a" leaves "/a", which is
    // then refused.
    if (name.startsWith(QLatin1String("Documents/")))
        name = name.mid(10);
    // Converted before the name is split, so that "..\a" is recognised as leading outside too.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.startsWith(QLatin1Char('/'))) {
        *reason = Messages::tr("The entry \"%1\" has an absolute path.").arg(shown(stored));
        return {};
    }
    QStringList parts;
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Refused wherever it stands, even in "a/../b", which would stay inside.
        if (part == QLatin1String(".."))
            *reason = Messages::tr("The entry \"%1\" leads outside the destination folder.")
                          .arg(shown(stored));
        else if (part != QLatin1String("."))
            parts.append(part);
    }
    if (!reason->isNull())
        return {};
    // A file named "." has no parts left and is refused; the folder "./" may be empty.
    if (parts.isEmpty() && !*folder) {
        *reason = Messages::tr("An entry of the archive has no name.");
        return {};
    }
    return parts.join(QLatin1Char('/'));
}

ZipResult ArchiveUnpacker::extract(const QString& unpacked)
{
    QString error = ZipIo::makeFolder(unpacked);
    if (!error.isNull())
        return refused(error);
    for (const Entry& entry : std::as_const(m_entries)) {
        if (entry.name.isEmpty())
            continue;
        const QStringList parts = entry.name.split(QLatin1Char('/'));
        QString path = unpacked;
        // For the file "a/b/c.txt" this makes "a" and "a/b"; for the folder "a/b" it makes both
        // parts. Archives need not list the folders of their files, so they are made from the
        // names.
        for (qsizetype p = 0; p + (entry.folder ? 0 : 1) < parts.size(); ++p) {
            path += QLatin1Char('/') + parts.at(p);
            error = ZipIo::makeFolder(path);
            if (!error.isNull())
                return refused(error);
        }
        if (!entry.folder) {
            const ZipResult file = extractFile(entry, unpacked + QLatin1Char('/') + entry.name);
            if (!file.isSuccess())
                return file;
        }
    }
    return ZipResult::success();
}

ZipResult ArchiveUnpacker::extractFile(const Entry& entry, const QString& target)
{
    // O_EXCL fails if something already has this name, and O_NOFOLLOW does not follow a link at
    // it. Mode 0600 keeps the file to its owner while it is being written.
    const int fd = ::open(QFile::encodeName(target).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return refused(ZipIo::writeFailure(target, ZipIo::errnoText(errno)));
    auto close = qScopeGuard([fd] { ::close(fd); });
    // Kept apart to tell a failed write from bad data in the archive: only the latter gets the
    // text from described.
    QString writeError;
    const QString error = ZipEntryReader(m_in.file).read(
        entry.location, entry.name, [&](const char* data, qint64 size) {
            writeError = ZipIo::writeAll(fd, data, size, target);
            return writeError;
        });
    if (!error.isNull())
        return refused(writeError.isNull() ? described(entry, error) : error);
    // Failing to set the mode is only logged, since the contents are complete.
    if (entry.mode != 0 && ::fchmod(fd, entry.mode) != 0)
        qWarning("Failed to set permissions to file %s", qPrintable(target));
    // Closed by hand, because close can still report a failed write. The guard is dismissed first,
    // or the descriptor would be closed twice.
    close.dismiss();
    if (::close(fd) != 0)
        return refused(ZipIo::writeFailure(target, ZipIo::errnoText(errno)));
    return ZipResult::success();
}

QString ArchiveUnpacker::described(const Entry& entry, const QString& reason)
{
    if (!m_describe)
        return reason;
    const QString holds =
        m_describe(entry.name, [this](const QString& name) { return readEntry(name); });
    // The describer's text is optional; when it is empty the reason stands alone.
    return holds.isEmpty() ? reason : reason + QLatin1Char(' ') + holds;
}

// For a message: small entries only (a data file), read whole.
std::optional<QByteArray> ArchiveUnpacker::readEntry(const QString& name)
{
    constexpr quint64 largest = 512 * 1024 * 1024;
    // After select only the chosen entries can be found here.
    const auto entry = std::find_if(m_entries.cbegin(), m_entries.cend(), [&name](const Entry& e) {
        return !e.folder && e.name == name;
    });
    if (entry == m_entries.cend() || entry->size > largest)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(qsizetype(entry->size));
    const QString error = ZipEntryReader(m_in.file).read(entry->location, name,
                                                         [&bytes](const char* data, qint64 size) {
                                                             bytes.append(data, size);
                                                             // A null text tells the reader that the piece was
                                                             // taken, as in extractFile.
                                                             return QString();
                                                         });
    // An entry that cannot be read gives the same answer as a missing one; the bytes read so far
    // are dropped.
    if (!error.isNull())
        return std::nullopt;
    return bytes;
}
