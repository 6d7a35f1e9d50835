#include "CloudDriveBackup.h"

#include <QCoreApplication>

QString CloudDriveBackup::backupToICloudDriveFolder()
{
    return QCoreApplication::translate("CloudDriveBackup",
                                       "No cloud-drive folder is set up for backups.");
}
