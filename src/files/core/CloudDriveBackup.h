#pragma once

#include <QDateTime>
#include <QString>

// Where the cloud-drive backups lie: one archive per calendar day in the Backups folder of the
// drive's container. The store's backup, the restore and the backup history find the same files
// by these names.
//
// A synced folder may be shared by several machines, so a day's name may already hold another
// machine's archive: this installation's archive of that day then takes the name with the
// machine's name in it, before ".zip", where the day's name is still read from the part before
// the first dot.
class CloudDriveBackup {
public:
    // "<container>/Documents/Backups"; empty without a container.
    static QString backupsFolder(const QString& container);
    // Makes the Backups folder, and the folders on its way, unless something is there. Null on
    // success, else the system's reason.
    static QString makeBackupsFolder(const QString& container);
    // "stowbookBackup_<day>_<month>_<year>.zip" of the local date, without leading zeros. The
    // alternatives 1, 2, ... put ".<machine>", ".<machine>.2", ... before ".zip" (or ".2", ...
    // when the machine has no name).
    static QString archiveName(const QDateTime& date, int alternative = 0);
    // The archive of that name in the Backups folder; only the name's last path component
    // counts. Empty without a container.
    static QString archivePath(const QString& container, const QString& name);

    // Where a backup made at the date goes: the archive of that day this installation wrote,
    // which it replaces (*replacesOwn), else the first name of the day that nothing holds.
    // Empty without a container or when every name is taken.
    static QString targetFor(const QString& container, const QDateTime& date, bool* replacesOwn);
    // The archive a history record of the date stands for: the one this installation wrote that
    // day, else the day's name.
    static QString archiveOf(const QString& container, const QDateTime& date);

    // The machine's name as it goes into a file name: letters, digits and hyphens.
    static QString machineName();
};
