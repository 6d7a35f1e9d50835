/*
 * Checks what happens to a due reminder when the session bus works but nothing on it can show
 * notifications. The center must log one warning, call the unshown observer once and list the
 * reminder as both scheduled and unshown. The message handler and the observer are set before
 * scheduling, so that neither the warning nor the call is missed.
 */
#include "support/FakeClock.h"

#include "platform/UserNotificationCenter.h"

#include <QStandardPaths>
#include <QTest>

namespace {

QStringList warnings;

void collect(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Other message types are dropped, so the count below is of warnings alone.
    if (type == QtWarningMsg)
        warnings.append(text);
}

} // namespace

// Runs on a session bus of its own, where no notification server answers.
class TestNotificationsWithoutServer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusedReminderStaysDueForTheWindow();
};

void TestNotificationsWithoutServer::refusedReminderStaysDueForTheWindow()
{
    QStandardPaths::setTestModeEnabled(true);
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Starts from an empty schedule, since the lists below must hold just this one reminder.
    QFile::remove(appData + QStringLiteral("/reminders.json"));
    FakeClock clock(QDateTime(QDate(2024, 5, 6), QTime(12, 0)));
    const auto previous = qInstallMessageHandler(collect);

    UserNotificationCenter& center = UserNotificationCenter::defaultCenter();
    int told = 0;
    center.setUnshownObserver([&] { ++told; });
    const UserNotification due{QStringLiteral("E1"),      QStringLiteral("Ashgrove Stowbook"),
                               QStringLiteral("Boiler"),  QStringLiteral("Service"),
                               Clock::now().addSecs(-60), 0};
    center.scheduleNotification(due);
    // The refusal arrives through the event loop, which this runs until the observer has been
    // called.
    QTRY_COMPARE(told, 1);
    qInstallMessageHandler(previous);

    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QStringLiteral("cannot be shown")),
             qPrintable(warnings.first()));
    QCOMPARE(center.scheduledNotifications(), QList<UserNotification>{due});
    QCOMPARE(center.unshownNotifications(), QList<UserNotification>{due});
    // The observer refers to the local counter, so it must be gone before this function returns.
    center.setUnshownObserver({});
}

QTEST_GUILESS_MAIN(TestNotificationsWithoutServer)
#include "tst_notificationswithoutserver.moc"
