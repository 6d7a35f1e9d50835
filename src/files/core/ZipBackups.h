#pragma once

#include "ZipCompressionEx.h"
#include "ZipResult.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The zip archive engine: packs a folder into one archive and unpacks such an archive over a
// folder. Every operation is synchronous on its caller's thread. Only one zip or unzip runs at a
// time in the process (ArchiveGuard); the operations with text results refuse a second one.
//
// An archive written here holds one entry per file below the folder, named by its relative path,
// dated by its modification time, with no permission bits; Zip64 records only for entries that
// need them. Symbolic links are never followed: each is left out with a warning. Entries are
// deflated, except files whose content is compressed already, which are stored as they are
// (EntryMethod). It is written as "<archive>.part", which replaces the archive only once complete
// and is removed on failure.
//
// Unpacking checks the whole archive first (names, links, duplicates, entries sharing their data,
// the total size against the free space and MaxUnpackedSize), writes every entry into a staging
// folder beside the destination, verifies sizes and CRCs, and only then moves the files into
// place, all or none. Files of the destination that are not in the archive stay. A move cut off
// by the end of the process is finished or undone by UnpackRecovery at the next start. However
// far an entry compresses (a blank scan deflates over 1000 : 1), an archive written here passes
// these checks: the writer refuses a folder that the unpacking would not take.
class ZipBackups {
public:
    // Receives each warning line of a zip (a file left out), ending with "\n".
    using Log = std::function<void(const QString& line)>;
    // Looks at the complete unpacked tree before anything is moved into place; a non-null text
    // refuses the archive with that reason.
    using Verifier = std::function<QString(const QString& unpackedFolder)>;
    // Gives the unpacked bytes of an entry of the archive by its name; none when there is no
    // such file or it is too large to be read whole.
    using EntryReader = std::function<std::optional<QByteArray>(const QString& name)>;
    // Says, as a sentence, what the file of an entry holds for the user (the document it belongs
    // to), added to a refusal that names the entry; null when it cannot tell.
    using EntryDescriber =
        std::function<QString(const QString& entryName, const EntryReader& readEntry)>;
    // Chooses, from the checked names of the archive's files, those to unpack; the others are
    // left out, and so is every folder entry (the folders of the files chosen are made). Asked
    // once the archive's directory has passed its checks, before anything is written.
    using Selector =
        std::function<QSet<QString>(const QStringList& files, const EntryReader& readEntry)>;

    static constexpr const char* WarningsText = QT_TRANSLATE_NOOP(
        "ZipBackups", "Backup completed with warnings, backup log contains more details.");
    // Limits against hostile archives: entries in one archive, and the bytes they unpack to
    // together. A bomb declares what it unpacks to (its entries cannot give more) or shares one
    // piece of data among many entries, which the unpacking refuses.
    static constexpr qint64 MaxEntryCount = 200000;
    static constexpr qint64 MaxUnpackedSize = qint64(1) << 40;

    static ZipBackups* shared();
    // Whether a backup, restore or merge is running.
    static bool isRunning();

    // Null when every file went in; WarningsText when files were left out (each named in log);
    // else the description of the failure.
    QString zipWithFolderUrl(const QString& folder, const QString& zipFile, const Log& log = {});
    // Null on success, else the description of the failure; the destination is then unchanged.
    QString unzipWithFolderURL(const QString& folder, const QString& zipFile,
                               const Verifier& verify = {});
    // Unpacks the archive of that name (its last path component only) from the cloud-drive
    // backups folder "<container>/Documents/Backups"; no container gives fileNotFound.
    QString unzipCloudWithFolderURL(const QString& folder, const QString& zipFileName,
                                    const QString& containerFolder, const Verifier& verify = {});

    struct ZipOutcome {
        ZipResult result;
        bool skippedFiles = false;
        // The archive could not even be created; createError and createErrorCode say why.
        bool notCreated = false;
        QString createError;
        int createErrorCode = 0;
    };
    // The parts of the operations above, for callers that hold the guard themselves.
    ZipOutcome zipFileList(const QStringList& paths, const QString& zipFile,
                           ZipCompressionEx compression, const Log& log = {});
    ZipResult unzipArchive(const QString& zipFile, const QString& folder,
                           const Verifier& verify = {}, const EntryDescriber& describe = {},
                           const Selector& select = {});
    // Unpacks with the same checks straight into a folder it makes, owner-only, which must not
    // exist yet, and flushes the files to the disk; for a caller whose folder is a staging folder
    // itself, so nothing is moved. On failure the folder is removed again.
    ZipResult unzipArchiveIntoNewFolder(const QString& zipFile, const QString& folder,
                                        const EntryDescriber& describe = {});

    // One entry of an archive read whole, without unpacking the rest: the data of the entry of
    // that exact name, checked against its CRC. found is false when the archive has no such
    // entry; error is set when the archive cannot be read or the entry is larger than maxBytes.
    // A negative maxBytes only looks the entry up. Takes no guard: it writes nothing.
    struct EntryRead {
        bool found = false;
        QByteArray data;
        QString error;
    };
    static EntryRead readEntry(const QString& zipFile, const QString& name, qint64 maxBytes);

    // "zip" and "cbz", exactly.
    static bool acceptsArchiveExtension(const QString& extension);
    static bool rejectsArchiveExtension(const std::optional<QString>& extension);

    // Test seams. A write hook is asked before each write of an archive or an unpacked file; a
    // non-null reason fails that write. A free-space probe stands in for the file system's
    // free space. A move hook is called after each unpacked file is moved into place, with how
    // many are, so that a test can end the process there. An empty function removes any.
    using WriteHook = std::function<QString(const QString& path, qint64 offset, qint64 size)>;
    using FreeSpaceProbe = std::function<qint64(const QString& folder)>;
    using MoveHook = std::function<void(qsizetype placed)>;
    static void setWriteHook(WriteHook hook);
    static void setFreeSpaceProbe(FreeSpaceProbe probe);
    static void setMoveHook(MoveHook hook);
};
