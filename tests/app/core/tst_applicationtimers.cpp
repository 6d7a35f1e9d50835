/*
 * Checks the hourly event and backup timers by calling their handlers directly instead of waiting
 * an hour. The event tests put records into a temporary inventory under a clock fixed at kNow, run
 * a pass, then look at the records and the posts. Most backup tests replace the work with lambdas
 * given to setBackup, in the order due check, backup, record. They follow a run by its
 * automatedBackupRunning signals, true as it starts and false once it is over, which lets a test
 * wait for work done on another thread.
 */
#include "support/ConversionSeam.h"
#include "support/FakeClock.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "app/core/ApplicationTimers.h"
#include "files/core/ArchiveGuard.h"
#include "files/core/QNBackupInfoManager.h"
#include "platform/CloudDrive.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Model.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFuture>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>

namespace {

// The time the fake clock is set to; the history entry and the date in the backup's file name are
// expected to match it.
const QDateTime kNow(QDate(2024, 3, 15), QTime(10, 30));

// The event notifications in the order they were posted.
class EventPosts : public QObject {
public:
    // Observing starts here, so where a test makes this object decides which posts count: whatever
    // was posted earlier is not in names.
    EventPosts()
    {
        for (const QString name :
             {NotificationNames::EventsSave, NotificationNames::DashboardEventChange})
            NotificationCenter::defaultCenter()->observe(
                name, this,
                [this](const NotificationCenter::Notification& n) { names.append(n.name); });
    }
    QStringList names;
};

// Compared as a whole list, so the order counts and a second pair of posts would fail the test.
const QStringList kBothPosts = {QStringLiteral("EventsSave"),
                                QStringLiteral("DashboardEventChange")};

// The period is monthly even for an event that does not repeat, so the repeats flag alone tells
// the two apart. The next date is not set here; a test that needs one sets it afterwards.
std::shared_ptr<QNP_Event> addEvent(StoreFixture& fixture, const QString& id, bool repeats,
                                    std::optional<QDateTime> date)
{
    auto record = fixture.add(&QNP_Model::events, id, id);
    record->repeats = repeats;
    record->repeatPeriod = QNP_Event::Monthly;
    record->date = date;
    return record;
}

} // namespace

