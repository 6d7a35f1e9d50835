#include "QNBackupInfoManager.h"

QNBackupInfoManager* QNBackupInfoManager::shared()
{
    static QNBackupInfoManager manager;
    return &manager;
}

bool QNBackupInfoManager::backupTimerCheck() const
{
    return false;
}

void QNBackupInfoManager::update(const QDateTime&, qsizetype) {}
