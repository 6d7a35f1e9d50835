/*
 * Carries out the commands on the whole inventory: cloud backup, zip backup, restore, merge and
 * delete all. A click handler checks whether a run may start, then asks for a file or opens a
 * confirmation, whose notification comes back through observe() to the method that does the work.
 * Backups, restores and merges do their long part on a worker and report back on the GUI thread,
 * where setRunning(false) must end what setRunning(true) began. Callbacks hold this object by
 * QPointer, since it may be gone when they run. Restore and merge share runRestoreOrMerge() and
 * differ in job and wording.
 */
#include "AppBackupCommands.h"

#include "AppDataCommands.h"
#include "AppDelegate.h"
#include "MainWindow.h"
#include "TitleBar.h"
#include "WindowButton.h"
#include "files/core/ArchiveGuard.h"
#include "files/core/QNBackupInfoManager.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/SafePath.h"
#include "platform/UserDefaults.h"
#include "store/data/BackupException.h"
#include "store/data/BackupPreview.h"
#include "store/data/FileModelStore.h"
#include "store/data/MergeJob.h"
#include "store/data/QNData.h"
#include "store/data/RestoreJob.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/AskDeleteAllData.h"
#include "ui/common/AskImportNewData.h"
#include "ui/common/Dialogs.h"
#include "ui/common/Popover.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/UnsavedChangeQuestion.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <exception>
#include <utility>

namespace {

using Command = AppMenus::Command;

// The commands that must not run beside a backup, restore or merge.
const QList<Command> kArchiveCommands = {Command::BackupNow, Command::Backup, Command::Restore,
                                         Command::Import, Command::DeleteAll};

QString whatOf(const std::exception& exception)
{
    return QString::fromLocal8Bit(exception.what());
}

// A free function, so that a queued call to it needs nothing from the commands object.
void postDataReFetched()
{
    NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
}

} // namespace

// What a zip backup's worker hands back.
struct AppBackupCommands::BackupOutcome {
    QNData::BackupError error;
    QString exceptionReason; // null unless the backup raised
    bool warning = false;    // the archive was written, without some files
};

// The wording of one restore or merge. The failure text has a %1 for the reason. Callbacks keep a
// copy, because the run ends after the method that started it has returned.
struct AppBackupCommands::RunTexts {
    QString title, label, success, failure;
};

AppBackupCommands::RunTexts AppBackupCommands::restoreTexts()
{
    return {tr("Restore all records from a file"), tr("Restoring ..."),
            tr("Stowbook data successfully restored from the selected file."),
            tr("Restore failed: %1")};
}

AppBackupCommands::RunTexts AppBackupCommands::mergeTexts()
{
    return {tr("Import records from a file"), tr("Importing ..."),
            tr("New Inventory data imported from the selected file."), tr("Import failed: %1")};
}

AppBackupCommands::AppBackupCommands(AppDelegate* delegate, AppDataCommands* dataCommands)
    : QObject(delegate), m_delegate(delegate), m_data(dataCommands),
      m_cloudBackup([] { return QNData::shared()->backupToICloudDriveFolder(); })
{
    AppMenus* menus = delegate->menus();
    menus->setHandler(Command::BackupNow, [this] { backupToICLoudDriveClick(); });
    menus->setHandler(Command::Backup, [this] { backupClick(); });
    menus->setHandler(Command::Import, [this] { importClick(); });
    menus->setHandler(Command::Restore, [this] { restoreClick(); });
    menus->setHandler(Command::DeleteAll, [this] { deleteAllDataClick(); });
    observe();
}

void AppBackupCommands::observe()
{
    NotificationCenter* center = NotificationCenter::defaultCenter();
    center->observe(NotificationNames::ImportNewDOZAZData, this, [this](const auto& posted) {
        // The backup to import from is asked for after the confirmation has closed.
        if (isOwn(m_importNewPopover, posted)) {
            m_importNewPopover->close();
            QTimer::singleShot(0, this, &AppBackupCommands::qnImportNewData);
        }
    });
    center->observe(NotificationNames::RestoreAllDOZAZData, this, [this](const auto& posted) {
        // After the confirmation has closed.
        if (isOwn(m_deleteAllPopover, posted))
            QTimer::singleShot(0, this, &AppBackupCommands::qnRestoreAllData);
    });
    center->observe(NotificationNames::DeleteAllDOZAZData, this, [this](const auto& posted) {
        if (isOwn(m_deleteAllPopover, posted))
            qnDeleteAllData();
    });
}

