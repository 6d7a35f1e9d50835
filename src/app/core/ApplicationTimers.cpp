/*
 * Runs two hourly jobs, each handed to QNData::whenRecordsFree before it touches the records. The
 * event pass holds the events lock and posts notifications only if a date moved. A backup crosses
 * threads: startDueBackup raises the shared flag and starts the run on the thread pool, the worker
 * clears the flag and queues backupReturned, which records the result and emits the closing
 * signals on the GUI thread.
 */
#include "ApplicationTimers.h"

#include "files/core/ArchiveGuard.h"
#include "files/core/QNBackupInfoManager.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/TraceLog.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThreadPool>

namespace {

ApplicationTimers::Backup defaultBackup()
{
    return {[] { return QNBackupInfoManager::shared()->backupTimerCheck(); },
            [] { return QNData::shared()->backupToICloudDriveFolder(); },
            [](const QDateTime& date, qsizetype items) {
                QNBackupInfoManager::shared()->update(date, items);
            }};
}

} // namespace

ApplicationTimers::ApplicationTimers(QObject* parent) : QObject(parent), m_backup(defaultBackup())
{
    m_repeatingTimer.setInterval(HourMs);
    m_backupTimer.setInterval(HourMs);
    connect(&m_repeatingTimer, &QTimer::timeout, this, &ApplicationTimers::timerHandler);
    connect(&m_backupTimer, &QTimer::timeout, this, &ApplicationTimers::backupTimerHandler);
}

// An empty isDue or run turns automatic backups off; an empty record only skips the history.
void ApplicationTimers::setBackup(Backup backup)
{
    m_backup = std::move(backup);
}

void ApplicationTimers::startApplicationTimer()
{
    qCDebug(traceLog, ">>> startApplicationTimer");
    m_repeatingTimer.start();
    m_backupTimer.start();
    // The repeating timers first fire after a full hour, so this single shot covers the time just
    // after the start.
    QTimer::singleShot(FirstBackupCheckMs, this, &ApplicationTimers::backupTimerHandler);
}

void ApplicationTimers::stopApplicationTimer()
{
    m_repeatingTimer.stop();
}

void ApplicationTimers::timerHandler()
{
    // The pass changes events, which a save in flight may be reading.
    QNData::shared()->whenRecordsFree(this, [this] { moveRepeatingEvents(); });
}

void ApplicationTimers::moveRepeatingEvents()
{
    const auto model = QNData::shared()->appData();
    if (!model || !model->events)
        return;
    QMutexLocker lock(&QNData::shared()->eventsLock());
    bool changed = false;
    for (const auto& event : std::as_const(*model->events)) {
        if (!event->repeats)
            continue;
        const std::optional<QDateTime> before = event->nextDate;
        event->nextDate = event->GetNextEventInstance();
        changed = changed || before != event->nextDate;
    }
    // Released here so that the lock is not held while the notifications are posted.
    lock.unlock();
    if (!changed)
        return;
    NotificationCenter::defaultCenter()->post(NotificationNames::EventsSave);
    NotificationCenter::defaultCenter()->post(NotificationNames::DashboardEventChange);
}

void ApplicationTimers::backupTimerHandler()
{
    // The backup that a save in flight would race with waits, so that it holds that save.
    QNData::shared()->whenRecordsFree(this, [this] { startDueBackup(); });
}

void ApplicationTimers::startDueBackup()
{
    // A backup, restore or merge that runs now would refuse it; the next check tries again.
    if (*m_backupInProgress || ArchiveGuard::isRunning() || !m_backup.run || !m_backup.isDue ||
        !m_backup.isDue())
        return;
    *m_backupInProgress = true;
    emit automatedBackupRunning(true);
    QPointer<ApplicationTimers> self = this;
    // The worker holds its own copies of the flag and of run, so neither the end of this object
    // nor a later setBackup disturbs a backup under way.
    QThreadPool::globalInstance()->start(
        [self, inProgress = m_backupInProgress, run = m_backup.run] {
            const BackupResult result = run();
            // Taken before the flag is cleared, so that no further automatic backup can start
            // between the run and the reading of its count.
            const qint64 items = QNData::shared()->takeCloudBackupItemCount();
            *inProgress = false;
            // The application object is the context because the timers may be gone by then; self
            // is tested only inside the queued call.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, result, items] {
                    if (self)
                        self->backupReturned(result, items);
                },
                Qt::QueuedConnection);
        });
}

void ApplicationTimers::backupReturned(const BackupResult& result, qint64 items)
{
    // A result can be stored without being Done; it is then both recorded and reported as
    // troubled.
    if (result.isStored() && m_backup.record)
        m_backup.record(Clock::now(), items);
    if (result.kind != BackupResult::Kind::Done)
        qWarning("Automatic backup: %s", qPrintable(result.text));
    emit automatedBackupRunning(false);
    if (result.kind != BackupResult::Kind::Done)
        emit automatedBackupTroubled(result);
}
