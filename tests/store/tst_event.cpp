/*
 * Checks how an event's due date moves, when its schedule counts as changed, and which reminder it
 * leaves in the notification centre. The tests call the method under test and compare the result
 * with local wall-clock dates made by at(). Where reminders are involved, a
 * FakeUserNotificationCenter is created before the first call that schedules or acknowledges, and
 * the outcome is read back from it. Where the result depends on the current time, a FakeClock
 * fixes that first. Table-driven tests take their rows from the slot of the same name ending in
 * _data.
 */
#include "support/FakeClock.h"
#include "support/FakeUserNotificationCenter.h"

#include "store/mapping/ReadContext.h"
#include "store/records/QNP_Event.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

#include <cmath>
#include <ctime>

// Runs once per time zone (see CMakeLists.txt): instances are local calendar days.
class TestEvent : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void deepCopyLeavesAcknowledgementAndNextDate();
    void hasScheduleChangedFromEvent_data();
    void hasScheduleChangedFromEvent();
    void nextInstances_data();
    void nextInstances();
    void acknowledgingMovesOnAcrossClockChanges();
    void nextInstanceOfRepeatingEventWithoutDateStartsNow();
    void acknowledgingWithoutDateStartsNow();
    void nullRepeatPeriodCountsAsMonthly();
    void aPeriodOutsideTheMenuAcknowledgesAsMonthly_data();
    void aPeriodOutsideTheMenuAcknowledgesAsMonthly();
    void acknowledgingKeepsTheWallClockTime_data();
    void acknowledgingKeepsTheWallClockTime();
    void acknowledgingKeepsTheScheduleDay_data();
    void acknowledgingKeepsTheScheduleDay();
    void acknowledgedOneOffSendsNoReminder();
    void reminderCarriesEventTexts_data();
    void reminderCarriesEventTexts();
    void reminderIsReplacedAndWithdrawn();
    void eventWithoutIdOrDateGetsNoReminder();
    void rebuildKeepsOnlyRemindersOfPresentEvents();
};

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime);
}

// Lets the test tables hold plain QDateTime values: an invalid one, such as QDateTime(), stands
// for no date and becomes an empty optional.
std::optional<QDateTime> opt(const QDateTime& date)
{
    return date.isValid() ? std::optional<QDateTime>(date) : std::nullopt;
}

// The texts are derived from the ID, so "E1" gets item ITEM-E1 and name "Service E1", which later
// tests compare literally. A period left out stays absent instead of becoming 0.
QNP_Event makeEvent(const QString& id, const QDateTime& date, bool repeats = false,
                    std::optional<double> period = std::nullopt)
{
    QNP_Event e;
    e.ID = id;
    e.itemID = QStringLiteral("ITEM-") + id;
    e.name = QStringLiteral("Service ") + id;
    e.desc = QStringLiteral("Yearly check");
    e.date = opt(date);
    e.repeats = repeats;
    e.repeatPeriod = period;
    e.createNotification = true;
    return e;
}

// The process's local zone for as long as it lives.
class LocalZone {
public:
    // The old value is read in the initialiser, before the body overwrites it. TZ belongs to the
    // whole process, so two of these objects may nest but not overlap, or one would restore the
    // other's zone.
    explicit LocalZone(const QByteArray& zone) : m_before(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps the zone it worked out earlier; a changed TZ takes effect when tzset
        // reads it again.
        tzset();
    }
    ~LocalZone()
    {
        qputenv("TZ", m_before);
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    QByteArray m_before;
};

// Shows the local time to the minute without an offset, so an hour that occurs twice in a night
// looks the same both times.
QString wallClock(const std::optional<QDateTime>& date)
{
    return date ? date->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                : QStringLiteral("none");
}

} // namespace

