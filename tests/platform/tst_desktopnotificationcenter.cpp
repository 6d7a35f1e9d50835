#include "support/FakeClock.h"

#include "platform/DesktopNotificationCenter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestDesktopNotificationCenter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void oneOffIsShownOnceWhenDue();
    void repeatingComesBackEachIntervalFromItsDate();
    void missedRepetitionsAreShownOnce();
    void dueWhileClosedIsShownAtStart();
    void withdrawnIsNeverShown();
    void schedulingAgainReplaces();
    void rebuildKeepsProgressOfUnchangedReminders();
    void withoutPresenterKeepsScheduleForLater();
    void damagedStateFileStartsAfresh();
    void unwritableStateFileKeepsWorking();

private:
    std::unique_ptr<DesktopNotificationCenter> makeCenter(bool canShow = true);
    QString stateFile() const { return m_dir->filePath(QStringLiteral("reminders.json")); }
    QStringList takeShown() { return std::exchange(m_shown, {}); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeClock> m_clock;
    QStringList m_shown;
};

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime);
}

UserNotification reminder(const QString& id, const QDateTime& date, int repeatMonths = 0)
{
    return {id,
            QStringLiteral("Ashgrove Stowbook"),
            QStringLiteral("Boiler"),
            QStringLiteral("Service ") + id,
            date,
            repeatMonths};
}

QStringList identifiers(const QList<UserNotification>& notifications)
{
    QStringList ids;
    for (const UserNotification& n : notifications)
        ids.append(n.identifier);
    return ids;
}

} // namespace

void TestDesktopNotificationCenter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_clock = std::make_unique<FakeClock>(at(2024, 1, 31, 8));
    m_shown.clear();
}

void TestDesktopNotificationCenter::cleanup()
{
    m_clock.reset();
    m_dir.reset();
}

std::unique_ptr<DesktopNotificationCenter> TestDesktopNotificationCenter::makeCenter(bool canShow)
{
    DesktopNotificationCenter::Presenter presenter;
    if (canShow)
        presenter = [this](const UserNotification& n) { m_shown.append(n.identifier); };
    return std::make_unique<DesktopNotificationCenter>(stateFile(), presenter);
}

void TestDesktopNotificationCenter::oneOffIsShownOnceWhenDue()
{
    auto center = makeCenter();
    center->scheduleNotification(reminder(QStringLiteral("E1"), at(2024, 1, 31, 9)));
    center->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList());

    m_clock->set(at(2024, 1, 31, 9));
    center->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList{"E1"});
    QVERIFY(center->scheduledNotifications().isEmpty());
    m_clock->advanceSecs(3600);
    center->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList());
}

void TestDesktopNotificationCenter::repeatingComesBackEachIntervalFromItsDate()
{
    auto center = makeCenter();
    center->scheduleNotification(reminder(QStringLiteral("E1"), at(2024, 1, 31, 9), 1));
    const QList<QPair<QDateTime, QStringList>> steps{
        {at(2024, 1, 31, 9), {"E1"}}, {at(2024, 2, 29, 8, 59), {}}, {at(2024, 2, 29, 9), {"E1"}},
        {at(2024, 3, 30, 9), {}},     {at(2024, 3, 31, 9), {"E1"}},
    };
    for (const auto& [moment, shown] : steps) {
        m_clock->set(moment);
        center->deliverDueNotifications();
        QCOMPARE(takeShown(), shown);
    }
    QCOMPARE(identifiers(center->scheduledNotifications()), QStringList{"E1"});
}

void TestDesktopNotificationCenter::missedRepetitionsAreShownOnce()
{
    auto center = makeCenter();
    center->scheduleNotification(reminder(QStringLiteral("E1"), at(2024, 1, 31, 9), 1));
    m_clock->set(at(2024, 7, 1, 12));
    center->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList{"E1"});
    m_clock->set(at(2024, 7, 31, 8));
    center->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList());
    m_clock->set(at(2024, 7, 31, 9));
    center->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList{"E1"});
}

void TestDesktopNotificationCenter::dueWhileClosedIsShownAtStart()
{
    makeCenter()->scheduleNotification(reminder(QStringLiteral("E1"), at(2024, 2, 1, 9)));
    m_clock->set(at(2024, 2, 3, 10));
    {
        auto restarted = makeCenter();
        QTRY_COMPARE(m_shown, QStringList{"E1"});
        takeShown();
    }
    auto again = makeCenter();
    again->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList());
}

