/*
 * Checks that a reminder is kept and saved when no session bus can be reached, and that this is
 * logged a single time. The test takes over Qt's message handler before it first asks for the
 * notification center, schedules a reminder that is already due, lets pending events run and then
 * looks at the log, the schedule and the saved file.
 */
#include "support/FakeClock.h"

#include "platform/UserNotificationCenter.h"

#include <QStandardPaths>
#include <QTest>

namespace {

QStringList messages;

void collect(QtMsgType, const QMessageLogContext&, const QString& text)
{
    // Keeps messages of every type, so the later count of one covers the whole log.
    messages.append(text);
}

} // namespace

// Runs with a session bus address that leads nowhere.
class TestNotificationsWithoutBus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsScheduleAndSaysSoOnce();
};

void TestNotificationsWithoutBus::keepsScheduleAndSaysSoOnce()
{
    QStandardPaths::setTestModeEnabled(true);
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Reminders left by an earlier run could join the schedule and spoil the exact comparison
    // below.
    QFile::remove(appData + QStringLiteral("/reminders.json"));
    FakeClock clock(QDateTime(QDate(2024, 5, 6), QTime(12, 0)));
    const auto previous = qInstallMessageHandler(collect);

    UserNotificationCenter& center = UserNotificationCenter::defaultCenter();
    // Due 60 seconds before the fake clock's noon, so there is something to show at once.
    UserNotification due{QStringLiteral("E1"),      QStringLiteral("Ashgrove Stowbook"), {},
                         QStringLiteral("Service"), Clock::now().addSecs(-60),           0};
    center.scheduleNotification(due);
    QCoreApplication::processEvents();
    QCOMPARE(&UserNotificationCenter::defaultCenter(), &center);
    qInstallMessageHandler(previous);

    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("session bus")),
             qPrintable(messages.first()));
    QCOMPARE(center.scheduledNotifications(), QList<UserNotification>{due});
    QVERIFY(QFile::exists(appData + QStringLiteral("/reminders.json")));
}

QTEST_GUILESS_MAIN(TestNotificationsWithoutBus)
#include "tst_notificationswithoutbus.moc"