// Tells whether the notification came from the confirmation that this slot shows, so that the same
// notification from another confirmation starts nothing here. An empty slot, or content that is no
// ConfirmationVC, gives false.
bool AppBackupCommands::isOwn(const QPointer<Popover>& slot,
                              const NotificationCenter::Notification& notification)
{
    const auto* confirmation =
        slot ? qobject_cast<ConfirmationVC*>(slot->contentWidget()) : nullptr;
    return confirmation && confirmation->isShownConfirmation(notification);
}

// The slot is a QPointer and a closed popover deletes itself later, so the result turns null
// without anyone clearing it.
Popover* AppBackupCommands::ImportNewPopover() const
{
    return m_importNewPopover;
}

Popover* AppBackupCommands::DeleteAllPopover() const
{
    return m_deleteAllPopover;
}

// Day 5 of month 3 gives "stowbookBackup_5_3_" and the year. A second backup on the same day is
// offered the same name.
QString AppBackupCommands::defaultBackupName()
{
    const QDate today = Clock::now().date();
    return QStringLiteral("stowbookBackup_%1_%2_%3.zip")
        .arg(today.day())
        .arg(today.month())
        .arg(today.year());
}

// A locked application refuses without a message. m_running covers this object's own run up to the
// moment its result is handled on the GUI thread; ArchiveGuard covers runs begun elsewhere.
bool AppBackupCommands::mayStart() const
{
    if (m_delegate->isLocked())
        return false;
    if (!m_running && !ArchiveGuard::isRunning())
        return true;
    Dialogs::warning(m_delegate->window(), ArchiveGuard::busyText());
    return false;
}

// Asked before any file panel, so that a refusal costs the user nothing. Typing in an open
// editor would be lost with the records it edits: the user chooses first.
bool AppBackupCommands::mayReplaceInventory() const
{
    return UnsavedChangeQuestion::mayReplaceInventory(m_delegate->window());
}

// Each path that sets this to true must later reach a call with false, or the five commands stay
// blocked in the menu and mayStart() goes on refusing.
void AppBackupCommands::setRunning(bool running)
{
    m_running = running;
    for (Command command : kArchiveCommands)
        m_delegate->menus()->setBlocked(command, running);
}

// The C locale keeps the stored month name in English whatever the user's language, as in "Mar 05,
// 2031 14:07:09", so the text can be read back with the same format after a change of language.
void AppBackupCommands::noteBackupTime()
{
    UserDefaults::setValue(
        QLatin1String(LastBackupTimeKey),
        QLocale::c().toString(Clock::now(), QLatin1String(LastBackupTimeFormat)));
}

// ---- Cloud-drive backup now --------------------------------------------------------------

void AppBackupCommands::backupToICLoudDriveClick()
{
    if (!mayStart())
        return;
    setRunning(true);
    WindowButton* button =
        m_delegate->window()->titleBar()->button(TitleBar::Button::InventoryData);
    button->setToolTip(tr("Inventory data - backup in progress ..."));
    m_delegate->showBackupRunning(true);
    // The worker gets its own copy of the backup function and does not look into self, which is
    // tested only on the GUI thread, where the object lives.
    QPointer<AppBackupCommands> self = this;
    QThreadPool::globalInstance()->start([self, backup = m_cloudBackup] {
        const BackupResult result = backup();
        // Taken on the worker straight after the backup it belongs to and carried along with the
        // result.
        const qint64 items = QNData::shared()->takeCloudBackupItemCount();
        // Queued on the application object and not on this one, which may be destroyed while the
        // backup runs. The lambda then runs on the GUI thread and tests self there.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, result, items] {
                if (self)
                    self->cloudBackupFinished(result, items);
            },
            Qt::QueuedConnection);
    });
}

