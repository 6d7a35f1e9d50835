/*
 * Checks the delay that follows wrong passwords, with a clock that the tests move by hand. The
 * schedule is tested on its own through the static waitAfter(); the other tests record failures,
 * move the clock and read secondsToWait(). The count and the time of the last failure lie in
 * UserDefaults, so two UnlockThrottle objects in one test share them. That is why a test can plant
 * odd values before it makes a throttle, and why the expected numbers count on settings that start
 * empty.
 */
#include "support/FakeClock.h"
#include "support/TempInventory.h"

#include "app/core/UnlockThrottle.h"
#include "platform/UserDefaults.h"

#include <QTest>

class TestUnlockThrottle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void waitDoublesFromTheThirdWrongPassword_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("seconds");
        // Two mistakes are free; from the third on the wait is 2^(n-3) seconds, so 3 gives 1 and 7
        // gives 16. For 8 that would be 32, which the limit cuts to 30. For 40 it would be 2^37,
        // more than an int holds, and the answer must still be 30.
        const QList<std::pair<int, int>> table = {{0, 0},  {1, 0},  {2, 0},  {3, 1},
                                                  {4, 2},  {5, 4},  {6, 8},  {7, 16},
                                                  {8, 30}, {9, 30}, {40, 30}};
        for (const auto& [failures, seconds] : table)
            QTest::addRow("%d wrong", failures) << failures << seconds;
    }
    void waitDoublesFromTheThirdWrongPassword()
    {
        QFETCH(int, failures);
        QFETCH(int, seconds);
        QCOMPARE(UnlockThrottle::waitAfter(failures), seconds);
    }

    void waitRunsFromTheLastWrongPassword()
    {
        TempInventory home;
        FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        UnlockThrottle throttle;
        for (int i = 0; i < 3; ++i)
            throttle.recordFailure();
        QCOMPARE(throttle.secondsToWait(), 1);
        clock.advanceSecs(1);
        QCOMPARE(throttle.secondsToWait(), 0);

        // The fourth failure restarts the wait at 10:00:01, so the full 2 seconds are due.
        throttle.recordFailure();
        QCOMPARE(throttle.secondsToWait(), 2);
        // After 1.5 of the 2 seconds half a second is left, which is rounded up to 1; 0 is
        // reported once the wait is really over.
        clock.set(Clock::now().addMSecs(1500));
        QCOMPARE(throttle.secondsToWait(), 1);
        clock.set(Clock::now().addMSecs(500));
        QCOMPARE(throttle.secondsToWait(), 0);
    }

    void clockSetBackDoesNotShortenTheWait()
    {
        TempInventory home;
        FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        UnlockThrottle throttle;
        for (int i = 0; i < 5; ++i)
            throttle.recordFailure();
        // The clock now stands an hour before the last failure. The wait stays at the full 4
        // seconds for five failures, neither dropped nor stretched by the hour.
        clock.advanceSecs(-3600);
        QCOMPARE(throttle.secondsToWait(), 4);
    }

    void resetStartsAgain()
    {
        TempInventory home;
        FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        UnlockThrottle throttle;
        for (int i = 0; i < 6; ++i)
            throttle.recordFailure();
        throttle.reset();
        QCOMPARE(throttle.failures(), 0);
        QCOMPARE(throttle.secondsToWait(), 0);
        // Counted from zero this is a first, free mistake. Had the reset not worked, it would be
        // the seventh and cost 16 seconds.
        throttle.recordFailure();
        QCOMPARE(throttle.secondsToWait(), 0);
        QCOMPARE(UnlockThrottle().failures(), 1);
    }

    // As after quitting and starting again: the count and the wait go on.
    void aNewThrottleGoesOnWithTheWait()
    {
        TempInventory home;
        FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        {
            // The inner scope ends the first throttle, so what the next one knows can come from
            // the settings alone.
            UnlockThrottle before;
            for (int i = 0; i < 4; ++i)
                before.recordFailure();
        }
        clock.advanceSecs(1);
        UnlockThrottle after;
        QCOMPARE(after.failures(), 4);
        QCOMPARE(after.secondsToWait(), 1);
        // The fifth failure falls at 10:00:01 and brings a fresh 4 seconds, not the second that
        // was left.
        after.recordFailure();
        QCOMPARE(UnlockThrottle().secondsToWait(), 4);
        clock.advanceSecs(4);
        QCOMPARE(UnlockThrottle().secondsToWait(), 0);
    }

    // The settings file is the user's to edit: what it holds never makes a wait longer than
    // the longest, nor one that cannot end.
    void storedValuesOfAnyKindWaitAtMostTheLongest_data()
    {
        QTest::addColumn<QVariant>("failures");
        QTest::addColumn<QVariant>("lastFailure"); // seconds before now; invalid: none stored
        QTest::addColumn<int>("seconds");
        QTest::newRow("text count") << QVariant("many") << QVariant(0) << 0;
        QTest::newRow("negative count") << QVariant(-5) << QVariant(0) << 0;
        // 2^40 does not fit in an int; its low 32 bits are all zero, so a plain cut would read as
        // no failures and no wait.
        QTest::newRow("huge count") << QVariant(Q_INT64_C(1) << 40) << QVariant(0) << 30;
        QTest::newRow("failure in the future") << QVariant(9) << QVariant(-86400) << 30;
        QTest::newRow("no time") << QVariant(9) << QVariant() << 0;
        QTest::newRow("text time") << QVariant(9) << QVariant("noon") << 0;
    }
    void storedValuesOfAnyKindWaitAtMostTheLongest()
    {
        QFETCH(QVariant, failures);
        QFETCH(QVariant, lastFailure);
        QFETCH(int, seconds);
        TempInventory home;
        FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        UserDefaults::setValue(UnlockThrottle::FailuresKey, failures);
        // An int is an age in seconds and is stored as a time in milliseconds; -86400 thus lands a
        // day ahead. Other valid values are stored as they are, and an invalid one leaves the key
        // unset.
        if (lastFailure.typeId() == QMetaType::Int)
            UserDefaults::setValue(UnlockThrottle::LastFailureKey,
                                   Clock::now().addSecs(-lastFailure.toInt()).toMSecsSinceEpoch());
        else if (lastFailure.isValid())
            UserDefaults::setValue(UnlockThrottle::LastFailureKey, lastFailure);
        UnlockThrottle throttle;
        QCOMPARE(throttle.secondsToWait(), seconds);
        // Counting on from an odd stored value must keep to the limit as well.
        throttle.recordFailure();
        QVERIFY(throttle.secondsToWait() <= UnlockThrottle::MaximumWaitSeconds);
    }
};

QTEST_MAIN(TestUnlockThrottle)
#include "tst_unlockthrottle.moc"
