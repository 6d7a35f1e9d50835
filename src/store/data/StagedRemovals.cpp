/*
 * Holds the files of deleted documents in a staging folder until it is clear whether the delete
 * stands. stage() records each move under a rising serial, putBackSince() undoes the moves after a
 * mark, and settle() finishes those a save has covered. settleFolder() does the same at a load
 * from the folder's content alone, without the list of entries. Both ways of settling go by file
 * name: a named file returns, another is deleted.
 */
#include "StagedRemovals.h"

#include "AttachedFiles.h"
#include "store/records/QNP_CategoryDocument.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

template <class T> void addNames(const RecordList<T>& documents, QSet<QString>& names)
{
    if (!documents)
        return;
    // Keeps what follows the last slash: "a/b.jpg" gives "b.jpg". Without a slash lastIndexOf() is
    // -1, so the whole text is taken. Thumbnails count as files in use too.
    for (const auto& document : std::as_const(*documents))
        if (document)
            for (const auto* path : {&document->path, &document->thumbnail})
                if (*path && !(*path)->isEmpty())
                    names.insert((*path)->sliced((*path)->lastIndexOf(u'/') + 1));
}

enum class Settled { PutBack, Removed, Kept };

Settled putBack(const QString& staged, const QString& original)
{
    if (AttachedFiles::unstage(staged, original))
        return Settled::PutBack;
    qWarning("The staged file \"%s\" cannot go back to \"%s\"; it is kept where it is",
             qPrintable(staged), qPrintable(original));
    return Settled::Kept;
}

// A staged file that the data file names goes back; any other leaves the disk.
Settled settleOne(const QString& staged, const QString& original, const QSet<QString>& named)
{
    if (named.contains(QFileInfo(original).fileName()))
        return putBack(staged, original);
    QFile file(staged);
    // A file that is gone already counts as removed; only one that exists and resists deletion is
    // kept.
    if (!file.exists() || file.remove())
        return Settled::Removed;
    qWarning("The staged file \"%s\" cannot be removed: %s", qPrintable(staged),
             qPrintable(file.errorString()));
    return Settled::Kept;
}

void removeIfEmpty(const QString& stagingFolder)
{
    // rmdir() fails on a folder that still has content, so files that were kept hold their folder
    // in place.
    QDir().rmdir(stagingFolder);
}

} // namespace

QString StagedRemovals::folderIn(const QString& inventoryFolder)
{
    return inventoryFolder + QLatin1Char('/') + QLatin1String(OwnFiles::DeleteStagingFolderName);
}

void StagedRemovals::stage(const std::optional<QString>& path, const QString& inventoryFolder)
{
    const QString staged = AttachedFiles::stage(path, inventoryFolder, folderIn(inventoryFolder));
    // Entries are appended with rising serials, and forget() does not restart the count.
    // putBackSince() relies on this order.
    if (!staged.isEmpty())
        m_entries.append({m_nextSerial++, *path, staged});
}

void StagedRemovals::putBackSince(quint64 mark)
{
    // The loop stops at the first older serial: with 1, 2, 3 waiting and a mark of 2, it puts back
    // 3, then 2, and leaves 1.
    for (qsizetype i = m_entries.size() - 1; i >= 0 && m_entries.at(i).serial >= mark; --i) {
        // The entry leaves the list before the move, so a file that cannot go back is no longer
        // tracked here and waits for settleFolder().
        const Entry entry = m_entries.takeAt(i);
        putBack(entry.staged, entry.original);
        removeIfEmpty(QFileInfo(entry.staged).absolutePath());
    }
}

void StagedRemovals::settle(const QList<Entry>& entries, const QSet<QString>& named)
{
    // Matching by serial skips entries put back in the meantime and spares files staged later. As
    // the serials are copied first, a caller may even pass entries() itself, which removeIf()
    // changes.
    QSet<quint64> settled;
    for (const Entry& entry : entries)
        settled.insert(entry.serial);
    QSet<QString> folders;
    m_entries.removeIf([&](const Entry& entry) {
        if (!settled.contains(entry.serial))
            return false;
        // The result is not used: the entry is dropped even when its file stays on disk.
        settleOne(entry.staged, entry.original, named);
        folders.insert(QFileInfo(entry.staged).absolutePath());
        return true;
    });
    // Done after all files are handled, once for each folder, as a folder cannot go while files
    // remain in it.
    for (const QString& folder : std::as_const(folders))
        removeIfEmpty(folder);
}

QSet<QString> StagedRemovals::namedFiles(const QNP_Model& model)
{
    // Settling deletes a staged file whose name is not in this set, so any further kind of record
    // with attached files has to be added here.
    QSet<QString> names;
    addNames(model.documents, names);
    addNames(model.locdocs, names);
    addNames(model.documentsArray, names);
    return names;
}

void StagedRemovals::settleFolder(const QString& inventoryFolder, const QNP_Model& model,
                                  QStringList* log)
{
    const QString staging = folderIn(inventoryFolder);
    const QFileInfo folder(staging);
    // isDir() is true for a link to a folder as well, so links are turned away separately and the
    // files they lead to stay untouched.
    if (!folder.isDir() || folder.isSymLink())
        return;
    // Most loads find no staging folder; only the others gather every document's file name.
    const QSet<QString> named = namedFiles(model);
    // Subfolders are not listed; one that exists stays, and keeps the staging folder with it.
    const QFileInfoList files = QDir(staging).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        if (file.isSymLink())
            continue;
        // No record of the original path survives a run, so the place is rebuilt from the file
        // name, directly inside the inventory's folder.
        const QString original = inventoryFolder + QLatin1Char('/') + file.fileName();
        switch (settleOne(file.filePath(), original, named)) {
        case Settled::PutBack:
            log->append(QStringLiteral("Staged file put back: %1\n").arg(original));
            break;
        case Settled::Removed:
            log->append(QStringLiteral("Staged file removed: %1\n").arg(file.filePath()));
            break;
        case Settled::Kept:
            log->append(QStringLiteral("Staged file kept: %1\n").arg(file.filePath()));
            break;
        }
    }
    removeIfEmpty(staging);
}