// A backup with warnings is stored and recorded; its warnings are shown as warnings.
void AppBackupCommands::cloudBackupFinished(const BackupResult& result, qint64 items)
{
    // The run is ended, and the button and its tooltip put back, before any message about the
    // outcome is shown.
    setRunning(false);
    m_delegate->window()
        ->titleBar()
        ->button(TitleBar::Button::InventoryData)
        ->setToolTip(tr("Inventory data"));
    m_delegate->showBackupRunning(false);
    // A backup that was not stored leaves the recorded time and item count as they were.
    if (result.isStored())
        QNBackupInfoManager::shared()->update(Clock::now(), items);
    switch (result.kind) {
    case BackupResult::Kind::Done:
        break;
    case BackupResult::Kind::DoneWithWarnings:
        Dialogs::warning(m_delegate->window(), tr("Warning"), result.text);
        break;
    case BackupResult::Kind::Failed:
        Dialogs::critical(m_delegate->window(), tr("Error - Backup failed"), result.text);
        break;
    }
}

// ---- Zip backup --------------------------------------------------------------------------

void AppBackupCommands::backupClick()
{
    if (!mayStart())
        return;
    const QString path = Dialogs::saveFile(m_delegate->window(), tr("Backup all records to a file"),
                                           FileFolders::Kind::Backup, defaultBackupName());
    if (path.isEmpty())
        return;
    // An archive anywhere inside the data folder would take in itself.
    const QString documents = AppPaths::documentsFolder();
    // The second test covers a file directly in the folder: for "a.zip" placed there,
    // absolutePath() is the documents folder itself.
    if (SafePath::isInside(path, documents) ||
        QFileInfo(path).absolutePath() == QFileInfo(documents).absoluteFilePath()) {
        Dialogs::critical(m_delegate->window(), tr("Error - Invalid destination"),
                          tr("You cannot create a backup file to application's data folder!!"));
        return;
    }
    // Remembered before the backup runs, so the chosen path is kept even when the backup fails.
    UserDefaults::setValue(QLatin1String(ExportPathKey), path);
    setRunning(true);
    QNData* store = QNData::shared();
    // The log is emptied before the worker starts, so everything the worker appends belongs to
    // this run.
    store->clearBackupLog();
    store->appendBackupLog(QStringLiteral("Backup start\n\n"));
    QPointer<AppBackupCommands> self = this;
    // No exception may leave the worker's function: each is turned into text in the outcome, which
    // is handed back by value. Only a BackupException can mark the outcome as a warning; another
    // std::exception leaves the flag false and is reported as a failure.
    SaveRunner::run<BackupOutcome>(
        m_delegate->window(), tr("Saving ..."), std::function<BackupOutcome()>([path] {
            BackupOutcome outcome;
            QNData* store = QNData::shared();
            store->appendBackupLog(QStringLiteral("File: %1\n").arg(path));
            try {
                store->backupToFilePath(path, &outcome.error);
            } catch (const BackupException& exception) {
                outcome.exceptionReason = exception.reason();
                outcome.warning = exception.isWarning();
            } catch (const std::exception& exception) {
                outcome.exceptionReason = whatOf(exception);
            }
            if (!outcome.exceptionReason.isNull())
                store->appendBackupLog(
                    QStringLiteral("Exception: %1\n").arg(outcome.exceptionReason));
            return outcome;
        }),
        std::function<void(BackupOutcome)>([self](const BackupOutcome& outcome) {
            if (self)
                self->backupFinished(outcome);
        }));
}

// The order of the tests decides what the user is told. A set error comes first, whatever else the
// outcome holds. Without one, no exception means success, and an exception marked as a warning
// still counts as a written archive, so both note the backup time. Any other exception is a
// failure and leaves the last backup time alone.
void AppBackupCommands::backupFinished(const BackupOutcome& outcome)
{
    setRunning(false);
    QWidget* window = m_delegate->window();
    if (outcome.error.isSet()) {
        Dialogs::critical(window, tr("Error - Backup failed"), outcome.error.description);
    } else if (outcome.exceptionReason.isNull()) {
        noteBackupTime();
        m_data->exportImportErrorMessage(tr("Stowbook data successfully saved to a file."));
    } else if (outcome.warning) {
        noteBackupTime();
        Dialogs::warning(window, tr("Warning"), outcome.exceptionReason);
    } else {
        Dialogs::critical(window, tr("Error - Backup failed"), outcome.exceptionReason);
    }
}

// ---- Confirmations -----------------------------------------------------------------------

void AppBackupCommands::importClick()
{
    toggleConfirmation(m_importNewPopover, new AskImportNewData);
}

