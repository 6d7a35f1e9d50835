/*
 * Runs the reminder schedule against a clock the tests set by hand and a state file in a temporary
 * folder. A presenter stands in for the desktop: it notes the identifiers it is given in m_shown
 * and answers whether the reminder was taken. Tests schedule or rebuild, move the clock, call
 * deliverDueNotifications() and compare what was noted. Building another center over the same
 * state file plays a restart, so whatever the new one knows must have come from that file.
 */
#include "support/FakeClock.h"

#include "platform/DesktopNotificationCenter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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
    void everyGroupStaysScheduled();
    void refusedReminderIsNotCountedAsShown_data();
    void refusedReminderIsNotCountedAsShown();
    void answerForAChangedReminderIsDropped();
    void scheduleWithoutGroupsIsTakenOverByTheNextRebuild();
    void damagedStateFileStartsAfresh();
    void unwritableStateFileKeepsWorking();

private:
    std::unique_ptr<DesktopNotificationCenter> makeCenter(bool canShow = true);
    QString stateFile() const { return m_dir->filePath(QStringLiteral("reminders.json")); }
    // Empties the list while returning it, so each comparison covers only what was shown since the
    // last call.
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

// Two reminders made with equal arguments compare equal, which the tests of rescheduling and
// rebuilding rely on. The group is left unset.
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
    // Every test starts on 31 January 2024 at 08:00. The last day of a month in a leap year makes
    // monthly repetition hit the short months.
    m_clock = std::make_unique<FakeClock>(at(2024, 1, 31, 8));
    m_shown.clear();
}

void TestDesktopNotificationCenter::cleanup()
{
    // The centers are locals of the tests and are gone by now, so nothing uses the clock or the
    // folder any more.
    m_clock.reset();
    m_dir.reset();
}

// With canShow false the presenter stays empty, which plays a system that cannot show
// notifications. Otherwise the answer is given at once, inside the call, so a reminder is settled
// by the time deliverDueNotifications() returns.
std::unique_ptr<DesktopNotificationCenter> TestDesktopNotificationCenter::makeCenter(bool canShow)
{
    DesktopNotificationCenter::Presenter presenter;
    if (canShow)
        presenter = [this](const UserNotification& n,
                           const DesktopNotificationCenter::Answer& taken) {
            m_shown.append(n.identifier);
            taken(true);
        };
    return std::make_unique<DesktopNotificationCenter>(stateFile(), presenter);
}