// The copy takes over the schedule but starts unacknowledged and without a next date, so the
// expected event is the original with those two fields cleared. nextDate is also checked by
// itself, so the test does not rely on equals looking at it.
void TestEvent::deepCopyLeavesAcknowledgementAndNextDate()
{
    QNP_Event original = makeEvent(QStringLiteral("E1"), at(2024, 5, 6, 9, 30), true, 2);
    original.numRepeats = 4;
    original.repeatDefID = QStringLiteral("E1");
    original.acked = true;
    original.nextDate = at(2024, 11, 6);

    const auto copy = original.deepCopy();
    QNP_Event expected = original;
    expected.acked = false;
    expected.nextDate.reset();
    QVERIFY(copy->equals(expected));
    QVERIFY(copy->nextDate == std::nullopt);

    copy->name = QStringLiteral("changed");
    QCOMPARE(*original.name, QStringLiteral("Service E1"));
}

// A row changes at most one field of an event that repeats with period 0. Texts and the
// acknowledged flag are not part of the schedule; date, repeat switch, period, repeat count and
// reminder switch are.
void TestEvent::hasScheduleChangedFromEvent_data()
{
    QTest::addColumn<std::function<void(QNP_Event&)>>("edit");
    QTest::addColumn<bool>("changed");
    using Edit = std::function<void(QNP_Event&)>;
    // A row value must have exactly the column's type, so the lambda is wrapped in Edit.
    QTest::newRow("nothing") << Edit([](QNP_Event&) {}) << false;
    QTest::newRow("name") << Edit([](QNP_Event& e) { e.name = QStringLiteral("Other"); }) << false;
    QTest::newRow("description") << Edit([](QNP_Event& e) { e.desc.reset(); }) << false;
    QTest::newRow("acknowledged") << Edit([](QNP_Event& e) { e.acked = true; }) << false;
    QTest::newRow("same instant in UTC")
        << Edit([](QNP_Event& e) { e.date = e.date->toUTC(); }) << false;
    QTest::newRow("repeats") << Edit([](QNP_Event& e) { e.repeats = false; }) << true;
    QTest::newRow("reminder switch")
        << Edit([](QNP_Event& e) { e.createNotification = false; }) << true;
    QTest::newRow("period") << Edit([](QNP_Event& e) { e.repeatPeriod = 1; }) << true;
    QTest::newRow("absent period counts as monthly")
        << Edit([](QNP_Event& e) { e.repeatPeriod.reset(); }) << false;
    // Cut down to an integer, 0.6 is 0, the original's period. Rounding would give 1, which is
    // yearly, and report a change.
    QTest::newRow("period compared as an integer")
        << Edit([](QNP_Event& e) { e.repeatPeriod = 0.6; }) << false;
    QTest::newRow("repeat count") << Edit([](QNP_Event& e) { e.numRepeats = 3; }) << true;
    QTest::newRow("date") << Edit([](QNP_Event& e) { e.date = e.date->addSecs(60); }) << true;
    QTest::newRow("date removed") << Edit([](QNP_Event& e) { e.date.reset(); }) << true;
}

void TestEvent::hasScheduleChangedFromEvent()
{
    QFETCH(std::function<void(QNP_Event&)>, edit);
    QFETCH(bool, changed);
    const QNP_Event original = makeEvent(QStringLiteral("E1"), at(2024, 5, 6, 9, 30), true, 0);
    QNP_Event edited = *original.deepCopy();
    edit(edited);
    QCOMPARE(original.deepCopy()->hasScheduleChangedFromEvent(edited), changed);
}