// The backup is chosen first, so that the question can say what its restore does: which
// inventories it replaces, and which one the window shows afterwards.
void AppBackupCommands::restoreClick()
{
    // toggleConfirmation() would close a shown popover too, but only after the file panel and the
    // preview; closing it here spares the user both. The slot is shared with delete all, so this
    // also closes that command's confirmation.
    if (m_deleteAllPopover && m_deleteAllPopover->isShown()) {
        m_deleteAllPopover->close();
        m_deleteAllPopover = nullptr;
        return;
    }
    if (!mayStart() || !mayReplaceInventory())
        return;
    const QString path =
        Dialogs::openFile(m_delegate->window(), restoreTexts().title, FileFolders::Kind::Backup);
    if (path.isEmpty())
        return;
    // The archive is examined before anything is asked. If the preview reports an error, the user
    // gets the restore's failure text, no question opens and m_restorePath keeps its value.
    const BackupPreview preview = BackupPreview::of(path, *FileModelStore::shared()->filesModel(),
                                                    AppPaths::documentsFolder());
    if (!preview.error.isNull()) {
        m_data->exportImportErrorMessage(restoreTexts().failure.arg(preview.error));
        return;
    }
    // Kept until the confirmation's OK, when qnRestoreAllData() takes it.
    m_restorePath = path;
    auto* confirmation = new AskDeleteAllData;
    confirmation->changeWarningType(true);
    confirmation->messageCtl()->setText(preview.question());
    toggleConfirmation(m_deleteAllPopover, confirmation);
}

// Only the lock is checked on this way, in toggleConfirmation(). Whether another run or a report
// stands in the way is checked after the OK, in qnDeleteAllData().
void AppBackupCommands::deleteAllDataClick()
{
    auto* confirmation = new AskDeleteAllData;
    confirmation->changeWarningType(false);
    toggleConfirmation(m_deleteAllPopover, confirmation);
}

// A new confirmation each time; the command again while it is shown only closes it.
void AppBackupCommands::toggleConfirmation(QPointer<Popover>& slot, ConfirmationVC* confirmation)
{
    // The caller hands over a confirmation that has no parent yet, so both early returns must
    // delete it. Later on, the popover takes it as its content.
    if (m_delegate->isLocked()) {
        delete confirmation;
        return;
    }
    if (slot && slot->isShown()) {
        delete confirmation;
        slot->close();
        slot = nullptr;
        return;
    }
    // A popover that was closed but not yet deleted may still be in the slot; it is let go before
    // the slot takes the new one.
    if (slot)
        slot->deleteLater();
    slot = new Popover(m_delegate->window());
    slot->setContentWidget(confirmation);
    slot->setCanBecomeKey(true);
    slot->setBehavior(Popover::Transient);
    // Chosen again from the menu, the command closes it.
    slot->setOpenedByMenuCommand(true);
    connect(slot.data(), &Popover::popoverDidClose, slot.data(), &QObject::deleteLater);
    m_data->showAtCommandAnchor(slot);
}

// ---- Restore, merge and delete all -------------------------------------------------------

void AppBackupCommands::qnRestoreAllData()
{
    // Taking the path empties the member, so one answered question gives one restore. A second OK
    // would pass an empty path, on which runRestoreOrMerge() returns without doing anything.
    runRestoreOrMerge(false, std::exchange(m_restorePath, QString()));
}

void AppBackupCommands::qnImportNewData()
{
    // Checked before the file panel opens and once more in runRestoreOrMerge(), since things may
    // change while the panel is open.
    if (!mayStart() || !mayReplaceInventory())
        return;
    const QString path =
        Dialogs::openFile(m_delegate->window(), mergeTexts().title, FileFolders::Kind::Backup);
    if (!path.isEmpty())
        runRestoreOrMerge(true, path);
}

