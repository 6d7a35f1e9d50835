/*
 * Makes backups in the cloud drive folder, lists them and restores from them. A backup is first
 * zipped to a temporary archive beside the documents folder and then moved to its dated target, so
 * a half-written archive does not appear under the final name. Errors and exceptions of the zip
 * step are both turned into a BackupResult. A restore only differs in how the archive is found;
 * after that it uses the same job and the same finishing steps as a restore from a local path.
 */
#include "QNData.h"

#include "BackupException.h"
#include "DocumentsInventories.h"
#include "InventoryHold.h"
#include "RestoreJob.h"
#include "files/core/ArchiveGuard.h"
#include "files/core/CloudDriveBackup.h"
#include "files/core/WrittenBackups.h"
#include "files/core/ZipResult.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/CloudDrive.h"
#include "util/PreferencesPlace.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(QNData)
};

QString notAvailableText()
{
    return Messages::tr("The cloud drive folder cannot be reached. Is it chosen in %1, and is "
                        "the drive connected?")
        .arg(PreferencesPlace::of(PreferencesPlace::Pane::Backup));
}

QString folderNotMadeText()
{
    return Messages::tr("Error creating the Backups folder in the cloud drive folder");
}

constexpr const char* TempMadeLine =
    "backupToICloudDriveFolder:backup file created (temp location)\n";

} // namespace

// The order counts: guard, cloud folder, free target name, temporary archive, move. Each early
// failure is logged and returned before anything is zipped, and the guard stays held through the
// move, as the temporary file is in use until then.
BackupResult QNData::backupToICloudDriveFolder(const QString&)
{
    appendBackupLog(QStringLiteral("****** backupToICloudDriveFolder START *******\n"));
    // Zero until an archive has been made, so a failed attempt does not leave the count of an
    // earlier backup standing.
    m_cloudBackupItems = 0;
    const auto failed = [this](const QString& message) {
        appendBackupLog(QStringLiteral("backupToICloudDriveFolder:%1\n").arg(message));
        return BackupResult::failed(message);
    };
    // The temporary archive has one fixed name: one backup, restore or merge at a time.
    const ArchiveGuard guard = ArchiveGuard::tryAcquire();
    if (!guard.isHeld())
        return failed(ArchiveGuard::busyText());
    const QString container = CloudDrive::container();
    if (container.isEmpty())
        return failed(notAvailableText());
    BackupError folderError;
    // The folder step can fail without filling in an error, namely when there is no container; the
    // general text stands in then.
    if (!createICloudDriveFolder(&folderError))
        return failed(folderError.isSet() ? folderError.description : folderNotMadeText());
    // Read once, so that the target name and the day noted later come from the same moment even if
    // midnight passes while zipping.
    const QDateTime now = Clock::now();
    bool replacesOwn = false;
    // An empty target means that no name is left for today. The flag tells whether the target is
    // an existing backup that the move may replace.
    const QString target = CloudDriveBackup::targetFor(container, now, &replacesOwn);
    if (target.isEmpty())
        return failed(Messages::tr("Every name for today's backup is taken in the cloud drive "
                                   "folder's Backups folder."));
    appendBackupLog(QStringLiteral("backupToICloudDriveFolder:File name:%1\n")
                        .arg(QFileInfo(target).fileName()));

    // Beside the documents folder, so that the archive is not part of what it backs up; one
    // inside it would be left by an older version.
    const QString documents = AppPaths::documentsFolder();
    // For documents in "/home/u/Data" the archive is made in "/home/u".
    const QString temporary =
        QFileInfo(documents).absolutePath() + QLatin1Char('/') + QLatin1String(TempBackupName);
    // Leftovers go before zipping: the first would be in the way of the new archive, the second
    // would be packed into the backup. Removing a file that does not exist merely returns false.
    QFile::remove(temporary);
    QFile::remove(documents + QLatin1Char('/') + QLatin1String(TempBackupName));

    // Counted from the files the archive takes, not the open inventory: it holds them all.
    const qint64 items = DocumentsInventories::itemCount(documents);
    BackupResult result = BackupResult::done();
    // The zip step reports in two ways, and both end in result: a set error is a failure, and an
    // exception is either a warning, which keeps its reason as the text, or a failure with the
    // reason in angle brackets.
    try {
        BackupError error;
        backupToFilePathHoldingGuard(temporary, &error);
        if (error.isSet())
            result = BackupResult::failed(error.description);
    } catch (const BackupException& exception) {
        appendBackupLog(
            QStringLiteral("backupToICloudDriveFolder:Exception: %1\n").arg(exception.reason()));
        result = exception.isWarning()
                     ? BackupResult::withWarnings(exception.reason())
                     : BackupResult::failed(QStringLiteral("%1 <%2>").arg(
                           Messages::tr("Unable to create backup."), exception.reason()));
    } catch (...) {
        appendBackupLog(QLatin1String(TempMadeLine));
        // Exceptions of other types are not turned into a result; they go on to the caller after
        // the log line.
        throw;
    }
    appendBackupLog(QLatin1String(TempMadeLine));
    if (!result.isStored())
        return result;
    // Set before the move; storeCloudBackup puts it back to zero if the move fails.
    m_cloudBackupItems = items;
    // The day is the local one: 23:30 UTC on 1 May is noted as 2 May where the clock is two hours
    // ahead.
    return storeCloudBackup(temporary, target, replacesOwn, now.toLocalTime().date(), result);
}

