/*
 * Merges the records of an archive into the open inventory in three steps. beginMerge checks on
 * the GUI thread that a merge may start and packs what the work needs into a MergeJob, the job's
 * run picks the records, and finishMerge, again on the GUI thread, appends and saves them. A
 * failed save takes records and files out again. The archive guard travels inside the job and is
 * released at the end of finishMerge, so a job that was begun must also be finished.
 */
#include "QNData.h"

#include "AttachedFiles.h"
#include "InventoryHold.h"
#include "MergeJob.h"
#include "ReadingNote.h"
#include "RecordIndexes.h"
#include "files/core/ArchiveGuard.h"
#include "platform/AppPaths.h"
#include "store/records/QNP_Model.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Records without an ID are passed over, and a missing list gives an empty set.
template <class T> QSet<QString> idsOf(const RecordList<T>& list)
{
    QSet<QString> ids;
    if (!list)
        return ids;
    ids.reserve(list->size());
    for (const auto& record : std::as_const(*list))
        if (record && record->ID)
            ids.insert(*record->ID);
    return ids;
}

MergeJob::KnownIDs knownIDs(const QNP_Model& model)
{
    // The sets are matched to the fields of KnownIDs by position and all have the same type. Two
    // swapped entries would still compile, and new IDs would be compared with the wrong list.
    return {idsOf(model.tags),      idsOf(model.collections), idsOf(model.rooms),
            idsOf(model.contacts),  idsOf(model.packing),     idsOf(model.locationsArray),
            idsOf(model.documents), idsOf(model.insurance),   idsOf(model.claims),
            idsOf(model.assetscat)};
}

// What the records brought in keep of what they could not read.
QString readingNoteOf(const MergeJob::Chosen& chosen)
{
    ReadingNote note;
    note.countAll(chosen.tags);
    note.countAll(chosen.collections);
    note.countAll(chosen.rooms);
    note.countAll(chosen.contacts);
    note.countAll(chosen.packing);
    note.countAll(chosen.locations);
    note.countAll(chosen.locdocs);
    note.countAll(chosen.documents);
    note.countAll(chosen.insurance);
    note.countAll(chosen.claims);
    note.countAll(chosen.items);
    return note.text();
}

// Takes the last records off the list again.
template <class T> void dropLast(RecordList<T>& list, qsizetype count)
{
    // Cuts from the end only: 12 records with a count of 3 leave the first 9. The count must not
    // exceed what was appended.
    if (list && count > 0)
        list->resize(list->size() - count);
}

} // namespace

// Does the whole merge in one call, on the calling thread, which must be the GUI thread. A null
// string means success.
QString QNData::importFromFilePath(const QString& path)
{
    QString error;
    const std::shared_ptr<MergeJob> job = beginMerge(path, &error);
    if (!job)
        return error;
    job->run();
    return finishMerge(job);
}

// Gives null when the merge cannot start, with the reason in error, which must point to a string.
std::shared_ptr<MergeJob> QNData::beginMerge(const QString& path, QString* error)
{
    assertGuiThread();
    // Both busy checks come before the restore log is cleared, so a refused call leaves the log of
    // the operation before it readable.
    if (InventoryHold::isHeld()) {
        *error = InventoryHold::busyText();
        return nullptr;
    }
    ArchiveGuard guard = ArchiveGuard::tryAcquire();
    if (!guard.isHeld()) {
        *error = ArchiveGuard::busyText();
        return nullptr;
    }
    announceInventoryChange();
    clearRestoreLog();
    appendRestoreLog(QStringLiteral("Import from file start\n"));
    appendRestoreLog(QStringLiteral("archivePath: %1\n").arg(path));
    const QString documents = AppPaths::documentsFolder();
    appendRestoreLog(QStringLiteral("docsDirectoryStr: %1\n").arg(documents));
    if (path.isEmpty() || UrlFromPath(path).isEmpty()) {
        *error = QStringLiteral("UNZIP error(1) - invalid archive path: %1").arg(path);
        return nullptr;
    }
    if (documents.isEmpty()) {
        *error = QStringLiteral("UNZIP error(1) - invalid folder path: %1").arg(documents);
        return nullptr;
    }
    // Must come before the job is built, since knownIDs reads the lists through this pointer.
    if (!m_appData) {
        *error = QCoreApplication::translate("QNData", "No inventory is open.");
        return nullptr;
    }
    // The staging folder lies beside the documents folder, not in it: for /home/a/Docs its parent
    // is /home/a. This relies on a path without a trailing slash, which would make the parent the
    // documents folder itself.
    const QString staging = QFileInfo(documents).absolutePath() + QLatin1Char('/') +
                            QLatin1String(MergeJob::StagingFolderName);
    // Every inventory but the primary one lies in the folder named by its file ID.
    const QString folder = inventoryFolder();
    // Both paths are cleaned so that a doubled or trailing slash does not make the primary
    // inventory look like another one. The primary gives an empty ID, a folder Docs/7 gives "7".
    const QString openFileID =
        QDir::cleanPath(folder) == QDir::cleanPath(documents) ? QString() : QDir(folder).dirName();
    // The known IDs are copied into sets here, so the job need not touch the open inventory's
    // lists to compare IDs.
    return std::shared_ptr<MergeJob>(new MergeJob(std::move(guard), path, staging, folder,
                                                  openFileID, knownIDs(*m_appData),
                                                  QCoreApplication::applicationVersion()));
}