void TestDesktopNotificationCenter::withdrawnIsNeverShown()
{
    auto center = makeCenter();
    center->scheduleNotification(reminder(QStringLiteral("E1"), at(2024, 2, 1, 9)));
    center->scheduleNotification(reminder(QStringLiteral("E2"), at(2024, 2, 1, 9)));
    center->removeScheduledNotification(QStringLiteral("E1"));
    center->removeScheduledNotification(QStringLiteral("unknown"));
    center.reset();
    m_clock->set(at(2024, 2, 2));
    auto restarted = makeCenter();
    QCOMPARE(identifiers(restarted->scheduledNotifications()), QStringList{"E2"});
    restarted->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList{"E2"});
}

void TestDesktopNotificationCenter::schedulingAgainReplaces()
{
    auto center = makeCenter();
    center->scheduleNotification(reminder(QStringLiteral("E1"), at(2024, 2, 1, 9)));
    center->scheduleNotification(reminder(QStringLiteral("E1"), at(2024, 3, 1, 9)));
    QCOMPARE(center->scheduledNotifications(),
             QList<UserNotification>{reminder(QStringLiteral("E1"), at(2024, 3, 1, 9))});
    m_clock->set(at(2024, 2, 15));
    center->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList());
}

// After a load the schedule is rebuilt from the events: what the app already knew keeps its
// progress, and what it did not know is not shown late.
void TestDesktopNotificationCenter::rebuildKeepsProgressOfUnchangedReminders()
{
    const auto shownBefore = reminder(QStringLiteral("SHOWN"), at(2024, 1, 31, 7));
    const auto dueWhileClosed = reminder(QStringLiteral("DUE"), at(2024, 1, 31, 7, 30));
    const auto moved = reminder(QStringLiteral("MOVED"), at(2024, 2, 10));
    {
        auto center = makeCenter();
        center->scheduleNotification(shownBefore);
        center->deliverDueNotifications();
        QCOMPARE(takeShown(), QStringList{"SHOWN"});
        center->scheduleNotification(dueWhileClosed);
        center->scheduleNotification(moved);
        center->scheduleNotification(reminder(QStringLiteral("DELETED"), at(2024, 2, 1)));
    }
    m_clock->set(at(2024, 2, 20, 12));
    auto center = makeCenter(false);
    auto renamed = dueWhileClosed;
    renamed.subtitle = QStringLiteral("Gas boiler");
    center->rebuildScheduledNotifications({
        shownBefore,
        renamed,
        reminder(QStringLiteral("MOVED"), at(2024, 2, 15)),
        reminder(QStringLiteral("NEW-PAST"), at(2024, 2, 1)),
        reminder(QStringLiteral("NEW-MONTHLY"), at(2024, 1, 25, 9), 1),
    });
    QCOMPARE(identifiers(center->scheduledNotifications()), (QStringList{"DUE", "NEW-MONTHLY"}));
    QCOMPARE(center->scheduledNotifications().first().subtitle, QStringLiteral("Gas boiler"));

    center = makeCenter();
    center->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList{"DUE"});
    m_clock->set(at(2024, 2, 25, 9));
    center->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList{"NEW-MONTHLY"});
}

void TestDesktopNotificationCenter::withoutPresenterKeepsScheduleForLater()
{
    auto silent = makeCenter(false);
    silent->scheduleNotification(reminder(QStringLiteral("E1"), at(2024, 1, 1)));
    silent->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList());
    QCOMPARE(identifiers(silent->scheduledNotifications()), QStringList{"E1"});
    silent.reset();

    makeCenter()->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList{"E1"});
}

void TestDesktopNotificationCenter::damagedStateFileStartsAfresh()
{
    QFile file(stateFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"not\": \"a schedule\"");
    file.close();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("damaged"));
    auto center = makeCenter();
    QVERIFY(center->scheduledNotifications().isEmpty());
    center->scheduleNotification(reminder(QStringLiteral("E1"), at(2024, 2, 1)));
    QCOMPARE(identifiers(makeCenter()->scheduledNotifications()), QStringList{"E1"});
}

void TestDesktopNotificationCenter::unwritableStateFileKeepsWorking()
{
    QFile blocker(m_dir->filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DesktopNotificationCenter center(
        blocker.fileName() + QStringLiteral("/reminders.json"),
        [this](const UserNotification& n) { m_shown.append(n.identifier); });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot write the reminder schedule"));
    center.scheduleNotification(reminder(QStringLiteral("E1"), at(2024, 1, 31, 8)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot write the reminder schedule"));
    center.deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList{"E1"});
}

QTEST_GUILESS_MAIN(TestDesktopNotificationCenter)
#include "tst_desktopnotificationcenter.moc"
