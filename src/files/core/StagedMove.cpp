/*
 * Moves files by rename from an unpacked folder into a destination, sets aside the files they
 * replace, and can reverse both. A fresh move calls check() first, which collects the new folders
 * and replaced names that run() then writes into the journal. While it moves, run() notes its
 * steps in memory and takes them back when one fails. A move cut off with its process has no such
 * list, so isWhole(), finish() and rollBack() work from the journal and from what lies on disk.
 * Throughout, a null string means success, so results are tested with isNull().
 */
#include "StagedMove.h"

#include "ZipIo.h"
#include "platform/SafePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(ZipBackups)
};

// Guards moveHook, which is set and read through static functions and shared by all moves.
QMutex hookMutex;
ZipBackups::MoveHook moveHook;

void placed(qsizetype count)
{
    // The hook is copied under the lock and called after it is released, so a hook that itself
    // calls setMoveHook() does not deadlock.
    ZipBackups::MoveHook hook;
    {
        QMutexLocker lock(&hookMutex);
        hook = moveHook;
    }
    if (hook)
        hook(count);
}

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString parentOf(const QString& relative)
{
    // "a/b/c.txt" gives "a/b"; "c.txt" gives an empty string, which the folder functions take as
    // nothing to do.
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relative.left(slash);
}

// What lies at the path, without following a link: 0 for nothing.
mode_t kindAt(const QString& path, quint64* size = nullptr)
{
    struct stat info {};
    // Every failure of lstat reads as nothing there, not only a missing path.
    if (::lstat(encoded(path).constData(), &info) != 0)
        return 0;
    if (size)
        *size = quint64(info.st_size);
    return info.st_mode & S_IFMT;
}

bool isFileOfSize(const QString& path, quint64 size)
{
    quint64 found = 0;
    // Type and size are compared, not the content.
    return kindAt(path, &found) == S_IFREG && found == size;
}

// Null on success, else the system's reason.
QString renamed(const QString& from, const QString& to)
{
    // A rename replaces a file already at the new path and does not cross file systems, so callers
    // must set aside first what they want to keep.
    if (::rename(encoded(from).constData(), encoded(to).constData()) == 0)
        return {};
    return ZipIo::errnoText(errno);
}

} // namespace

StagedMove::StagedMove(QString unpacked, QString previous, QString destination)
    : m_unpacked(std::move(unpacked)), m_previous(std::move(previous)),
      m_destination(std::move(destination))
{
}

void StagedMove::setMoveHook(ZipBackups::MoveHook hook)
{
    QMutexLocker lock(&hookMutex);
    moveHook = std::move(hook);
}

// Reads the disk and changes nothing there, but fills m_newFolders and m_replaced for the journal.
// It stops at the first entry that cannot be moved, so those lists are complete only when it
// returns null.
QString StagedMove::check(const Entries& entries)
{
    for (const ArchiveUnpacker::Entry& entry : entries) {
        if (entry.name.isEmpty())
            continue;
        const QString target = m_destination + QLatin1Char('/') + entry.name;
        if (!SafePath::isInside(target, m_destination))
            return Messages::tr("The entry \"%1\" would be written outside the folder \"%2\".")
                .arg(entry.name, QDir::toNativeSeparators(m_destination));
        const QString folders = checkFolders(parentOf(entry.name));
        if (!folders.isNull())
            return folders;
        const mode_t kind = kindAt(target);
        if (kind == S_IFLNK)
            return Messages::tr("\"%1\" is a symbolic link; nothing is written through it.")
                .arg(QDir::toNativeSeparators(target));
        // Something already at the target must be of the entry's own kind: a folder entry may meet
        // a folder and a file entry a regular file, but a folder "docs" blocks a file "docs".
        if (kind != 0 && kind != (entry.folder ? S_IFDIR : S_IFREG))
            return Messages::tr("\"%1\" is in the way of the entry \"%2\".")
                .arg(QDir::toNativeSeparators(target), entry.name);
        if (entry.folder && kind == 0)
            noteNewFolder(entry.name);
        else if (!entry.folder && kind == S_IFREG)
            m_replaced.insert(entry.name);
    }
    return {};
}

// Every folder on the way must be a real folder or not there yet.
QString StagedMove::checkFolders(const QString& relative)
{
    // A folder already looked at is skipped, so a thousand files in one folder cost one check of
    // its path.
    if (relative.isEmpty() || m_checkedFolders.contains(relative))
        return {};
    // The outer folders are checked first, which also puts them first in m_newFolders: for "a/b",
    // "a" is noted before "a/b".
    const QString outer = checkFolders(parentOf(relative));
    if (!outer.isNull())
        return outer;
    const QString path = m_destination + QLatin1Char('/') + relative;
    const mode_t kind = kindAt(path);
    if (kind == S_IFLNK)
        return Messages::tr("\"%1\" is a symbolic link; nothing is written through it.")
            .arg(QDir::toNativeSeparators(path));
    if (kind != 0 && kind != S_IFDIR)
        return Messages::tr("\"%1\" is not a folder.").arg(QDir::toNativeSeparators(path));
    if (kind == 0)
        noteNewFolder(relative);
    m_checkedFolders.insert(relative);
    return {};
}