QString QNData::finishMerge(const std::shared_ptr<MergeJob>& job)
{
    assertGuiThread();
    if (!job)
        return {};
    // The caller may have run the job beforehand; if not, it runs now, on this thread.
    if (!job->m_ran)
        job->run();
    // Cleared before the outcome is known, so that a failed merge does not leave the note of an
    // earlier reading.
    m_readingNote.clear();
    for (const QString& line : std::as_const(job->m_openLog))
        appendOpenLog(line);
    QString error = job->m_error;
    if (error.isNull()) {
        appendMerged(*job);
        sortQNArray(m_appData->qnLogArray);
        error = saveData(false);
        // A merge that is not saved leaves nothing behind.
        if (!error.isNull())
            removeMerged(*job);
        else
            m_readingNote = readingNoteOf(job->m_chosen);
    }
    // Released after the records are saved or taken out again, so the guard covers the rollback as
    // well.
    job->m_guard.release();
    return error;
}

// Appends at the end of each list, which removeMerged relies on: nothing else may be appended
// before the save is decided. A list added here needs its counterpart there.
void QNData::appendMerged(MergeJob& job)
{
    MergeJob::Chosen& chosen = job.m_chosen;
    // Goes through the indexes rather than straight to the list. The chosen lists must keep their
    // length, as readingNoteOf and removeMerged still count them.
    const auto appendAll = [this](auto member, auto& records) {
        for (auto& record : records)
            m_indexes->append(*m_appData, member, record);
    };
    appendAll(&QNP_Model::tags, chosen.tags);
    appendAll(&QNP_Model::collections, chosen.collections);
    appendAll(&QNP_Model::rooms, chosen.rooms);
    appendAll(&QNP_Model::contacts, chosen.contacts);
    appendAll(&QNP_Model::packing, chosen.packing);
    appendAll(&QNP_Model::locationsArray, chosen.locations);
    appendAll(&QNP_Model::locdocs, chosen.locdocs);
    appendAll(&QNP_Model::insurance, chosen.insurance);
    appendAll(&QNP_Model::claims, chosen.claims);
    appendAll(&QNP_Model::assetscat, chosen.items);
    appendAll(&QNP_Model::documents, chosen.documents);
}

// The merged records were appended last, so they are the lists' last records; the indexes
// notice the change at their next lookup.
void QNData::removeMerged(const MergeJob& job)
{
    const MergeJob::Chosen& chosen = job.m_chosen;
    QNP_Model& model = *m_appData;
    dropLast(model.tags, chosen.tags.size());
    dropLast(model.collections, chosen.collections.size());
    dropLast(model.rooms, chosen.rooms.size());
    dropLast(model.contacts, chosen.contacts.size());
    dropLast(model.packing, chosen.packing.size());
    dropLast(model.locationsArray, chosen.locations.size());
    dropLast(model.locdocs, chosen.locdocs.size());
    dropLast(model.insurance, chosen.insurance.size());
    dropLast(model.claims, chosen.claims.size());
    dropLast(model.assetscat, chosen.items.size());
    dropLast(model.documents, chosen.documents.size());
    // The files go last, once the merged records that could name them are out of the lists.
    for (const QString& file : job.m_placed)
        AttachedFiles::remove(file, job.m_openFolder);
}