void TestDesktopNotificationCenter::oneOffIsShownOnceWhenDue()
{
    auto center = makeCenter();
    center->scheduleNotification(reminder(QStringLiteral("E1"), at(2024, 1, 31, 9)));
    center->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList());

    // The exact minute counts as due already. Once taken, a reminder without repetition leaves the
    // schedule, so the call an hour later finds nothing.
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
    // Repetitions are counted from the first date, not from the last one shown: 31 January plus
    // one month is cut to 29 February, but plus two months is 31 March again. Counting on from 29
    // February would give 29 March, and the step on 30 March would catch that.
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
    // Six dates have passed by 1 July: 31 January, 29 February, 31 March, 30 April, 31 May and 30
    // June. They are shown as one reminder, and the next is due on 31 July at 09:00, not a month
    // after the late showing.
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
    // The center is a temporary and is destroyed at the end of this statement, so only the state
    // file carries the reminder on.
    makeCenter()->scheduleNotification(reminder(QStringLiteral("E1"), at(2024, 2, 1, 9)));
    m_clock->set(at(2024, 2, 3, 10));
    {
        auto restarted = makeCenter();
        // Nobody calls deliverDueNotifications() here: the new center delivers by itself once the
        // event loop runs, which QTRY_COMPARE lets happen.
        QTRY_COMPARE(m_shown, QStringList{"E1"});
        takeShown();
    }
    // A third start proves that the showing itself was saved; otherwise E1 would come up at each
    // start.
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
    // Removing an identifier that is not scheduled has to leave the others alone.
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
    // This lies between the old date, 1 February, and the new one, 1 March, so a leftover of the
    // first schedule would show up here.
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
        // SHOWN was due at 07:00 and the clock stands at 08:00, so it is shown and leaves the
        // schedule. DUE is added only afterwards, and no delivery follows before the center
        // closes, so it stays due and unshown.
        center->deliverDueNotifications();
        QCOMPARE(takeShown(), QStringList{"SHOWN"});
        center->scheduleNotification(dueWhileClosed);
        center->scheduleNotification(moved);
        center->scheduleNotification(reminder(QStringLiteral("DELETED"), at(2024, 2, 1)));
    }
    m_clock->set(at(2024, 2, 20, 12));
    // No presenter, so that the rebuild can be looked at before anything is shown.
    auto center = makeCenter(false);
    auto renamed = dueWhileClosed;
    renamed.subtitle = QStringLiteral("Gas boiler");
    center->rebuildScheduledNotifications(
        QString(),
        {
            shownBefore,
            renamed,
            reminder(QStringLiteral("MOVED"), at(2024, 2, 15)),
            reminder(QStringLiteral("NEW-PAST"), at(2024, 2, 1)),
            reminder(QStringLiteral("NEW-MONTHLY"), at(2024, 1, 25, 9), 1),
        },
        {});
    // DUE was known and not yet shown, so it stays, with its new subtitle. SHOWN, MOVED and
    // NEW-PAST have dates that are over and nothing pending for them, so they drop out, and
    // DELETED is no longer in the list. NEW-MONTHLY began on 25 January and waits for its next
    // date, 25 February.
    QCOMPARE(identifiers(center->scheduledNotifications()), (QStringList{"DUE", "NEW-MONTHLY"}));
    QCOMPARE(center->scheduledNotifications().first().subtitle, QStringLiteral("Gas boiler"));

    // The new center is built before the assignment destroys the old one, so the rebuilt schedule
    // must be in the file without waiting for a destructor.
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
    // Due since 1 January, but with nobody to show it the reminder must neither be dropped nor
    // count as shown.
    silent->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList());
    QCOMPARE(identifiers(silent->scheduledNotifications()), QStringList{"E1"});
    silent.reset();

    makeCenter()->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList{"E1"});
}

// The reminders of one inventory stay scheduled and are shown while another is open; only
// their own inventory's rebuild or leaving the list withdraws them.
void TestDesktopNotificationCenter::everyGroupStaysScheduled()
{
    const QStringList both{"HOME", "CABIN"};
    const auto homeReminder = reminder(QStringLiteral("E1"), at(2024, 2, 1, 9));
    const auto homeMonthly = reminder(QStringLiteral("M1"), at(2024, 2, 10, 9), 1);
    // A copied inventory holds events with the same IDs.
    const auto cabinReminder = reminder(QStringLiteral("E1"), at(2024, 3, 1, 9));
    {
        auto center = makeCenter();
        center->rebuildScheduledNotifications(QStringLiteral("HOME"), {homeReminder, homeMonthly},
                                              both);
        center->rebuildScheduledNotifications(QStringLiteral("CABIN"), {cabinReminder}, both);
        // Only the reminders of the group rebuilt last are listed, although those of HOME are
        // still scheduled. The same identifier in both groups means two separate reminders.
        QCOMPARE(identifiers(center->scheduledNotifications()), QStringList{"E1"});
        QCOMPARE(center->scheduledNotifications().first().group, QStringLiteral("CABIN"));
        // Removal reaches only the open group, here CABIN, which has no M1; the M1 of HOME is
        // shown further down.
        center->removeScheduledNotification(QStringLiteral("M1"));
    }
    // Due while the cabin was open and the application closed.
    m_clock->set(at(2024, 2, 15));
    auto center = makeCenter();
    center->deliverDueNotifications();
    // Both come from HOME, due on 1 and 10 February. The E1 of CABIN is due only on 1 March.
    QCOMPARE(takeShown(), (QStringList{"E1", "M1"}));

    // The rebuild repeats what HOME already had, so the progress is kept: E1 is done and M1 waits
    // for 10 March.
    center->rebuildScheduledNotifications(QStringLiteral("HOME"), {homeReminder, homeMonthly},
                                          both);
    center->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList());
    QCOMPARE(identifiers(center->scheduledNotifications()), QStringList{"M1"});

    // CABIN is missing from the list of groups now, which withdraws its reminders. Its E1 of 1
    // March would otherwise be shown along with M1 on 10 March.
    center->rebuildScheduledNotifications(QStringLiteral("HOME"), {homeMonthly}, {"HOME"});
    m_clock->set(at(2024, 3, 10, 9));
    center->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList{"M1"});
}