void StagedMove::noteNewFolder(const QString& relative)
{
    // A folder can turn up both as an entry and as the parent of a file; the set keeps it from
    // being listed twice, whichever comes first.
    if (!m_checkedFolders.contains(relative))
        m_newFolders.append(relative);
    m_checkedFolders.insert(relative);
}

// Relies on check() having run on the same entries: without it no entry would be marked as
// replacing a file and no new folder would be listed.
MoveJournal StagedMove::journalOf(const Entries& entries) const
{
    MoveJournal journal;
    for (const ArchiveUnpacker::Entry& entry : entries)
        if (!entry.name.isEmpty())
            journal.entries.append(
                {entry.name, entry.folder, entry.size, m_replaced.contains(entry.name)});
    journal.newFolders = m_newFolders;
    return journal;
}

QString StagedMove::run(const Entries& entries, const QString& journalFolder, bool* undone)
{
    *undone = true;
    QString error = ZipIo::makeFolder(m_previous);
    // Before the first move: from here on, a process cut off leaves a mix that only the journal
    // can sort out.
    if (error.isNull())
        error = journalOf(entries).write(journalFolder);
    if (!error.isNull())
        return error;
    // Counts files only, so the hook gets 1, 2, 3 and so on, whatever folders lie between them.
    qsizetype count = 0;
    for (const ArchiveUnpacker::Entry& entry : entries) {
        if (entry.name.isEmpty())
            continue;
        // A folder entry makes its own path, a file entry the path of its parent. The folders made
        // are recorded so that undo() can remove them.
        error = makeFolders(m_destination, entry.folder ? entry.name : parentOf(entry.name), true);
        if (error.isNull() && !entry.folder) {
            error = place(entry.name);
            if (error.isNull())
                placed(++count);
        }
        if (!error.isNull()) {
            *undone = undo();
            return error;
        }
    }
    ZipIo::syncFileSystem(m_destination);
    return {};
}

// The file at the target, if any, goes to the previous folder first, unless the one it replaced
// is there already.
QString StagedMove::place(const QString& name)
{
    const QString target = m_destination + QLatin1Char('/') + name;
    const QString kept = m_previous + QLatin1Char('/') + name;
    // The second test protects the original: a rename onto the kept path would overwrite it with
    // whatever lies at the target now.
    if (kindAt(target) != 0 && kindAt(kept) == 0) {
        // These folders lie under the previous folder, not in the destination, so they are not
        // recorded as steps to undo.
        QString error = makeFolders(m_previous, parentOf(name), false);
        if (error.isNull())
            error = move(target, kept);
        if (!error.isNull())
            return error;
    }
    // If this move fails after the old file was set aside, that earlier step is already recorded,
    // and run() puts the old file back through undo().
    return move(m_unpacked + QLatin1Char('/') + name, target);
}

QString StagedMove::makeFolders(const QString& root, const QString& relative, bool record)
{
    if (relative.isEmpty())
        return {};
    QString path = root;
    for (const QString& part : relative.split(QLatin1Char('/'))) {
        path += QLatin1Char('/') + part;
        // Folders that exist are passed over unrecorded, so undo() does not try to remove a folder
        // that was there before the move.
        if (kindAt(path) == S_IFDIR)
            continue;
        const QString error = ZipIo::makeFolder(path);
        if (!error.isNull())
            return error;
        if (record)
            m_steps.append({Step::MadeFolder, {}, path});
    }
    return {};
}

QString StagedMove::move(const QString& from, const QString& to)
{
    const QString error = renamed(from, to);
    if (!error.isNull())
        return Messages::tr("Unable to move \"%1\" into place: %2")
            .arg(QDir::toNativeSeparators(to), error);
    // Recorded only after the rename succeeded, so undo() reverses nothing that did not happen.
    m_steps.append({Step::Moved, from, to});
    return {};
}

// Takes the steps back last to first, which the order of the moves demands. For a replaced file
// the new one first returns to the unpacked folder, then the old one to the target; a folder is
// removed after the files put into it have left. A failed step does not stop the rest, so as much
// as possible is restored, but the result is then false.
bool StagedMove::undo()
{
    bool whole = true;
    while (!m_steps.isEmpty()) {
        const Step step = m_steps.takeLast();
        const bool undone = step.kind == Step::Moved ? renamed(step.to, step.from).isNull()
                                                     : ::rmdir(encoded(step.to).constData()) == 0;
        whole = whole && undone;
    }
    return whole;
}

