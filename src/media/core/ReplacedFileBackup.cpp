/*
 * Remembers which files a document names, copies them aside, and can later undo a replacement. The
 * calls go in order: construct before the record changes, keep(), then restore() only if the
 * change must be undone.
 */
#include "ReplacedFileBackup.h"

#include "platform/SafePath.h"
#include "store/data/AttachedFiles.h"
#include "store/records/QNP_InventoryDocument.h"

ReplacedFileBackup::ReplacedFileBackup(const QNP_InventoryDocument& document, const QString& folder)
    : m_folder(folder)
{
    note(m_file, document.path, folder);
    note(m_thumbnail, document.thumbnail, folder);
}

void ReplacedFileBackup::note(Kept& kept, const std::optional<QString>& path, const QString& folder)
{
    kept.path = path;
    // Without a usable path the file stays empty, and keep() and putBack() then skip the copy.
    if (path && !path->isEmpty())
        kept.file = SafePath::regularFileInside(*path, folder);
}

QString ReplacedFileBackup::keep()
{
    for (Kept* kept : {&m_file, &m_thumbnail}) {
        if (kept->file.isEmpty())
            continue;
        const QString reason = kept->copy.copy(kept->file, m_folder);
        if (!reason.isNull())
            return reason;
    }
    return {};
}

void ReplacedFileBackup::restore(QNP_InventoryDocument& document)
{
    // Both calls need the record's current paths, so the old ones are written back only
    // afterwards.
    putBack(m_file, document.path);
    putBack(m_thumbnail, document.thumbnail);
    document.path = m_file.path;
    document.thumbnail = m_thumbnail.path;
}

void ReplacedFileBackup::putBack(Kept& kept, const std::optional<QString>& current)
{
    if (current && current != kept.path)
        AttachedFiles::remove(current, m_folder);
    if (!kept.file.isEmpty())
        kept.copy.place(kept.file, m_folder, true);
}