void TestDesktopNotificationCenter::refusedReminderIsNotCountedAsShown_data()
{
    QTest::addColumn<bool>("windowShowsIt");
    QTest::addColumn<QStringList>("offeredAgain");
    QTest::newRow("desktop takes it on the retry") << false << QStringList{"E1", "M1"};
    QTest::newRow("shown in the window first") << true << QStringList();
}

// Only the desktop's answer counts: a refused reminder stays due, the window is told once, and
// the desktop is asked again later, also after a restart.
void TestDesktopNotificationCenter::refusedReminderIsNotCountedAsShown()
{
    QFETCH(bool, windowShowsIt);
    QFETCH(QStringList, offeredAgain);
    // The presenters hold a reference to this flag, so changing it later changes the answer of a
    // center that already exists.
    bool taken = false;
    const auto make = [&] {
        return std::make_unique<DesktopNotificationCenter>(
            stateFile(),
            [&](const UserNotification& n, const DesktopNotificationCenter::Answer& answer) {
                m_shown.append(n.identifier);
                answer(taken);
            });
    };
    auto center = make();
    int told = 0;
    // Set on the first center only, so the count does not include what happens after the restart.
    center->setUnshownObserver([&] { ++told; });
    center->scheduleNotification(reminder(QStringLiteral("E1"), at(2024, 1, 31, 9)));
    center->scheduleNotification(reminder(QStringLiteral("M1"), at(2024, 1, 31, 9), 1));
    m_clock->set(at(2024, 1, 31, 9));
    center->deliverDueNotifications();
    QCOMPARE(takeShown(), (QStringList{"E1", "M1"}));
    QCOMPARE(identifiers(center->scheduledNotifications()), (QStringList{"E1", "M1"}));
    QCOMPARE(identifiers(center->unshownNotifications()), (QStringList{"E1", "M1"}));
    // Two refused reminders give one call, and it may come later through the event loop, hence the
    // wait.
    QTRY_COMPARE(told, 1);

    center = make();
    // A restart does not wait for the retry time: the desktop is asked again as soon as the new
    // center runs.
    QTRY_COMPARE(m_shown, (QStringList{"E1", "M1"}));
    takeShown();
    // One minute is less than the retry time, so a further delivery must not bother the desktop
    // again.
    m_clock->advanceSecs(60);
    center->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList());

    if (windowShowsIt) {
        // Marking a reminder as shown settles it just as the desktop's acceptance would, so the
        // retry below has nothing left to offer.
        for (const UserNotification& n : center->unshownNotifications())
            center->markNotificationShown(n);
    }
    taken = true;
    m_clock->advanceSecs(DesktopNotificationCenter::retryAfterMs / 1000);
    center->deliverDueNotifications();
    QCOMPARE(takeShown(), offeredAgain);
    QCOMPARE(center->unshownNotifications(), QList<UserNotification>());
    QCOMPARE(identifiers(center->scheduledNotifications()), QStringList{"M1"});
    // The late acceptance does not shift the monthly date: M1 comes back on 29 February at 09:00,
    // counted from 31 January.
    m_clock->set(at(2024, 2, 29, 9));
    center->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList{"M1"});
}