bool StagedMove::isWhole(const MoveJournal& journal) const
{
    for (const MoveJournal::Entry& entry : journal.entries) {
        if (entry.folder)
            continue;
        const QString staged = m_unpacked + QLatin1Char('/') + entry.name;
        // A file counts as in place only when its staged copy is gone as well. With a size of 10,
        // a missing staged file and a target of 10 bytes pass; a target of 12 bytes does not.
        const bool inPlace =
            kindAt(staged) == 0 &&
            isFileOfSize(m_destination + QLatin1Char('/') + entry.name, entry.size);
        if (!inPlace && !isFileOfSize(staged, entry.size))
            return false;
    }
    return true;
}

QString StagedMove::finish(const MoveJournal& journal)
{
    Entries entries;
    // The last two values are placeholders, as neither check() nor the loop below reads them.
    for (const MoveJournal::Entry& entry : journal.entries)
        entries.append({entry.name, entry.folder, entry.size, 0, {}});
    // The destination may have changed since the move was cut off, for instance by a link put in
    // the way, so it is checked anew before anything moves.
    QString error = check(entries);
    if (error.isNull())
        error = ZipIo::makeFolder(m_previous);
    for (qsizetype i = 0; error.isNull() && i < entries.size(); ++i) {
        const ArchiveUnpacker::Entry& entry = entries.at(i);
        // A file no longer staged is skipped as already moved. That holds only after isWhole() has
        // returned true, so callers must ask it first.
        if (entry.folder)
            error = makeFolders(m_destination, entry.name, false);
        else if (kindAt(m_unpacked + QLatin1Char('/') + entry.name) != 0) {
            error = makeFolders(m_destination, parentOf(entry.name), false);
            if (error.isNull())
                error = place(entry.name);
        }
    }
    // Synced before returning, because the recovery then removes the staging folder along with the
    // replaced files in it.
    if (error.isNull())
        ZipIo::syncFileSystem(m_destination);
    return error;
}

QString StagedMove::rollBack(const MoveJournal& journal)
{
    QString failure;
    for (auto entry = journal.entries.crbegin(); entry != journal.entries.crend(); ++entry) {
        if (entry->folder)
            continue;
        // A failure does not end the loop: the other files are still put back, and the first
        // reason is the one returned.
        const QString error = putBack(*entry);
        if (failure.isNull())
            failure = error;
    }
    // Only the folders left empty go; one that holds a file of the user's stays.
    for (auto folder = journal.newFolders.crbegin(); folder != journal.newFolders.crend(); ++folder)
        ::rmdir(encoded(m_destination + QLatin1Char('/') + *folder).constData());
    ZipIo::syncFileSystem(m_destination);
    return failure;
}

// The file the entry replaced goes back to the target; a file the entry added goes back to the
// staging folder, which is removed afterwards.
QString StagedMove::putBack(const MoveJournal::Entry& entry)
{
    const QString target = m_destination + QLatin1Char('/') + entry.name;
    const QString kept = m_previous + QLatin1Char('/') + entry.name;
    const QString staged = m_unpacked + QLatin1Char('/') + entry.name;
    QString error;
    // A kept file shows that the target was set aside, whether or not the new file arrived.
    // Renaming it back also replaces a new file that did.
    if (kindAt(kept) == S_IFREG) {
        error = makeFolders(m_destination, parentOf(entry.name), false);
        if (error.isNull())
            error = renamed(kept, target);
    } else if (kindAt(staged) != 0) {
        // Still staged with nothing kept: this entry was never moved, so the target is left alone.
        return {};
    } else if (!entry.replaces) {
        // The entry added a file that is no longer at the target, so there is nothing to take
        // away.
        if (kindAt(target) == 0)
            return {};
        error = makeFolders(m_unpacked, parentOf(entry.name), false);
        if (error.isNull())
            error = renamed(target, staged);
    } else if (isFileOfSize(target, entry.size)) {
        // Neither staged nor kept: the target is the new file, and the one it replaced is gone.
        return Messages::tr("the file that \"%1\" replaced is gone")
            .arg(QDir::toNativeSeparators(target));
    }
    // A replacing entry with nothing staged or kept also gets here when its target differs in size
    // from the unpacked file; that target is taken for the old file.
    if (error.isNull())
        return {};
    return Messages::tr("Unable to put \"%1\" back: %2")
        .arg(QDir::toNativeSeparators(target), error);
}
