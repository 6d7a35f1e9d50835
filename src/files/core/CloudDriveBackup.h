#pragma once

#include <QString>

// The automatic backup into the cloud-drive folder. Until cloud-drive backups are built there is
// no folder to back up into, and the answer says so.
class CloudDriveBackup {
public:
    // "success", or why no backup was made. Runs on a worker: it must not touch live records.
    static QString backupToICloudDriveFolder();
};
