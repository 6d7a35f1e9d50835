#pragma once

#include "platform/NotificationCenter.h"
#include "store/data/BackupResult.h"

#include <QObject>
#include <QPointer>

#include <functional>

class AppDataCommands;
class AppDelegate;
class ConfirmationVC;
class Popover;

// The data menu's commands on the open inventory as a whole: back up to the cloud drive now,
// back up to a zip file, restore from one, add the new records of one (merge), and delete all.
// Import, restore and delete all ask first in a confirmation popover whose OK posts the
// command's notification; the observer of that notification does the work. Only one backup,
// restore or merge runs at a time (ArchiveGuard): while one of these commands runs, they are
// all off, and a start while another part of the application runs one is refused. Restore,
// merge and delete all are also refused while a report is made (InventoryHold).
class AppBackupCommands : public QObject {
    Q_OBJECT

public:
    static constexpr const char* ExportPathKey = "exportPath";
    static constexpr const char* LastBackupTimeKey = "lastBackupTime";
    static constexpr const char* LastBackupTimeFormat = "MMM dd, yyyy HH:mm:ss";

    AppBackupCommands(AppDelegate* delegate, AppDataCommands* dataCommands);

    // "stowbookBackup_<day>_<month>_<year>.zip" of today, unpadded.
    static QString defaultBackupName();

    void backupToICLoudDriveClick();
    void backupClick();
    // Open the command's confirmation, or close it when it is shown. Restore asks for the
    // backup first and names in its question what the backup holds.
    void importClick();
    void restoreClick();
    void deleteAllDataClick();
    // The confirmations' OK; the merge then asks for the file to merge.
    void qnImportNewData();
    void qnRestoreAllData();
    void qnDeleteAllData();

    // None while closed.
    Popover* ImportNewPopover() const;
    Popover* DeleteAllPopover() const;
    bool isRunning() const { return m_running; }
    // What the cloud-drive backup runs on its worker: the store's backup unless a test sets
    // another.
    void setCloudBackup(std::function<BackupResult()> backup) { m_cloudBackup = std::move(backup); }

private:
    struct BackupOutcome;
    void toggleConfirmation(QPointer<Popover>& slot, ConfirmationVC* confirmation);
    static bool isOwn(const QPointer<Popover>& slot,
                      const NotificationCenter::Notification& notification);
    void observe();
    // False while locked, and, after telling the user, while a backup, restore or merge runs.
    bool mayStart() const;
    // False, after telling the user, while a report is made from the open inventory.
    bool mayReplaceInventory() const;
    void setRunning(bool running);
    void backupFinished(const BackupOutcome& outcome);
    void cloudBackupFinished(const BackupResult& result, qint64 items);
    struct RunTexts;
    static RunTexts restoreTexts();
    static RunTexts mergeTexts();
    void runRestoreOrMerge(bool merge, const QString& path);
    static void noteBackupTime();

    AppDelegate* m_delegate;
    AppDataCommands* m_data;
    QPointer<Popover> m_importNewPopover;
    QPointer<Popover> m_deleteAllPopover;
    bool m_running = false;
    // The backup the restore question asks about.
    QString m_restorePath;
    std::function<BackupResult()> m_cloudBackup;
};
