/*
 * Backs up the documents folder to a zip archive and brings one back in. A backup runs in one call
 * under the ArchiveGuard and reports through an error argument or a BackupException. A restore has
 * three stages that share a RestoreJob: beginRestore checks and prepares on the GUI thread, the
 * job's run does the unpacking, and finishRestore, again on the GUI thread, installs the loaded
 * inventory. The guard travels inside the job, so it stays held from the first stage to the last.
 * A restore that the end of the application cut off is settled separately and leaves a note that
 * can be taken once.
 */
#include "QNData.h"

#include "BackupException.h"
#include "InventoryHold.h"
#include "RestoreJob.h"
#include "files/core/ArchiveGuard.h"
#include "files/core/UnpackRecovery.h"
#include "files/core/ZipBackups.h"
#include "platform/AppPaths.h"
#include "platform/SafePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(QNData)
};

QNData::BackupError backupError(const QString& message)
{
    return {QLatin1String(QNData::ErrorDomain), QNData::BackupErrorCode, message};
}

// An empty reason leaves the text as it is; otherwise "Not finished" with the reason "disk full"
// becomes "Not finished (disk full)". Both places are filled by one arg call, so a "%2" inside the
// text, say from a folder name, is not taken for a placeholder.
QString withReason(const QString& text, const QString& reason)
{
    return reason.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, reason);
}

// What the user is told of a restore that the end of the last run cut off.
QNData::RestoreNote restoreNoteOf(const UnpackRecovery::Outcome& outcome)
{
    const QString cutOff =
        QCoreApplication::translate("QNData", "The application ended during a restore of a "
                                              "backup.") +
        QLatin1Char(' ');
    switch (outcome.kind) {
    case UnpackRecovery::Outcome::Kind::Nothing:
        // The empty note matters to finishInterruptedRestore, which logs only a note that has
        // text.
        return {};
    case UnpackRecovery::Outcome::Kind::Finished:
        return {cutOff + QCoreApplication::translate("QNData", "The restore has now been "
                                                               "finished: the inventory holds "
                                                               "the backup's data.")};
    case UnpackRecovery::Outcome::Kind::Undone:
        return {withReason(cutOff + QCoreApplication::translate(
                                        "QNData", "The restore could not be finished and has "
                                                  "been undone: the inventory holds the data "
                                                  "it held before the restore."),
                           outcome.reason)};
    // The one outcome that sets the note's second member, because the inventory may be mixed here.
    // The folder name goes in before the reason is added, so the user can find the replaced files
    // whether or not a reason is known.
    case UnpackRecovery::Outcome::Kind::Kept:
        return {withReason(cutOff + QCoreApplication::translate(
                                        "QNData", "The restore could be neither finished nor "
                                                  "undone, so the inventory may hold a mix of "
                                                  "the backup's files and earlier ones. The "
                                                  "files it replaced are kept in \"%1\".")
                                        .arg(QDir::toNativeSeparators(outcome.keptFolder)),
                           outcome.reason),
                true};
    }
    return {};
}

// The comparison is case-sensitive and looks at the last suffix alone: "a.zip" stays, while
// "a.tar" becomes "a.tar.zip" and "a.ZIP" becomes "a.ZIP.zip". An empty path turns into ".zip", so
// callers have to test the path they were given and not the result.
QString archivePathFor(const QString& path)
{
    if (QFileInfo(path).suffix() == QLatin1String("zip"))
        return path;
    return path + QStringLiteral(".zip");
}

} // namespace

// Takes the guard for callers that do not have it yet. When the guard is busy, the error is set
// and logged and no archive is begun. The work itself is in a separate method because the cloud
// backup already holds the guard when it needs an archive made.
void QNData::backupToFilePath(const QString& path, BackupError* error)
{
    const ArchiveGuard guard = ArchiveGuard::tryAcquire();
    if (!guard.isHeld()) {
        *error = backupError(ArchiveGuard::busyText());
        appendBackupLog(QStringLiteral("Error: %1\n").arg(error->description));
        return;
    }
    backupToFilePathHoldingGuard(path, error);
}

