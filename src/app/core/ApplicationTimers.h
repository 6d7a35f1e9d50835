#pragma once

#include "store/data/BackupResult.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

// The two hourly timers of the running application. The event timer moves every repeating
// event on to its next date; the backup timer makes an automatic cloud-drive backup when one is
// due, and also checks ten seconds after start. Both fire on the GUI thread.
class ApplicationTimers : public QObject {
    Q_OBJECT

public:
    // What the backup timer works with. isDue and record run on the GUI thread; run on a
    // worker.
    struct Backup {
        std::function<bool()> isDue;
        std::function<BackupResult()> run;
        std::function<void(const QDateTime& date, qsizetype items)> record;
    };
    static constexpr int HourMs = 3600 * 1000;
    static constexpr int FirstBackupCheckMs = 10 * 1000;

    explicit ApplicationTimers(QObject* parent = nullptr);

    // The backup history and the cloud-drive backup by default.
    void setBackup(Backup backup);

    // (Re)starts both repeating timers and adds a backup check ten seconds from now.
    void startApplicationTimer();
    // Stops the event timer; the backup timer ends with the process.
    void stopApplicationTimer();
    const QTimer& repeatingTimer() const { return m_repeatingTimer; }
    const QTimer& backupTimer() const { return m_backupTimer; }

    // One pass of the event timer: gives every repeating event its next instance and posts
    // "EventsSave" and then "DashboardEventChange" when any next date changed. Nothing is saved:
    // next dates are not part of the data file. Both handlers wait for a save that reads the
    // records (QNData::whenRecordsFree).
    void timerHandler();
    // Starts an automatic backup when one is due and none runs.
    void backupTimerHandler();
    bool automatedBackupInProgress() const { return *m_backupInProgress; }

signals:
    // The inventory data button shows a running backup while it is on.
    void automatedBackupRunning(bool running);
    // An automatic backup that left files out or failed, once it is over; one that was stored
    // is recorded in the history first.
    void automatedBackupTroubled(const BackupResult& result);

private:
    void moveRepeatingEvents();
    void startDueBackup();
    // items: what the backup stored, over all its inventories.
    void backupReturned(const BackupResult& result, qint64 items);

    QTimer m_repeatingTimer;
    QTimer m_backupTimer;
    Backup m_backup;
    // Cleared by the worker as soon as the backup returns, read on the GUI thread; shared with
    // the worker, which may outlive the timers.
    std::shared_ptr<std::atomic<bool>> m_backupInProgress = std::make_shared<std::atomic<bool>>();
};