// The period is a code: 0 means one month, 1 twelve, 2 six, 3 three, and an unknown code one
// month. For a repeating event fromDate is its own day at midnight, and afterAcknowledging is one
// period later with the time of day kept. A one-off comes back unchanged from both.
void TestEvent::nextInstances_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<int>("period");
    QTest::addColumn<bool>("repeats");
    QTest::addColumn<QDateTime>("fromDate");
    QTest::addColumn<QDateTime>("afterAcknowledging");

    const QDateTime march15 = at(2021, 3, 15, 10, 30);
    QTest::newRow("one-off keeps its time") << march15 << 0 << false << march15 << march15;
    QTest::newRow("one-off without date")
        << QDateTime() << 0 << false << QDateTime() << QDateTime();
    QTest::newRow("monthly") << march15 << 0 << true << at(2021, 3, 15) << at(2021, 4, 15, 10, 30);
    QTest::newRow("monthly from 31 January")
        << at(2023, 1, 31) << 0 << true << at(2023, 1, 31) << at(2023, 2, 28);
    QTest::newRow("monthly from 31 January, leap year")
        << at(2024, 1, 31, 8) << 0 << true << at(2024, 1, 31) << at(2024, 2, 29, 8);
    // These functions see a bare date and know nothing of an earlier 31st, so 28 February leads to
    // 28 March. Returning to the 31st takes the event's own memory, which
    // acknowledgingKeepsTheScheduleDay covers.
    QTest::newRow("monthly keeps the shorter day")
        << at(2023, 2, 28) << 0 << true << at(2023, 2, 28) << at(2023, 3, 28);
    QTest::newRow("monthly across a year end")
        << at(2024, 12, 20, 18) << 0 << true << at(2024, 12, 20) << at(2025, 1, 20, 18);
    QTest::newRow("yearly from 29 February")
        << at(2024, 2, 29, 7, 45) << 1 << true << at(2024, 2, 29) << at(2025, 2, 28, 7, 45);
    QTest::newRow("six-monthly from its own day")
        << march15 << 2 << true << at(2021, 3, 15) << at(2021, 9, 15, 10, 30);
    QTest::newRow("six-monthly from 31 August")
        << at(2023, 8, 31) << 2 << true << at(2023, 8, 31) << at(2024, 2, 29);
    QTest::newRow("three-monthly")
        << march15 << 3 << true << at(2021, 3, 15) << at(2021, 6, 15, 10, 30);
    QTest::newRow("three-monthly across a year end")
        << at(2024, 11, 30) << 3 << true << at(2024, 11, 30) << at(2025, 2, 28);
    QTest::newRow("unknown period is monthly")
        << march15 << 7 << true << at(2021, 3, 15) << at(2021, 4, 15, 10, 30);
}

void TestEvent::nextInstances()
{
    QFETCH(QDateTime, date);
    QFETCH(int, period);
    QFETCH(bool, repeats);
    QFETCH(QDateTime, fromDate);
    QFETCH(QDateTime, afterAcknowledging);
    QCOMPARE(QNP_Event::GetNextEventInstanceFromDate(opt(date), period, repeats), opt(fromDate));
    QCOMPARE(QNP_Event::getNextEventInstanceFromACKDate(opt(date), period, repeats),
             opt(afterAcknowledging));

    // The member function must agree with the static one and leave the stored date alone. A
    // repeating event without a date is different: there the call fills the date in, as a later
    // test shows.
    QNP_Event e = makeEvent(QStringLiteral("E1"), date, repeats, period);
    QCOMPARE(e.GetNextEventInstance(), opt(fromDate));
    QCOMPARE(e.date, opt(date));
}