// The caller must hold the ArchiveGuard. There are two ways to fail: a bad path or an archive that
// could not be created sets *error, while a zip run that failed or skipped files throws a
// BackupException. Callers have to handle both; an unset error with no exception means that the
// archive is complete.
void QNData::backupToFilePathHoldingGuard(const QString& path, BackupError* error)
{
    *error = {};
    const auto fail = [this, error](const BackupError& reason) {
        *error = reason;
        appendBackupLog(QStringLiteral("Error: %1\n").arg(reason.description));
    };
    const QString documents = AppPaths::documentsFolder();
    appendBackupLog(QStringLiteral("docsDirectoryStr: %1\n").arg(documents));
    const QString archive = archivePathFor(path);
    appendBackupLog(QStringLiteral("zipFilePath: %1\n").arg(archive));
    // The empty path is tested on its own, and a relative one is refused because it would depend
    // on the current working directory.
    if (path.isEmpty() || !QDir::isAbsolutePath(archive))
        return fail(backupError(QStringLiteral("ZIP error - invalid path: %1").arg(path)));
    // An archive inside the folder it backs up would take in itself.
    if (SafePath::isInside(archive, documents))
        return fail(backupError(
            Messages::tr(
                "ZIP error - a backup cannot be saved inside the data folder it backs up: %1")
                .arg(archive)));

    const ZipBackups::ZipOutcome outcome = ZipBackups::shared()->zipFileList(
        {documents}, archive, ZipCompressionEx::DefaultCompression,
        [this](const QString& line) { appendBackupLog(line); });
    if (outcome.notCreated) {
        // The system's error is recorded first. If the folder turns out to be missing or not
        // writable, the second fail replaces it in *error with a text that names the folder, and
        // the log keeps both.
        fail({QStringLiteral("POSIX"), outcome.createErrorCode, outcome.createError});
        const QString folder = QFileInfo(archive).absolutePath();
        const QFileInfo folderInfo(folder);
        if (!folderInfo.isDir() || !folderInfo.isWritable())
            fail(backupError(QStringLiteral("ZIP error - you don't have write access to the "
                                            "selected folder: %1  (%2)")
                                 .arg(folder, outcome.createError)));
        return;
    }
    // A run can succeed and still have skipped files. That case is thrown under WarningName, so
    // that a caller can tell an incomplete archive from a failed one, which is thrown under
    // ErrorName.
    if (!outcome.result.isSuccess() || outcome.skippedFiles) {
        const QString text =
            outcome.result.isSuccess()
                ? QCoreApplication::translate("ZipBackups", ZipBackups::WarningsText)
                : outcome.result.localizedDescription();
        const QString line = QStringLiteral("Zip Error: %1\n").arg(text);
        appendBackupLog(line);
        if (outcome.result.isSuccess())
            throw BackupException(QLatin1String(BackupException::WarningName), text);
        throw BackupException(QLatin1String(BackupException::ErrorName), line);
    }
    const qint64 size = QFileInfo(archive).size();
    appendBackupLog(
        QStringLiteral("zip file closed - DONE. Size: %1  [%2]\n\n")
            .arg(size)
            .arg(QLocale().formattedDataSize(size, 1, QLocale::DataSizeTraditionalFormat)));
}

// The blocking form: all stages run one after the other on the calling thread, which must be the
// GUI thread because beginRestore asserts it.
QString QNData::restoreFromFilePath(const QString& path)
{
    QString error;
    const std::shared_ptr<RestoreJob> job = beginRestore(path, &error);
    return restoreNow(job, error);
}

// Also serves the cloud restore. A null job means that the begin stage refused, and its text is
// handed back unchanged; otherwise the result is that of finishRestore, where a null string means
// success.
QString QNData::restoreNow(const std::shared_ptr<RestoreJob>& job, const QString& refusal)
{
    if (!job)
        return refusal;
    job->run();
    return finishRestore(job);
}

// On refusal returns null and sets *error. The hold and the guard are tested before
// startRestoreLog, since that clears the log and a refused second attempt would otherwise wipe the
// lines of the restore still running.
std::shared_ptr<RestoreJob> QNData::beginRestore(const QString& path, QString* error)
{
    assertGuiThread();
    if (InventoryHold::isHeld()) {
        *error = InventoryHold::busyText();
        return nullptr;
    }
    ArchiveGuard guard = ArchiveGuard::tryAcquire();
    if (!guard.isHeld()) {
        *error = ArchiveGuard::busyText();
        return nullptr;
    }
    const QString documents = startRestoreLog(path);
    if (path.isEmpty()) {
        *error = QStringLiteral("UNZIP error - invalid archive path: %1").arg(path);
        return nullptr;
    }
    if (documents.isEmpty()) {
        *error = QStringLiteral("UNZIP error - invalid folder path: %1").arg(documents);
        return nullptr;
    }
    return makeRestoreJob(std::move(guard), path, documents);
}