// The desktop answers later; by then the reminder may have moved, and the answer is for the
// old one.
void TestDesktopNotificationCenter::answerForAChangedReminderIsDropped()
{
    QList<DesktopNotificationCenter::Answer> answers;
    DesktopNotificationCenter center(
        stateFile(), [&](const UserNotification&, const DesktopNotificationCenter::Answer& answer) {
            // The answers are kept and given by hand later, as a desktop would that replies after
            // the call has returned.
            answers.append(answer);
        });
    center.scheduleNotification(reminder(QStringLiteral("E1"), at(2024, 1, 31, 8)));
    center.scheduleNotification(reminder(QStringLiteral("E2"), at(2024, 1, 31, 8)));
    center.deliverDueNotifications();
    center.deliverDueNotifications();
    // Two deliveries but only two questions, not four: a reminder whose answer is still awaited is
    // not offered again.
    QCOMPARE(answers.size(), 2);
    center.scheduleNotification(reminder(QStringLiteral("E1"), at(2024, 1, 31, 10)));
    // This accepts the E1 of 08:00, which has since moved to 10:00. Were it taken for the new one,
    // E1 would vanish from the schedule unseen. The refusal of E2, which did not change, still
    // counts.
    answers[0](true);
    answers[1](false);
    QCOMPARE(identifiers(center.scheduledNotifications()), (QStringList{"E2", "E1"}));
    QCOMPARE(identifiers(center.unshownNotifications()), QStringList{"E2"});
}

// A schedule written before reminders had groups belongs to the inventory opened next: a
// reminder that fell due while the application was closed is still shown.
void TestDesktopNotificationCenter::scheduleWithoutGroupsIsTakenOverByTheNextRebuild()
{
    const auto old = reminder(QStringLiteral("E1"), at(2024, 1, 31, 7));
    const QString date = old.deliveryDate.toUTC().toString(Qt::ISODateWithMs);
    QFile file(stateFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The entry has no group key, as in the older form. Its due time, 07:00, is already past at
    // 08:00.
    file.write(QJsonDocument(QJsonArray{QJsonObject{
                                 {"identifier", "E1"},
                                 {"title", "Ashgrove Stowbook"},
                                 {"subtitle", "Boiler"},
                                 {"text", "Service E1"},
                                 {"deliveryDate", date},
                                 {"repeatMonths", 0},
                                 {"due", date},
                             }})
                   .toJson());
    // Closing writes out the buffered bytes before the center reads the file.
    file.close();
    auto center = makeCenter(false);
    // Were the entry not matched with HOME's reminder, E1 would look new with a past date, and the
    // rebuild would drop it without showing it.
    center->rebuildScheduledNotifications(QStringLiteral("HOME"), {old}, {"HOME"});
    center = makeCenter();
    center->deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList{"E1"});
}

void TestDesktopNotificationCenter::damagedStateFileStartsAfresh()
{
    QFile file(stateFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The closing brace is missing, so this does not parse as JSON.
    file.write("{\"not\": \"a schedule\"");
    file.close();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("damaged"));
    auto center = makeCenter();
    QVERIFY(center->scheduledNotifications().isEmpty());
    center->scheduleNotification(reminder(QStringLiteral("E1"), at(2024, 2, 1)));
    // A second center reads the file while the first still lives, which proves that the damaged
    // file was replaced at once by a usable one.
    QCOMPARE(identifiers(makeCenter()->scheduledNotifications()), QStringList{"E1"});
}

void TestDesktopNotificationCenter::unwritableStateFileKeepsWorking()
{
    // A plain file stands where the folder of the state file should be, so nothing can be created
    // below it, whatever the user's rights are.
    QFile blocker(m_dir->filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DesktopNotificationCenter center(
        blocker.fileName() + QStringLiteral("/reminders.json"),
        [this](const UserNotification& n, const DesktopNotificationCenter::Answer& taken) {
            m_shown.append(n.identifier);
            taken(true);
        });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot write the reminder schedule"));
    center.scheduleNotification(reminder(QStringLiteral("E1"), at(2024, 1, 31, 8)));
    // An ignored message covers one occurrence, and both scheduling and delivering try to save.
    // Reminders go on working from memory in spite of it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot write the reminder schedule"));
    center.deliverDueNotifications();
    QCOMPARE(takeShown(), QStringList{"E1"});
}

QTEST_GUILESS_MAIN(TestDesktopNotificationCenter)
#include "tst_desktopnotificationcenter.moc"
