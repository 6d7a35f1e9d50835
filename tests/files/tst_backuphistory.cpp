/*
 * Runs the process-wide backup history through recording, saving, reloading, pruning and the due
 * check, and compares what it then holds. update() takes in a finished backup: it keeps one record
 * a day, newest first and 30 at most, and stores the list itself, while setBackupHistory() changes
 * memory alone. Cases therefore empty memory and call loadAll() to see what was stored. A
 * TempInventory comes first in each case, before settings are written or the drive folder is
 * chosen; init() clears the history because it outlives the case.
 */
#include "support/FakeClock.h"
#include "support/TempInventory.h"

#include "files/core/QNBackupInfoManager.h"
#include "files/core/WrittenBackups.h"
#include "platform/CloudDrive.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Records = QList<QPair<QDateTime, qint64>>;

QNBackupInfoManager* history()
{
    return QNBackupInfoManager::shared();
}

// Reduces the history to pairs that QCOMPARE can compare as a list, so a wrong order fails as well
// as a wrong value.
Records records()
{
    Records list;
    for (const QNBackupInfo& record : history()->backupHistory())
        list.append({record.ts, record.items});
    return list;
}

// The 250 milliseconds matter: a stored form cut to whole seconds would not read back equal.
const QDateTime kStart(QDate(2024, 1, 10), QTime(8, 0, 0, 250));

// Makes the folders and a seven-byte file. On failure it ends the run with qFatal(), since a
// QVERIFY here would only leave the helper and let the case go on.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("archive") != 7)
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

class TestBackupHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { history()->setBackupHistory({}); }

    // 08:00 and 17:00 of the tenth become one record with the later time and its count, 5; the
    // ninth, recorded last, still sorts below.
    void oneRecordPerDayWithTheLaterBackup()
    {
        TempInventory home;
        history()->update(kStart, 3);
        history()->update(kStart.addSecs(9 * 3600), 5);
        history()->update(kStart.addDays(-1), 2);
        QCOMPARE(records(), (Records{{kStart.addSecs(9 * 3600), 5}, {kStart.addDays(-1), 2}}));
    }

    void storedHistoryReadsBackWithOrderTimesAndCounts()
    {
        TempInventory home;
        history()->update(kStart.addDays(-3), 7);
        history()->update(kStart, 12);
        history()->update(kStart.addDays(-1).addMSecs(17), 9);
        const Records written = records();
        QCOMPARE(written.first(), (QPair<QDateTime, qint64>(kStart, 12)));

        // update() has stored the records already, so emptying memory makes loadAll() bring them
        // from the settings.
        history()->setBackupHistory({});
        history()->loadAll();
        QCOMPARE(records(), written);
    }

    void theThirtyFirstDayLetsTheOldestGo()
    {
        TempInventory home;
        QTemporaryDir drive;
        CloudDrive::setFolder(drive.path());
        const auto archive = [&drive](const QDateTime& day) {
            return drive.filePath(QStringLiteral("Documents/Backups/stowbookBackup_%1_%2_%3.zip")
                                      .arg(day.date().day())
                                      .arg(day.date().month())
                                      .arg(day.date().year()));
        };
        // One file for each day from the 10th of January to the 9th of February.
        for (int day = 0; day < 31; ++day)
            touch(archive(kStart.addDays(day)));
        // Something else of the oldest day's name is never removed.
        QVERIFY(QFile::link(archive(kStart.addDays(1)), archive(kStart.addDays(-1))));
        // With the 9th recorded first, the loop reaches 31 records at day 29 and drops the 9th;
        // the link under its name has to survive.
        history()->update(kStart.addDays(-1), 1);

        for (int day = 0; day < 30; ++day)
            history()->update(kStart.addDays(day), day);
        QCOMPARE(history()->backupHistory().size(), 30);
        QCOMPARE(history()->backupHistory().first().ts, kStart.addDays(29));
        QCOMPARE(history()->backupHistory().last().ts, kStart);
        // isSymLink() looks at the link itself, where exists() would follow it to the archive of
        // the 11th.
        QVERIFY(QFileInfo(archive(kStart.addDays(-1))).isSymLink());
        QVERIFY(QFileInfo::exists(archive(kStart)));

        // Now the 10th is the oldest of 31. Its archive is a plain file, so record and file both
        // go, and the 11th becomes the last record.
        history()->update(kStart.addDays(30), 30);
        QCOMPARE(history()->backupHistory().size(), 30);
        QCOMPARE(history()->backupHistory().last().ts, kStart.addDays(1));
        QVERIFY(!QFileInfo::exists(archive(kStart)));
        QVERIFY(QFileInfo::exists(archive(kStart.addDays(1))));
        QVERIFY(QFileInfo::exists(archive(kStart.addDays(30))));

        history()->setBackupHistory({});
        history()->loadAll();
        QCOMPARE(history()->backupHistory().size(), 30);
    }

    // The oldest day's archive that this installation wrote goes, under whatever name; another
    // machine's archive of that day stays, and so does one of ours that has changed since.
    void pruningDeletesOnlyThisInstallationsArchives_data()
    {
        QTest::addColumn<bool>("changedSince");
        QTest::newRow("as written") << false;
        QTest::newRow("changed since") << true;
    }

    // The note ties our file to the tenth, so pruning that day looks at it and leaves the
    // plain-named one, which without a note would go as in theThirtyFirstDayLetsTheOldestGo().
    // Four appended bytes make it differ from what was noted, and then it stays; the note is
    // dropped in both rows.
    void pruningDeletesOnlyThisInstallationsArchives()
    {
        QFETCH(bool, changedSince);
        TempInventory home;
        QTemporaryDir drive;
        CloudDrive::setFolder(drive.path());
        const QString backups = drive.filePath(QStringLiteral("Documents/Backups/"));
        const QString theirs = backups + QStringLiteral("stowbookBackup_10_1_2024.zip");
        const QString ours = backups + QStringLiteral("stowbookBackup_10_1_2024.laptop.zip");
        touch(theirs);
        touch(ours);
        WrittenBackups::note(ours, kStart.date());
        if (changedSince) {
            QFile file(ours);
            QVERIFY(file.open(QIODevice::Append) && file.write("more") == 4);
        }

        for (int day = 0; day < 31; ++day)
            history()->update(kStart.addDays(day), day);
        QCOMPARE(history()->backupHistory().last().ts, kStart.addDays(1));
        QCOMPARE(QFileInfo::exists(ours), changedSince);
        QVERIFY(QFileInfo::exists(theirs));
        QCOMPARE(WrittenBackups::ofDay(kStart.date()), QStringList());
    }

    void withoutADrivePruningKeepsTheFiles()
    {
        TempInventory home;
        for (int day = 0; day < 31; ++day)
            history()->update(kStart.addDays(day), day);
        QCOMPARE(history()->backupHistory().size(), 30);
    }

    void garbledHistoryReadsAsEmpty_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not JSON") << "{[";
        QTest::newRow("not a list") << R"({"ts":"2024-01-10T08:00:00.000Z","items":1})";
        QTest::newRow("a record without its date") << R"([{"items":4}])";
        QTest::newRow("a date in another form") << R"([{"ts":"10.01.2024","items":4}])";
        QTest::newRow("a count that is text")
            << R"([{"ts":"2024-01-10T08:00:00.000Z","items":"4"}])";
        // One bad record discards the whole list, the good one included.
        QTest::newRow("one good, one bad")
            << R"([{"ts":"2024-01-10T08:00:00.000Z","items":4},{"ts":null,"items":1}])";
        QTest::newRow("a number") << "[7]";
    }

    void garbledHistoryReadsAsEmpty()
    {
        QFETCH(QString, stored);
        TempInventory home;
        // Puts a record in memory, so the empty result shows that loadAll() cleared it rather than
        // left it.
        history()->update(kStart, 3);
        UserDefaults::setValue(QLatin1String(QNBackupInfoManager::HistoryKey), stored);
        history()->loadAll();
        QCOMPARE(records(), Records());
    }

    // An absent key differs from a garbled one: loadAll() then keeps what memory holds.
    void noStoredHistoryLeavesTheOneInMemory()
    {
        TempInventory home;
        history()->setBackupHistory({QNBackupInfo(kStart, 4)});
        history()->loadAll();
        QCOMPARE(records(), (Records{{kStart, 4}}));
    }

    void dueTest_data()
    {
        QTest::addColumn<QVariant>("enabled");
        QTest::addColumn<QVariant>("frequency");
        QTest::addColumn<int>("ageHours"); // of the newest record; -1: an empty history
        QTest::addColumn<bool>("due");
        // An invalid QVariant means dueTest() leaves that key unwritten.
        const QVariant absent;
        QTest::newRow("never switched on") << absent << absent << -1 << false;
        QTest::newRow("switched off") << QVariant(false) << QVariant(1) << 1000 << false;
        QTest::newRow("on, no history yet") << QVariant(true) << absent << -1 << true;
        QTest::newRow("30 days by default, 29 old") << QVariant(true) << absent << 29 * 24 << false;
        // The limit itself is not yet due: 30 * 24 = 720 hours gives false, 744 gives true.
        QTest::newRow("30 days by default, exactly 30")
            << QVariant(true) << absent << 30 * 24 << false;
        QTest::newRow("30 days by default, 31 old") << QVariant(true) << absent << 31 * 24 << true;
        QTest::newRow("daily, 23 hours") << QVariant(true) << QVariant(1) << 23 << false;
        QTest::newRow("daily, 24 hours") << QVariant(true) << QVariant(1) << 24 << false;
        QTest::newRow("daily, 25 hours") << QVariant(true) << QVariant(1) << 25 << true;
        QTest::newRow("weekly, 8 days") << QVariant(true) << QVariant(7) << 8 * 24 << true;
    }

    void dueTest()
    {
        QFETCH(QVariant, enabled);
        QFETCH(QVariant, frequency);
        QFETCH(int, ageHours);
        QFETCH(bool, due);
        TempInventory home;
        // The clock stands at kStart and the record lies ageHours before it, so the age is exact
        // at the limit.
        FakeClock clock(kStart);
        if (enabled.isValid())
            UserDefaults::setValue(QLatin1String(QNBackupInfoManager::EnabledKey), enabled);
        if (frequency.isValid())
            UserDefaults::setValue(QLatin1String(QNBackupInfoManager::FrequencyKey), frequency);
        if (ageHours >= 0)
            history()->setBackupHistory({QNBackupInfo(kStart.addSecs(-3600 * ageHours), 1)});
        QCOMPARE(history()->backupTimerCheck(), due);
    }
};

QTEST_GUILESS_MAIN(TestBackupHistory)
#include "tst_backuphistory.moc"