QString QNData::startRestoreLog(const QString& archive)
{
    clearRestoreLog();
    appendRestoreLog(QStringLiteral("Restore start\n"));
    appendRestoreLog(QStringLiteral("archivePath: %1\n").arg(archive));
    const QString documents = AppPaths::documentsFolder();
    appendRestoreLog(QStringLiteral("docsDirectoryStr: %1\n").arg(documents));
    return documents;
}

// Called last by both begin methods, once nothing can refuse any more, because from here on the
// open inventory is affected: the change is announced and pending saves are drained. The load is
// prepared only after that.
std::shared_ptr<RestoreJob> QNData::makeRestoreJob(ArchiveGuard guard, const QString& archive,
                                                   const QString& documents)
{
    announceInventoryChange();
    // A save in flight would write the inventory being replaced over the restored file.
    drainSaves();
    std::shared_ptr<RestoreJob> job(
        new RestoreJob(std::move(guard), archive, documents, prepareLoad()));
    // The member does not own the job; the caller does. If the caller drops the job unfinished,
    // the reference expires and refusalWhileRestoring stops refusing.
    m_restore = job;
    return job;
}

// Call it once for each job, as the prepared load is moved out of it. A null job gives a null
// string. A job that was not run yet is run here, on the GUI thread.
QString QNData::finishRestore(const std::shared_ptr<RestoreJob>& job)
{
    assertGuiThread();
    if (!job)
        return {};
    // Cleared before install, so refusalWhileRestoring no longer reports a restore while the new
    // inventory is put in place.
    m_restore.reset();
    if (!job->m_ran)
        job->run();
    QString error = job->m_error;
    // Without an unpacked archive there is nothing to install, and the job's own error is
    // returned. After unpacking, the result of install decides, and the list error is reported
    // only if install gave none.
    if (job->m_unpacked) {
        error = install(std::move(job->m_load));
        if (error.isNull())
            error = job->m_listError;
        // Queued with a zero timer, so the title is refreshed from the event loop after this
        // method has returned and not in the middle of the switch.
        if (m_windowTitleRefresh)
            QTimer::singleShot(0, QCoreApplication::instance(), m_windowTitleRefresh);
    }
    // Released only after install, so that no backup or other restore can start between the
    // unpacking and the loading of the files.
    job->m_guard.release();
    return error;
}

void QNData::setWindowTitleRefresh(std::function<void()> refresh)
{
    m_windowTitleRefresh = std::move(refresh);
}

// An empty result means that saving may go ahead. From makeRestoreJob until finishRestore, a save
// would put the old inventory over the files being restored.
QString QNData::refusalWhileRestoring() const
{
    if (m_restore.expired())
        return {};
    return Messages::tr("A backup is being restored; the inventory was not saved.");
}

// Returns the note for the user and appends to the caller's log the staging leftovers that were
// removed. With nothing cut off, the note is empty and adds no line.
QNData::RestoreNote QNData::finishInterruptedRestore(const QString& documents, QStringList* log)
{
    // A restore of this process is running, and none can have been cut off meanwhile.
    const ArchiveGuard guard = ArchiveGuard::tryAcquire();
    if (!guard.isHeld())
        return {};
    const UnpackRecovery::Outcome outcome = UnpackRecovery::run(documents);
    for (const QString& staging : outcome.removed)
        log->append(
            QStringLiteral("Removed %1, left by a restore that was cut off\n").arg(staging));
    const RestoreNote note = restoreNoteOf(outcome);
    if (!note.text.isEmpty())
        log->append(QStringLiteral("Interrupted restore: %1\n").arg(note.text));
    return note;
}

QNData::RestoreNote QNData::takeInterruptedRestoreNote()
{
    assertGuiThread();
    // The exchange leaves an empty note behind, so the user is told once however often this is
    // called.
    return std::exchange(m_interruptedRestore, {});
}