namespace {

// Begins the job here, runs it on a worker under the window's HUD, finishes it back here. Null
// on success, else the reason; a raised failure counts as one.
template <class Job>
void runUnderHud(QWidget* window, const QString& label, std::shared_ptr<Job> job,
                 QString (QNData::*finish)(const std::shared_ptr<Job>&),
                 std::function<void(const QString&)> done)
{
    // Written by the worker and read in the finishing step, which follows it; shared ownership
    // keeps the string alive for both.
    auto raised = std::make_shared<QString>();
    SaveRunner::run(
        window, label,
        [job, raised] {
            try {
                job->run();
            } catch (const std::exception& exception) {
                *raised = whatOf(exception);
            }
        },
        [job, raised, finish, done = std::move(done)] {
            QString error;
            try {
                // Called even when run() raised, so the store gets to finish each job that was
                // begun. In that case the worker's reason is reported in place of the one returned
                // here.
                error = (QNData::shared()->*finish)(job);
            } catch (const std::exception& exception) {
                error = whatOf(exception);
            }
            done(raised->isNull() ? error : *raised);
        });
}

} // namespace

void AppBackupCommands::runRestoreOrMerge(bool merge, const QString& path)
{
    // Asked again: another backup or a report may have begun while the question was open.
    if (path.isEmpty() || !mayStart() || !mayReplaceInventory())
        return;
    const RunTexts texts = merge ? mergeTexts() : restoreTexts();
    QWidget* window = m_delegate->window();
    QPointer<AppBackupCommands> self = this;
    // The one ending for refused, failed and successful runs: it lifts the block set below and
    // shows the result. A null error means success, an empty but non-null one does not.
    const auto finished = [self, texts](const QString& error, const QString& success) {
        if (!self)
            return;
        self->setRunning(false);
        if (!error.isNull()) {
            self->m_data->exportImportErrorMessage(texts.failure.arg(error));
        } else {
            // And what the records read keep that they could not read.
            QStringList told{success};
            if (const QString note = QNData::shared()->takeReadingNote(); !note.isEmpty())
                told.append(note);
            self->m_data->exportImportErrorMessage(told.join(QLatin1Char(' ')));
        }
        // The screens reload either way: a failed restore may have left another inventory.
        QTimer::singleShot(0, self, postDataReFetched);
    };
    QString refusal;
    QNData* store = QNData::shared();
    // Set before the job begins; a refusal lifts it again through finished().
    setRunning(true);
    if (merge) {
        // The callback keeps the job, because only after the run can it say whether the backup
        // held anything new.
        if (auto job = store->beginMerge(path, &refusal))
            return runUnderHud<MergeJob>(
                window, texts.label, job, &QNData::finishMerge,
                [finished, job, texts](const QString& error) {
                    finished(error, job->choseNothing()
                                        ? tr("The backup holds no records that this inventory "
                                             "lacks; nothing was imported.")
                                        : texts.success);
                });
    } else if (auto job = store->beginRestore(path, &refusal)) {
        // The success names the backup's inventories, read whole, and the files of the archive
        // it left out.
        return runUnderHud<RestoreJob>(
            window, texts.label, job, &QNData::finishRestore,
            [finished, job, texts](const QString& error) {
                // trimmed() drops the joining space when the job has no text to add.
                finished(error, (texts.success + QLatin1Char(' ') + job->restoredText()).trimmed());
            });
    }
    // Reached only when no job was begun, since both branches above return. The refusal must then
    // be set, because finished() takes a null one for success.
    finished(refusal, {});
}

void AppBackupCommands::qnDeleteAllData()
{
    if (!mayStart() || !mayReplaceInventory())
        return;
    // Held until the save ends: no backup may pack the inventory half deleted.
    auto guard = std::make_shared<ArchiveGuard>(ArchiveGuard::tryAcquire());
    // setRunning() is not used for this command. The held guard is what makes mayStart() refuse a
    // backup, restore or merge until the save has ended.
    if (!guard->isHeld()) {
        Dialogs::warning(m_delegate->window(), ArchiveGuard::busyText());
        return;
    }
    // Nothing leaves the disk, and nothing is lost, unless the emptied inventory is saved.
    QPointer<AppBackupCommands> self = this;
    // The last two callbacks are the endings for success and failure, and both must release the
    // guard. On success it is released before the notifications go out, so that an observer does
    // not find it still held.
    SaveRunner::saveCommand(
        m_delegate->window(), [] { QNData::shared()->deleteAllRecords(); },
        [self, guard] {
            guard->release();
            NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
            NotificationCenter::defaultCenter()->post(NotificationNames::allDataDeleted);
            if (self)
                self->m_data->exportImportErrorMessage(
                    tr("All Stowbook data successfully deleted."));
        },
        [guard] { guard->release(); });
}