// On the day the clocks go back a day lasts 25 hours, and on the day they go forward a time of
// day can be missing; acknowledging still moves to the next month's day.
void TestEvent::acknowledgingMovesOnAcrossClockChanges()
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const auto changes = zone.transitions(at(2024, 1, 1), at(2024, 12, 31));
    if (changes.isEmpty())
        QSKIP("the local zone has no clock change in 2024");
    for (const auto& change : changes) {
        const QDate day = change.atUtc.toLocalTime().date();
        // A month counted as a fixed number of hours would land an hour off after a clock change,
        // so the result must be exactly midnight on the day addMonths gives.
        const auto moved = QNP_Event::getNextEventInstanceFromACKDate(day.startOfDay(), 0, true);
        QVERIFY(moved);
        QCOMPARE(moved->date(), day.addMonths(1));
        QCOMPARE(moved->time(), QTime(0, 0));

        // The wall-clock time half an hour after the change as the old clock would show it:
        // skipped on the day the clocks go forward.
        const int offsetBefore = zone.offsetFromUtc(change.atUtc.addSecs(-1));
        // In Berlin on 31 March 2024 the change comes at 01:00 UTC. The old offset of one hour
        // shows that as 02:00, and half an hour more gives 02:30, a time that day does not have.
        // Starting a year earlier makes it the result of a yearly step and not its input.
        const QTime chosen = change.atUtc.toOffsetFromUtc(offsetBefore).time().addSecs(1800);
        const QDateTime yearBefore(day.addYears(-1), chosen);
        const auto onChangeDay = QNP_Event::getNextEventInstanceFromACKDate(yearBefore, 1, true);
        QVERIFY(onChangeDay && onChangeDay->isValid());
        QCOMPARE(onChangeDay->date(), day);
    }
}

// The call has a side effect: the current time, 10 May 09:15, becomes the event's date, while the
// returned instance is midnight of that day.
void TestEvent::nextInstanceOfRepeatingEventWithoutDateStartsNow()
{
    FakeClock clock(at(2024, 5, 10, 9, 15));
    QNP_Event e = makeEvent(QStringLiteral("E1"), QDateTime(), true, 0);
    QCOMPARE(e.GetNextEventInstance(), opt(at(2024, 5, 10)));
    QCOMPARE(e.date, opt(at(2024, 5, 10, 9, 15)));
}

void TestEvent::acknowledgingWithoutDateStartsNow()
{
    FakeClock clock(at(2024, 5, 10, 9, 15));
    QCOMPARE(QNP_Event::getNextEventInstanceFromACKDate(std::nullopt, 0, true),
             opt(at(2024, 6, 10, 9, 15)));
    QCOMPARE(QNP_Event::getNextEventInstanceFromACKDate(std::nullopt, 1, true),
             opt(at(2025, 5, 10, 9, 15)));
}

void TestEvent::nullRepeatPeriodCountsAsMonthly()
{
    // The expected dates are built with at(), so in whichever zone the test runs, 10:30 in the
    // text has to come back as local 10:30 in spite of the trailing Z.
    const QJsonObject json = QJsonDocument::fromJson(R"({"ID": "E1", "date":
        "2021-03-15T10:30:00.000Z", "repeats": true, "repeat_period": null, "create_notif": false,
        "acked": false})")
                                 .object();
    auto e = QNP_Event::fromJson(json, ReadContext{});
    QVERIFY(e);
    QVERIFY(!e->repeatPeriod);
    QCOMPARE(e->GetNextEventInstance(), opt(at(2021, 3, 15)));
    QCOMPARE(QNP_Event::getNextEventInstanceFromACKDate(e->date, int(e->repeatPeriod.value_or(0)),
                                                        e->repeats),
             opt(at(2021, 4, 15, 10, 30)));
}

// A data file may hold any number; only 0 to 3 name a schedule of their own.
void TestEvent::aPeriodOutsideTheMenuAcknowledgesAsMonthly_data()
{
    // Converting 1e12 or a NaN to int is undefined in C++, so those two rows need the period's
    // range checked while it is still a double.
    QTest::addColumn<double>("period");
    QTest::newRow("7") << 7.0;
    QTest::newRow("4") << 4.0;
    QTest::newRow("negative") << -1.0;
    QTest::newRow("beyond an int") << 1e12;
    QTest::newRow("not a number") << std::nan("");
}