// Moves the finished archive to its target and returns the result it was given, so warnings from
// the zip step still reach the user. Replacing is allowed only when the target was recognised as
// replaceable beforehand.
BackupResult QNData::storeCloudBackup(const QString& temporary, const QString& target,
                                      bool replacesOwn, QDate day, const BackupResult& made)
{
    const QString moveError = CloudDrive::moveItem(
        temporary, target, replacesOwn ? CloudDrive::Replace::Yes : CloudDrive::Replace::No);
    // Done whether or not the move worked, so no temporary archive stays beside the documents
    // folder. A null moveError, not just an empty one, means success.
    QFile::remove(temporary);
    if (!moveError.isNull()) {
        const QString message = QStringLiteral("%1 <%2>").arg(
            Messages::tr("Unable to copy backup file to the cloud drive folder"), moveError);
        appendBackupLog(QStringLiteral("backupToICloudDriveFolder:%1\n").arg(message));
        m_cloudBackupItems = 0;
        return BackupResult::failed(message);
    }
    // Noted only after the move succeeded, so the record does not name a backup that never
    // arrived.
    WrittenBackups::note(target, day);
    appendBackupLog(QStringLiteral("****** backupToICloudDriveFolder END *******\n"));
    return made;
}

// The error pointer may be null. A missing container returns false and leaves the error untouched,
// so callers supply their own text for it. A standard exception is caught here and becomes false
// with CloudFolderErrorCode, its text kept as a separate detail.
bool QNData::createICloudDriveFolder(BackupError* error)
{
    try {
        const QString container = CloudDrive::container();
        if (container.isEmpty())
            return false;
        const QString folder = CloudDriveBackup::backupsFolder(container);
        const QString reason = CloudDriveBackup::makeBackupsFolder(container);
        if (!reason.isNull() && error)
            *error = {QLatin1String(ErrorDomain), BackupErrorCode,
                      Messages::tr("Unable to create the folder \"%1\": %2")
                          .arg(QDir::toNativeSeparators(folder), reason)};
        return true;
    } catch (const std::exception& exception) {
        if (error)
            *error = {QLatin1String(ErrorDomain), CloudFolderErrorCode,
                      Messages::tr("Operation was unsuccessful."),
                      QString::fromLocal8Bit(exception.what()),
                      Messages::tr("Is the cloud drive folder chosen in %1?")
                          .arg(PreferencesPlace::of(PreferencesPlace::Pane::Backup))};
        return false;
    }
}

// No value means that the drive or its folder could not be used, whereas an empty list means that
// it holds no files. Callers should keep the two apart. The list takes in files of every kind, not
// just zip archives, and is not sorted.
std::optional<QStringList> QNData::getAlliCloudBackupFiles()
{
    if (!CloudDrive::isSignedIn())
        return std::nullopt;
    BackupError error;
    if (!createICloudDriveFolder(&error)) {
        appendBackupLog(
            error.isSet()
                ? QStringLiteral("getAlliCloudBackupFiles:createICloudDriveFolder:%1\n")
                      .arg(error.description)
                : QStringLiteral("getAlliCloudBackupFiles:%1\n").arg(folderNotMadeText()));
        return std::nullopt;
    }
    // Links are listed but not followed, so a link loop ends the walk like any other link.
    QDirIterator files(CloudDriveBackup::backupsFolder(CloudDrive::container()),
                       QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    QStringList list;
    while (files.hasNext())
        list.append(files.next());
    return list;
}

// The blocking form for cloud backups; restoreNow runs and finishes the job just as for a local
// archive.
QString QNData::restoreFromCloudFilePath(const QString& name)
{
    QString error;
    const std::shared_ptr<RestoreJob> job = beginCloudRestore(name, &error);
    return restoreNow(job, error);
}

// Follows the same order as beginRestore: hold, guard, log, then the arguments. The name is looked
// up in the cloud container and is not used as a path itself. The open inventory is left alone
// until makeRestoreJob, so each refusal before it has no effect beyond the log and *error.
std::shared_ptr<RestoreJob> QNData::beginCloudRestore(const QString& name, QString* error)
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
    const QString documents = startRestoreLog(name);
    appendRestoreLog(QStringLiteral("Unzip start\n"));
    if (name.isEmpty()) {
        *error = QStringLiteral("UNZIP error(2) - invalid archive path: %1").arg(name);
        return nullptr;
    }
    if (documents.isEmpty()) {
        *error = QStringLiteral("UNZIP error(2) - invalid folder path: %1").arg(documents);
        return nullptr;
    }
    const QString archive = CloudDriveBackup::archivePath(CloudDrive::container(), name);
    // An empty path means that the name led to no archive. The text is the one the zip code gives
    // for a missing file, so the user reads the same message in both cases.
    if (archive.isEmpty()) {
        *error = ZipResult::failure(ZipErrorEx::fileNotFound).localizedDescription();
        return nullptr;
    }
    // The guard moves into the job here; on the earlier returns it is still the local one and goes
    // out of scope with this method.
    return makeRestoreJob(std::move(guard), archive, documents);
}
