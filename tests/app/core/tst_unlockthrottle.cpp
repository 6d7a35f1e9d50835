#include "support/FakeClock.h"

#include "app/core/UnlockThrottle.h"

#include <QTest>

class TestUnlockThrottle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void waitDoublesFromTheThirdWrongPassword_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("seconds");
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
        FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        UnlockThrottle throttle;
        for (int i = 0; i < 3; ++i)
            throttle.recordFailure();
        QCOMPARE(throttle.secondsToWait(), 1);
        clock.advanceSecs(1);
        QCOMPARE(throttle.secondsToWait(), 0);

        throttle.recordFailure();
        QCOMPARE(throttle.secondsToWait(), 2);
        clock.set(Clock::now().addMSecs(1500));
        QCOMPARE(throttle.secondsToWait(), 1);
        clock.set(Clock::now().addMSecs(500));
        QCOMPARE(throttle.secondsToWait(), 0);
    }

    void clockSetBackDoesNotShortenTheWait()
    {
        FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        UnlockThrottle throttle;
        for (int i = 0; i < 5; ++i)
            throttle.recordFailure();
        clock.advanceSecs(-3600);
        QCOMPARE(throttle.secondsToWait(), 4);
    }

    void resetStartsAgain()
    {
        FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        UnlockThrottle throttle;
        for (int i = 0; i < 6; ++i)
            throttle.recordFailure();
        throttle.reset();
        QCOMPARE(throttle.failures(), 0);
        QCOMPARE(throttle.secondsToWait(), 0);
        throttle.recordFailure();
        QCOMPARE(throttle.secondsToWait(), 0);
    }
};

QTEST_MAIN(TestUnlockThrottle)
#include "tst_unlockthrottle.moc"