void TestEvent::aPeriodOutsideTheMenuAcknowledgesAsMonthly()
{
    QFETCH(double, period);
    FakeUserNotificationCenter center;
    QNP_Event e = makeEvent(QStringLiteral("E1"), at(2024, 5, 6, 9, 30), true, period);
    // One month on from 6 May is 6 June, whatever the odd period. The call also sets nextDate and
    // leaves a reminder for the new date, although none was scheduled before.
    QVERIFY(e.acknowledge(QStringLiteral("Boiler")));
    QCOMPARE(e.date, opt(at(2024, 6, 6, 9, 30)));
    QCOMPARE(e.nextDate, e.date);
    // The stored period stays as the file has it.
    QVERIFY(e.repeatPeriod && std::isnan(*e.repeatPeriod) == std::isnan(period));
    // A NaN is unequal even to itself, so the check above compares whether both are NaN, and this
    // one compares the value otherwise.
    QVERIFY(std::isnan(period) || *e.repeatPeriod == period);
    QCOMPARE(center.find(QStringLiteral("E1"))->deliveryDate, at(2024, 6, 6, 9, 30));
}

// An instance on a day whose clock skips the event's time is at the time counted on past the
// gap; the instance after it is back at the event's own time. Zones whose clocks jump at
// midnight start that day at 01:00.
void TestEvent::acknowledgingKeepsTheWallClockTime_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<int>("period");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QStringList>("instances");

    // Berlin's clocks jump from 02:00 to 03:00 on 28 March 2027, which turns 02:30 into 03:30 for
    // that year. The next instance is back at 02:30, so the shifted time must not replace the
    // event's own.
    QTest::newRow("Berlin, yearly at 02:30")
        << QByteArray("Europe/Berlin") << 1 << QDate(2026, 3, 28) << QTime(2, 30)
        << QStringList{"2027-03-28 03:30", "2028-03-28 02:30", "2029-03-28 02:30"};
    QTest::newRow("Berlin, monthly at 02:30")
        << QByteArray("Europe/Berlin") << 0 << QDate(2027, 2, 28) << QTime(2, 30)
        << QStringList{"2027-03-28 03:30", "2027-04-28 02:30"};
    // On this day 05:00 comes four hours after midnight. Counting five hours from midnight would
    // wrongly give 06:00.
    QTest::newRow("Berlin, monthly at 05:00 past the gap")
        << QByteArray("Europe/Berlin") << 0 << QDate(2027, 2, 28) << QTime(5, 0)
        << QStringList{"2027-03-28 05:00", "2027-04-28 05:00"};
    QTest::newRow("Berlin, yearly at 02:30 on the day the clocks go back")
        << QByteArray("Europe/Berlin") << 1 << QDate(2026, 10, 31) << QTime(2, 30)
        << QStringList{"2027-10-31 02:30", "2028-10-31 02:30"};
    // Midnight itself is missing here. The instance has to move forward to 01:00 on the 14th, not
    // back into the evening of the 13th.
    QTest::newRow("Havana, monthly at midnight")
        << QByteArray("America/Havana") << 0 << QDate(2027, 2, 14) << QTime(0, 0)
        << QStringList{"2027-03-14 01:00", "2027-04-14 00:00"};
    QTest::newRow("Havana, three-monthly at 00:30")
        << QByteArray("America/Havana") << 3 << QDate(2026, 12, 14) << QTime(0, 30)
        << QStringList{"2027-03-14 01:30", "2027-06-14 00:30"};
    QTest::newRow("Beirut, yearly at midnight")
        << QByteArray("Asia/Beirut") << 1 << QDate(2026, 3, 28) << QTime(0, 0)
        << QStringList{"2027-03-28 01:00", "2028-03-28 00:00"};
}