class TestApplicationTimers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startingRunsBothHourlyTimersAndStoppingOnlyTheEventTimer()
    {
        ApplicationTimers timers;
        QVERIFY(!timers.repeatingTimer().isActive());
        timers.startApplicationTimer();
        QVERIFY(timers.repeatingTimer().isActive());
        QVERIFY(timers.backupTimer().isActive());
        QCOMPARE(timers.repeatingTimer().interval(), 3600 * 1000);
        QCOMPARE(timers.backupTimer().interval(), 3600 * 1000);
        QVERIFY(!timers.repeatingTimer().isSingleShot());

        timers.stopApplicationTimer();
        QVERIFY(!timers.repeatingTimer().isActive());
        // Stopping is one-sided: the backup timer goes on after the event timer has ended.
        QVERIFY(timers.backupTimer().isActive());
    }

    void eventPassGivesRepeatingEventsTheirNextDate()
    {
        // Declared first, so it is destroyed last, after the timers and the fixture.
        TempInventory home;
        FakeClock clock(kNow);
        StoreFixture fixture;
        const QDateTime past(QDate(2023, 11, 20), QTime(18, 0));
        auto monthly = addEvent(fixture, QStringLiteral("MONTHLY"), true, past);
        auto undated = addEvent(fixture, QStringLiteral("UNDATED"), true, std::nullopt);
        auto once = addEvent(fixture, QStringLiteral("ONCE"), false, past);
        EventPosts posts;

        ApplicationTimers timers;
        timers.timerHandler();

        // The expected date comes from the event's own calculation, so this checks that the pass
        // stores that result, not that the calendar arithmetic is right.
        QCOMPARE(monthly->nextDate, QNP_Event::GetNextEventInstanceFromDate(past, 0, true));
        // Rules out that the comparison above held only because both sides were empty.
        QVERIFY(monthly->nextDate.has_value());
        // The pass writes the next date only; the event's own date stays in the past.
        QCOMPARE(monthly->date, std::optional<QDateTime>(past));
        // A repeating event without a date still gets a next one.
        QVERIFY(undated->nextDate.has_value());
        QVERIFY(!once->nextDate.has_value());
        QCOMPARE(once->date, std::optional<QDateTime>(past));
        // Two events changed, yet one pair of posts is expected: they are sent per pass, not per
        // event.
        QCOMPARE(posts.names, kBothPosts);
    }

    void passWithoutChangePostsNothing()
    {
        TempInventory home;
        FakeClock clock(kNow);
        StoreFixture fixture;
        addEvent(fixture, QStringLiteral("MONTHLY"), true, kNow.addDays(-40));
        addEvent(fixture, QStringLiteral("ONCE"), false, kNow.addDays(-3));
        ApplicationTimers timers;
        // This first pass fills in the missing next date, so that the second one finds nothing
        // left to change.
        timers.timerHandler();

        // Made after the first pass, whose posts must not be counted.
        EventPosts posts;
        timers.timerHandler();
        QVERIFY(posts.names.isEmpty());
    }

    void aStaleNextDateIsReplaced()
    {
        TempInventory home;
        FakeClock clock(kNow);
        StoreFixture fixture;
        auto monthly = addEvent(fixture, QStringLiteral("MONTHLY"), true, kNow.addDays(-40));
        // Two years before the clock's time, so a next date that is present but long over has to
        // be replaced, not just a missing one.
        monthly->nextDate = kNow.addYears(-2);
        EventPosts posts;

        ApplicationTimers timers;
        timers.timerHandler();
        // Checks only that the old value is gone, not which date took its place.
        QVERIFY(monthly->nextDate != std::optional<QDateTime>(kNow.addYears(-2)));
        QCOMPARE(posts.names, kBothPosts);
    }

    // A save in the background reads the records on its worker: the event pass, which changes
    // events, and the backup check wait until it has them.
    void bothTimersWaitForASaveThatReadsTheRecords()
    {
        TempInventory home;
        FakeClock clock(kNow);
        StoreFixture fixture;
        auto monthly = addEvent(fixture, QStringLiteral("MONTHLY"), true, kNow.addDays(-40));
        EventPosts posts;
        ApplicationTimers timers;
        int checks = 0;
        // The due check counts its calls and answers false, since a count from 1 up is never below
        // 0; no backup starts and checks shows just whether the check was made.
        timers.setBackup({[&] { return ++checks < 0; }, [] { return BackupResult::done(); }, {}});
        QFuture<QString> saved;
        {
            ConversionSeam converting;
            saved = QNData::shared()->saveDataInBackground(false);
            // The handlers must be called while the save is held at its conversion; called earlier
            // or later they would not show the waiting.
            QVERIFY(converting.waitUntilHeld());
            timers.timerHandler();
            timers.backupTimerHandler();
            // Runs the event loop for a moment, so that a pass put off too briefly would show up
            // in the checks below.
            QTest::qWait(50);
            QVERIFY(!monthly->nextDate);
            QVERIFY(posts.names.isEmpty());
            QCOMPARE(checks, 0);
        }
        // The seam went with the block above, which lets the save go on. The handlers are not
        // called again: the passes asked for during the save must now run by themselves.
        QTRY_COMPARE(posts.names, kBothPosts);
        QVERIFY(monthly->nextDate);
        QCOMPARE(checks, 1);
        QTRY_VERIFY(saved.isFinished());
        QVERIFY(saved.result().isNull());
    }

    void noBackupWhenNoneIsDue()
    {
        ApplicationTimers timers;
        int runs = 0;
        timers.setBackup({[] { return false; },
                          [&] {
                              ++runs;
                              return BackupResult::done();
                          },
                          {}});
        QSignalSpy running(&timers, &ApplicationTimers::automatedBackupRunning);
        timers.backupTimerHandler();
        // Lets anything started on the global pool finish first, so a backup begun there by
        // mistake would be counted.
        QThreadPool::globalInstance()->waitForDone();
        QCOMPARE(runs, 0);
        QVERIFY(running.isEmpty());
        QVERIFY(!timers.automatedBackupInProgress());
    }

    void dueBackupRunsOffTheGuiThreadAndIsRecorded()
    {
        TempInventory home;
        FakeClock clock(kNow);
        StoreFixture fixture;
        fixture.item(QStringLiteral("A"));
        fixture.item(QStringLiteral("B"));
        fixture.item(QStringLiteral("C"));

        ApplicationTimers timers;
        QThread* worker = nullptr;
        QList<QPair<QDateTime, qsizetype>> recorded;
        timers.setBackup({[] { return true; },
                          [&] {
                              worker = QThread::currentThread();
                              return BackupResult::done();
                          },
                          [&](const QDateTime& date, qsizetype items) {
                              // A failed comparison leaves only this lambda, before the append, so
                              // the list checked at the end would stay empty as well.
                              QCOMPARE(QThread::currentThread(),
                                       QCoreApplication::instance()->thread());
                              recorded.append({date, items});
                          }});
        QSignalSpy running(&timers, &ApplicationTimers::automatedBackupRunning);
        timers.backupTimerHandler();
        // Checked before the event loop runs again: the flag and the first signal must be there as
        // soon as the handler returns.
        QVERIFY(timers.automatedBackupInProgress());
        QCOMPARE(running.count(), 1);
        QCOMPARE(running.at(0).at(0).toBool(), true);

        // The start was signalled inside the handler, so this waits for the second signal, the end
        // of the run.
        QVERIFY(running.wait());
        QCOMPARE(running.at(1).at(0).toBool(), false);
        // The first half catches a backup that never ran, which would leave the pointer null.
        QVERIFY(worker && worker != QCoreApplication::instance()->thread());
        QVERIFY(!timers.automatedBackupInProgress());
        // The count is the backup's own, not the open inventory's: this one stored nothing.
        QCOMPARE(recorded, (QList<QPair<QDateTime, qsizetype>>{{kNow, 0}}));
    }

    // A backup that left files out is stored: it goes into the history; one that failed does
    // not. Either is logged and told once it is over.
    void troubledBackupsAreLoggedAndTold_data()
    {
        QTest::addColumn<int>("outcome"); // a BackupResult::Kind
        QTest::addColumn<bool>("recorded");
        QTest::newRow("with warnings") << int(BackupResult::Kind::DoneWithWarnings) << true;
        QTest::newRow("failed") << int(BackupResult::Kind::Failed) << false;
    }
    void troubledBackupsAreLoggedAndTold()
    {
        QFETCH(int, outcome);
        QFETCH(bool, recorded);
        ApplicationTimers timers;
        int records = 0;
        // The same message serves both rows, so the outcome kind alone decides whether the backup
        // is recorded.
        const BackupResult result{BackupResult::Kind(outcome), QStringLiteral("one file left out")};
        timers.setBackup({[] { return true; }, [result] { return result; },
                          [&](const QDateTime&, qsizetype) { ++records; }});
        QList<BackupResult> told;
        connect(&timers, &ApplicationTimers::automatedBackupTroubled, this,
                [&](const BackupResult& troubled) { told.append(troubled); });
        QSignalSpy running(&timers, &ApplicationTimers::automatedBackupRunning);
        // Has to stand before the run; Qt Test also fails the test when the announced warning does
        // not come, which makes this the check for the log.
        QTest::ignoreMessage(QtWarningMsg, "Automatic backup: one file left out");
        timers.backupTimerHandler();
        QVERIFY(running.wait());
        QCOMPARE(running.last().at(0).toBool(), false);
        QCOMPARE(records, recorded ? 1 : 0);
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first() == result);
    }

    void checkIsSkippedWhileABackupRuns()
    {
        ApplicationTimers timers;
        QSemaphore gate;
        // Atomic because the worker raises it while the test's thread reads it.
        std::atomic<int> runs = 0;
        timers.setBackup({[] { return true; },
                          [&] {
                              ++runs;
                              // Keeps the first backup running until the test gives a permit, so
                              // the next two checks are sure to meet it.
                              gate.acquire();
                              return BackupResult::done();
                          },
                          {}});
        QSignalSpy running(&timers, &ApplicationTimers::automatedBackupRunning);
        timers.backupTimerHandler();
        timers.backupTimerHandler();
        timers.backupTimerHandler();
        gate.release();
        QVERIFY(running.wait());
        QCOMPARE(runs.load(), 1);
        // One start and one end; a skipped check sends no signal of its own.
        QCOMPARE(running.count(), 2);

        // Once it has returned, the next check may start another.
        gate.release();
        timers.backupTimerHandler();
        QVERIFY(running.wait());
        QCOMPARE(runs.load(), 2);
    }

    void dueAutomaticBackupGoesIntoTheDriveAndTheHistory()
    {
        TempInventory home;
        FakeClock clock(kNow);
        QTemporaryDir drive;
        CloudDrive::setFolder(drive.path());
        UserDefaults::setValue(QLatin1String(QNBackupInfoManager::EnabledKey), true);
        // Emptied so that the single entry expected below can only be this run's.
        QNBackupInfoManager::shared()->setBackupHistory({});
        StoreFixture fixture;
        fixture.item(QStringLiteral("A"));
        fixture.item(QStringLiteral("B"));
        // Saved first because the backup counts what is stored, not what is open; without this the
        // entry would not show 2 items.
        QVERIFY(QNData::shared()->saveData(false).isNull());

        ApplicationTimers timers;
        QSignalSpy running(&timers, &ApplicationTimers::automatedBackupRunning);
        // No setBackup here, so the timers' own check, backup and recording are what runs.
        timers.backupTimerHandler();
        QVERIFY(running.wait());
        QCOMPARE(running.last().at(0).toBool(), false);
        // Day and month are written without leading zeros: 15 March 2024 gives 15_3_2024.
        QVERIFY(
            QFileInfo::exists(drive.filePath("Documents/Backups/stowbookBackup_15_3_2024.zip")));
        const QList<QNBackupInfo> history = QNBackupInfoManager::shared()->backupHistory();
        QCOMPARE(history.size(), 1);
        QCOMPARE(history.first().ts, kNow);
        QCOMPARE(history.first().items, 2);
        // The clock still stands at the time just recorded, so no further backup is due.
        QVERIFY(!QNBackupInfoManager::shared()->backupTimerCheck());
    }

    // A restore or another backup holds the archives: the automatic backup waits for the next
    // check instead of being refused.
    void checkIsSkippedWhileARestoreRuns()
    {
        ApplicationTimers timers;
        std::atomic<int> runs = 0;
        timers.setBackup({[] { return true; },
                          [&] {
                              ++runs;
                              return BackupResult::done();
                          },
                          {}});
        QSignalSpy running(&timers, &ApplicationTimers::automatedBackupRunning);
        // Holding the guard stands in for a restore; no archive is touched.
        ArchiveGuard restore = ArchiveGuard::tryAcquire();
        timers.backupTimerHandler();
        QThreadPool::globalInstance()->waitForDone();
        QCOMPARE(runs.load(), 0);
        QVERIFY(running.isEmpty());

        restore.release();
        // The skipped check left nothing queued; it takes this new one, with the guard free, to
        // start the backup.
        timers.backupTimerHandler();
        QVERIFY(running.wait());
        QCOMPARE(runs.load(), 1);
    }
};

// Runs on a QCoreApplication without a GUI, so the thread the tests compare with is simply the
// main one.
QTEST_GUILESS_MAIN(TestApplicationTimers)
#include "tst_applicationtimers.moc"
