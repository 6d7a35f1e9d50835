#pragma once

#include <QDateTime>
#include <QString>

// Where the cloud-drive backups lie: one archive per calendar day in the Backups folder of the
// drive's container. The store's backup, the restore and the backup history find the same files
// by these names.
class CloudDriveBackup {
public:
    // "<container>/Documents/Backups"; empty without a container.
    static QString backupsFolder(const QString& container);
    // Makes the Backups folder, and the folders on its way, unless something is there. Null on
    // success, else the system's reason.
    static QString makeBackupsFolder(const QString& container);
    // "stowbookBackup_<day>_<month>_<year>.zip" of the local date, without leading zeros.
    static QString archiveName(const QDateTime& date);
    // The archive of that name in the Backups folder; only the name's last path component
    // counts. Empty without a container.
    static QString archivePath(const QString& container, const QString& name);
};
