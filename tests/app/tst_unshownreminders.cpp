/*
 * Follows refused reminders through one sequence of states: application in the background, in
 * front but locked, unlocked, in front again, and a late refusal. The fake center supplies the
 * refused notifications, UnshownReminders reads the lock through a callback, and the scripted
 * dialogs record what was shown. The steps build on each other, so the dialog counts are running
 * totals.
 */
#include "support/FakeUserNotificationCenter.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/UnshownReminders.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

class TestUnshownReminders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shownOnceInFrontAndUnlocked();
};

namespace {

UserNotification refused(const QString& id, const QString& item, const QString& event)
{
    return {id,
            QStringLiteral("Ashgrove Stowbook"),
            item,
            event,
            QDateTime(QDate(2031, 5, 1), QTime(9, 0)),
            0,
            QStringLiteral("CABIN-2")};
}

} // namespace

// Reminders the desktop refused wait for the application to be in front and unlocked; each is
// shown once, with its item, and then counts as shown.
void TestUnshownReminders::shownOnceInFrontAndUnlocked()
{
    FakeUserNotificationCenter center;
    ScriptedDialogs dialogs;
    QWidget window;
    bool locked = false;
    // Puts the application in the background before the reminders object exists, so that the two
    // refusals have to wait.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    UnshownReminders reminders(&window, [&] { return locked; });

    const auto first =
        refused(QStringLiteral("E1"), QStringLiteral("Boiler"), QStringLiteral("Service"));
    const auto second = refused(QStringLiteral("E2"), QString(), QStringLiteral("Insurance"));
    center.refuse(first);
    center.refuse(second);
    locked = true;
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    QCOMPARE(dialogs.requests().size(), 0);

    // Clearing the flag sends no signal, so the reminders must be told to look again.
    locked = false;
    reminders.showWhenInFront();
    QCOMPARE(dialogs.requests().size(), 1);
    // Both reminders share one message, a line each in the order refused. Without an item the line
    // starts with the event, with no colon before it.
    const QStringList lines = dialogs.requests().first().informativeText.split(u'\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(QStringLiteral("Boiler: Service (")), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("Insurance (")), qPrintable(lines[1]));
    QCOMPARE(center.markedShown(), (QList<UserNotification>{first, second}));
    QVERIFY(center.unshownNotifications().isEmpty());

    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    QCOMPARE(dialogs.requests().size(), 1);
    const auto third =
        refused(QStringLiteral("E3"), QStringLiteral("Canoe"), QStringLiteral("Varnish"));
    // In front and unlocked, a new refusal is shown at once.
    center.refuse(third);
    QCOMPARE(dialogs.requests().size(), 2);
}

QTEST_MAIN(TestUnshownReminders)
#include "tst_unshownreminders.moc"
