#pragma once

#include "QNBackupInfo.h"

#include <QDateTime>
#include <QList>

// The history of the cloud-drive backups: one record per calendar day, newest first, at most
// MAX_BACKUPS, kept in the setting "backupHistory". It decides whether an automatic backup is
// due and deletes the archives of the days it lets go. Called on the GUI thread.
class QNBackupInfoManager {
public:
    static constexpr const char* HistoryKey = "backupHistory";
    static constexpr const char* EnabledKey = "enableAutomatedBackups";
    static constexpr const char* FrequencyKey = "autoBackupFrequency";
    static constexpr qint64 DefaultFrequencyDays = 30;

    // Made once, safely from any thread, with the stored history loaded.
    static QNBackupInfoManager* shared();

    const qint64 MAX_BACKUPS = 30;

    const QList<QNBackupInfo>& backupHistory() const { return m_backupHistory; }
    void setBackupHistory(QList<QNBackupInfo> history) { m_backupHistory = std::move(history); }

    // Replaces the history with the stored one, newest first. Without a stored history it stays
    // as it is; a stored value that does not read leaves it empty.
    void loadAll();
    // Newest first; records of one moment keep their order.
    void sortHistory();
    // Records a finished backup: the record of the same calendar day takes its time and count,
    // else a new one is added; then sorts, purges and stores.
    void update(const QDateTime& date, qint64 items);
    void store() const;
    // Whether an automatic backup is due: never while they are off; at once without a history;
    // else once the newest backup is more than the frequency's days old.
    bool backupTimerCheck() const;
    // Drops the records beyond MAX_BACKUPS, the oldest, with their archives.
    void purgeOldBackups();
    // Removes the archives this installation wrote on the record's day, unchanged since, when
    // they are regular files in the Backups folder; for a day before it recorded what it
    // wrote, the archive of the day's name.
    void deleteBackupFile(const QNBackupInfo& record) const;

private:
    QNBackupInfoManager();

    QList<QNBackupInfo> m_backupHistory;
};