void TestEvent::acknowledgingKeepsTheWallClockTime()
{
    QFETCH(QByteArray, zone);
    QFETCH(int, period);
    QFETCH(QDate, day);
    QFETCH(QTime, time);
    QFETCH(QStringList, instances);
    // The zone must be set before the event's date is built, because Qt::LocalTime is resolved
    // against it.
    const LocalZone local(zone);
    FakeUserNotificationCenter center;
    QNP_Event e =
        makeEvent(QStringLiteral("E1"), QDateTime(day, time, Qt::LocalTime), true, period);
    QStringList seen;
    for (qsizetype i = 0; i < instances.size(); ++i) {
        // One object is acknowledged repeatedly, so it has to remember its own time of day across
        // an instance that a gap has shifted.
        QVERIFY(e.acknowledge(QStringLiteral("Boiler")));
        seen << wallClock(e.date);
    }
    QCOMPARE(seen, instances);
}

void TestEvent::acknowledgingKeepsTheScheduleDay_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<int>("period");
    QTest::addColumn<std::optional<double>>("scheduleDay");
    QTest::addColumn<QStringList>("instances");

    // With no stored day, the first acknowledgement has to take the 31 from the date itself.
    // February cuts it to 28, and March is back on the 31st.
    QTest::newRow("monthly on the 31st through a year")
        << at(2023, 1, 31, 9) << 0 << std::optional<double>()
        << QStringList{"2023-02-28", "2023-03-31", "2023-04-30", "2023-05-31", "2023-06-30",
                       "2023-07-31", "2023-08-31", "2023-09-30", "2023-10-31", "2023-11-30",
                       "2023-12-31", "2024-01-31", "2024-02-29", "2024-03-31"};
    QTest::newRow("yearly on 29 February across leap years")
        << at(2024, 2, 29, 9) << 1 << std::optional<double>()
        << QStringList{"2025-02-28", "2026-02-28", "2027-02-28", "2028-02-29", "2029-02-28"};
    QTest::newRow("three-monthly on 30 November")
        << at(2024, 11, 30, 9) << 3 << std::optional<double>()
        << QStringList{"2025-02-28", "2025-05-30", "2025-08-30", "2025-11-30", "2026-02-28"};
    QTest::newRow("six-monthly on 31 August")
        << at(2023, 8, 31, 9) << 2 << std::optional<double>()
        << QStringList{"2024-02-29", "2024-08-31", "2025-02-28"};
    // 28 February is the last day of its month, so a stored 30 can be read as the day that was
    // shortened, and 30 March follows.
    QTest::newRow("a file's shortened day comes back")
        << at(2023, 2, 28, 9) << 0 << std::optional<double>(30)
        << QStringList{"2023-03-30", "2023-04-30"};
    // March has 31 days, so a schedule on the 31st could not have been shortened to the 15th. The
    // stored day is out of date and the date's own day counts.
    QTest::newRow("a day set by hand wins over a stale one")
        << at(2023, 3, 15, 9) << 0 << std::optional<double>(31)
        << QStringList{"2023-04-15", "2023-05-15"};
    QTest::newRow("a stored day no month has is ignored")
        << at(2023, 2, 28, 9) << 0 << std::optional<double>(45)
        << QStringList{"2023-03-28", "2023-04-28"};
}

// Each acknowledgement is saved and read back, as the data file does between two of them.
void TestEvent::acknowledgingKeepsTheScheduleDay()
{
    QFETCH(QDateTime, date);
    QFETCH(int, period);
    QFETCH(std::optional<double>, scheduleDay);
    QFETCH(QStringList, instances);
    FakeUserNotificationCenter center;
    auto e = std::make_shared<QNP_Event>(makeEvent(QStringLiteral("E1"), date, true, period));
    e->scheduleDay = scheduleDay;
    QStringList seen;
    for (qsizetype i = 0; i < instances.size(); ++i) {
        QVERIFY(e->acknowledge(QStringLiteral("Boiler")));
        QCOMPARE(e->date->time(), QTime(9, 0));
        seen << e->date->toString(QStringLiteral("yyyy-MM-dd"));
        WriteContext ctx;
        // The event is replaced by one read from its own JSON, so the schedule day lasts through
        // the loop if it is both written and read.
        e = QNP_Event::fromJson(e->toJson(ctx), ReadContext{});
        QVERIFY(e);
    }
    QCOMPARE(seen, instances);
    QCOMPARE(center.find(QStringLiteral("E1"))->deliveryDate, *e->date);
}

