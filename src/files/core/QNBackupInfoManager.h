#pragma once

#include <QDateTime>

// The history of automatic cloud-drive backups, as the backup timer asks it. Until cloud-drive
// backups are built it keeps no history and no backup is ever due.
class QNBackupInfoManager {
public:
    static QNBackupInfoManager* shared();

    // Whether an automatic backup is due.
    bool backupTimerCheck() const;
    // Records a finished backup of that many items.
    void update(const QDateTime& date, qsizetype items);
};