// Acknowledging a one-off event withdraws its reminder, taking it back brings it back, and a
// load schedules none for it.
void TestEvent::acknowledgedOneOffSendsNoReminder()
{
    FakeUserNotificationCenter center;
    auto e = std::make_shared<QNP_Event>(makeEvent(QStringLiteral("E1"), at(2031, 5, 6, 9)));
    e->scheduleSystemNotificationForItem(QStringLiteral("Boiler"));
    QVERIFY(e->acknowledge(QStringLiteral("Boiler")));
    QVERIFY(!center.find(QStringLiteral("E1")));

    auto repeating = std::make_shared<QNP_Event>(
        makeEvent(QStringLiteral("R1"), at(2031, 5, 6, 9), true, QNP_Event::Monthly));
    // Only a one-off event is acknowledged by its flag; a repeating one moves on instead.
    repeating->acked = true;
    // The centre is empty at this point, so the one reminder counted below comes from the rebuild:
    // the acknowledged one-off gets none, and the repeating event gets one in spite of its flag.
    QNP_Event::rebuildSystemNotifications({e, repeating}, [](const QString&) { return QString(); },
                                          QStringLiteral("1"), {});
    QCOMPARE(center.scheduledNotifications().size(), 1);
    QVERIFY(center.find(QStringLiteral("R1")));

    // On a one-off, acknowledge works as a switch. The first call left the date alone, so the
    // second can restore the reminder for the same moment.
    QVERIFY(e->acknowledge(QStringLiteral("Boiler")));
    QCOMPARE(center.find(QStringLiteral("E1"))->deliveryDate, at(2031, 5, 6, 9));
}

void TestEvent::reminderCarriesEventTexts_data()
{
    QTest::addColumn<bool>("repeats");
    QTest::addColumn<std::optional<double>>("period");
    QTest::addColumn<int>("repeatMonths");
    // Period 1 would mean twelve months, but with the repeat switch off it is ignored.
    QTest::newRow("one-off") << false << std::optional<double>(1) << 0;
    QTest::newRow("monthly") << true << std::optional<double>(0) << 1;
    QTest::newRow("no period is monthly") << true << std::optional<double>() << 1;
    QTest::newRow("yearly") << true << std::optional<double>(1) << 12;
    QTest::newRow("six-monthly") << true << std::optional<double>(2) << 6;
    QTest::newRow("three-monthly") << true << std::optional<double>(3) << 3;
    // This differs from acknowledging, where period 7 moves the date on by one month: the reminder
    // itself is not set to repeat.
    QTest::newRow("unknown period repeats never") << true << std::optional<double>(7) << 0;
}

void TestEvent::reminderCarriesEventTexts()
{
    QFETCH(bool, repeats);
    QFETCH(std::optional<double>, period);
    QFETCH(int, repeatMonths);
    FakeUserNotificationCenter center;
    const QNP_Event e = makeEvent(QStringLiteral("E1"), at(2024, 5, 6, 9, 30), repeats, period);
    e.scheduleSystemNotificationForItem(QStringLiteral("Lawn mower"));

    UserNotification expected;
    expected.identifier = QStringLiteral("E1");
    expected.title = QStringLiteral("Ashgrove Stowbook");
    expected.subtitle = QStringLiteral("Lawn mower");
    expected.informativeText = QStringLiteral("Service E1");
    expected.deliveryDate = at(2024, 5, 6, 9, 30);
    expected.deliveryRepeatMonths = repeatMonths;
    QCOMPARE(center.scheduledNotifications(), QList<UserNotification>{expected});
}

void TestEvent::reminderIsReplacedAndWithdrawn()
{
    FakeUserNotificationCenter center;
    QNP_Event other = makeEvent(QStringLiteral("E2"), at(2024, 7, 1));
    other.scheduleSystemNotificationForItem(QString());
    QNP_Event e = makeEvent(QStringLiteral("E1"), at(2024, 5, 6, 9, 30), true, 0);
    e.scheduleSystemNotificationForItem(QStringLiteral("Boiler"));

    // Scheduling again under the same ID replaces the reminder: with E2 still present the count is
    // 2, not 3.
    e.date = at(2024, 6, 6, 9, 30);
    e.scheduleSystemNotificationForItem(QStringLiteral("Boiler"));
    QCOMPARE(center.scheduledNotifications().size(), 2);
    QCOMPARE(center.find(QStringLiteral("E1"))->deliveryDate, at(2024, 6, 6, 9, 30));

    // With the switch off, the scheduling call removes the existing reminder, so it can be called
    // after an edit whichever way the switch was turned.
    e.createNotification = false;
    e.scheduleSystemNotificationForItem(QStringLiteral("Boiler"));
    QVERIFY(!center.find(QStringLiteral("E1")));

    other.withdrawSystemNotification();
    QVERIFY(center.scheduledNotifications().isEmpty());
}

void TestEvent::eventWithoutIdOrDateGetsNoReminder()
{
    FakeUserNotificationCenter center;
    QNP_Event e = makeEvent(QStringLiteral("E1"), at(2024, 5, 6));
    e.scheduleSystemNotificationForItem(QString());
    e.date.reset();
    e.scheduleSystemNotificationForItem(QString());
    QVERIFY(center.scheduledNotifications().isEmpty());

    QNP_Event anonymous = makeEvent(QString(), at(2024, 5, 6));
    // makeEvent stored an empty string as the ID; reset makes the ID absent, which is a different
    // state.
    anonymous.ID.reset();
    anonymous.scheduleSystemNotificationForItem(QString());
    QVERIFY(center.scheduledNotifications().isEmpty());
}

void TestEvent::rebuildKeepsOnlyRemindersOfPresentEvents()
{
    FakeUserNotificationCenter center;
    const QNP_Event deleted = makeEvent(QStringLiteral("GONE"), at(2024, 5, 1));
    deleted.scheduleSystemNotificationForItem(QStringLiteral("Old item"));

    auto kept =
        std::make_shared<QNP_Event>(makeEvent(QStringLiteral("E1"), at(2024, 5, 6), true, 1));
    auto silent = std::make_shared<QNP_Event>(makeEvent(QStringLiteral("E2"), at(2024, 5, 7)));
    silent->createNotification = false;
    // Its item ID, ITEM-E3, is missing from names, so the lookup returns an empty string. The
    // event still gets a reminder, with an empty subtitle.
    auto orphan = std::make_shared<QNP_Event>(makeEvent(QStringLiteral("E3"), at(2024, 5, 8)));
    const QHash<QString, QString> names{{QStringLiteral("ITEM-E1"), QStringLiteral("Piano")}};
    // The null entry has to be passed over and E2 has its reminder switched off, which leaves E1
    // and E3. The reminder for GONE goes because its event is not in the list.
    QNP_Event::rebuildSystemNotifications(
        QList<std::shared_ptr<QNP_Event>>{kept, silent, nullptr, orphan},
        [&](const QString& id) { return names.value(id); }, QStringLiteral("1"), {});

    const auto scheduled = center.scheduledNotifications();
    QCOMPARE(scheduled.size(), 2);
    QCOMPARE(scheduled[0].identifier, QStringLiteral("E1"));
    QCOMPARE(scheduled[0].subtitle, QStringLiteral("Piano"));
    QCOMPARE(scheduled[0].deliveryRepeatMonths, 12);
    QCOMPARE(scheduled[1].identifier, QStringLiteral("E3"));
    QCOMPARE(scheduled[1].subtitle, QString());
}

QTEST_GUILESS_MAIN(TestEvent)
#include "tst_event.moc"
