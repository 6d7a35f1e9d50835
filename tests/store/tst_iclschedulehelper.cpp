/*
 * Checks which dates a recurring schedule yields inside a window. Each row supplies a schedule
 * map, the window's two ends and the expected days as ISO text; the test function makes one call
 * to generateScheduleDates per row and compares the whole list, order included. The rows fix the
 * edge rules: the window's last day is inside, monthly and yearly schedules return their own start
 * while weekly, weekday and three-monthly ones don't, and a day that a month lacks becomes that
 * month's last day.
 */
#include "store/ICLScheduleHelper.h"

#include <QTest>

// Runs once per time zone (see CMakeLists.txt); every date is local 00:00 of its day.
class TestScheduleHelper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void generatesDates_data();
    void generatesDates();
};

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime);
}

using H = ICLScheduleHelper;

// The end and options entries are in the map even when a row gives none: an invalid QVariant then
// stands for no end date and an empty list for no chosen weekdays.
QVariantMap schedule(int type, const QDateTime& start, const QVariant& end = {},
                     const QVariantList& options = {})
{
    return {{QString::fromLatin1(H::TypeKey), type},
            {QString::fromLatin1(H::StartDateKey), start},
            {QString::fromLatin1(H::EndDateKey), end},
            {QString::fromLatin1(H::OptionsKey), options}};
}

} // namespace

void TestScheduleHelper::generatesDates_data()
{
    QTest::addColumn<QVariantMap>("schedule");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QStringList>("days");
    // 1 is Monday and 3 is Wednesday, as in QDate::dayOfWeek. 16 December 2024 is a Monday and 8
    // January 2025 a Wednesday, so both ends of the window are themselves expected.
    const QVariantList mondayAndWednesday{1, 3};

    // Every type over a window that crosses a year end.
    QTest::newRow("weekdays Monday and Wednesday, from a Monday")
        << schedule(H::Weekdays, at(2024, 11, 1), {}, mondayAndWednesday) << at(2024, 12, 16)
        << at(2025, 1, 8) << QStringList{"2024-12-16", "2024-12-18", "2024-12-23", "2024-12-25",
                                         "2024-12-30", "2025-01-01", "2025-01-06", "2025-01-08"};
    QTest::newRow("weekly on the start's weekday")
        << schedule(H::Weekly, at(2024, 11, 1)) << at(2024, 12, 18) << at(2025, 1, 10)
        << QStringList{"2024-12-20", "2024-12-27", "2025-01-03", "2025-01-10"};
    // Steps of 14 days run from the start, not from the window: 1, 15 and 29 November, 13 December
    // and then the 27th, the first one on or after the 16th.
    QTest::newRow("fortnightly keeps the start's fortnights")
        << schedule(H::Fortnightly, at(2024, 11, 1)) << at(2024, 12, 16) << at(2025, 1, 31)
        << QStringList{"2024-12-27", "2025-01-10", "2025-01-24"};
    QTest::newRow("monthly searched after the anchor day")
        << schedule(H::Monthly, at(2024, 10, 15)) << at(2024, 11, 20) << at(2025, 2, 20)
        << QStringList{"2024-12-15", "2025-01-15", "2025-02-15"};
    // The cut to 30 June and 30 September must not carry on: the last date is 31 December again,
    // so the day has to come from the start and not from the previous date.
    QTest::newRow("three-monthly from 31 December, searched from 1 January")
        << schedule(H::Quarterly, at(2024, 12, 31)) << at(2025, 1, 1) << at(2025, 12, 31)
        << QStringList{"2025-03-31", "2025-06-30", "2025-09-30", "2025-12-31"};
    // 15 November is left out although the window opens on it: the first date of a three-monthly
    // schedule is three months after its start.
    QTest::newRow("three-monthly from its start")
        << schedule(H::Quarterly, at(2024, 11, 15)) << at(2024, 11, 15) << at(2025, 9, 1)
        << QStringList{"2025-02-15", "2025-05-15", "2025-08-15"};
    QTest::newRow("yearly before the anniversary")
        << schedule(H::Yearly, at(2023, 12, 10)) << at(2024, 1, 1) << at(2026, 12, 31)
        << QStringList{"2024-12-10", "2025-12-10", "2026-12-10"};

    // Days of month that some months lack.
    QTest::newRow("monthly from 31 January")
        << schedule(H::Monthly, at(2023, 1, 31)) << at(2023, 1, 31) << at(2023, 5, 31)
        << QStringList{"2023-01-31", "2023-02-28", "2023-03-31", "2023-04-30", "2023-05-31"};
    QTest::newRow("monthly from 31 January, leap year")
        << schedule(H::Monthly, at(2024, 1, 31)) << at(2024, 1, 31) << at(2024, 3, 31)
        << QStringList{"2024-01-31", "2024-02-29", "2024-03-31"};
    QTest::newRow("yearly from 29 February")
        << schedule(H::Yearly, at(2024, 2, 29)) << at(2024, 2, 29) << at(2028, 2, 29)
        << QStringList{"2024-02-29", "2025-02-28", "2026-02-28", "2027-02-28", "2028-02-29"};

    // Where the search starts.
    QTest::newRow("monthly searched before the anchor day")
        << schedule(H::Monthly, at(2024, 1, 15)) << at(2024, 3, 10) << at(2024, 4, 30)
        << QStringList{"2024-03-15", "2024-04-15"};
    QTest::newRow("monthly window opening before the start")
        << schedule(H::Monthly, at(2024, 6, 10)) << at(2024, 1, 1) << at(2024, 8, 10)
        << QStringList{"2024-06-10", "2024-07-10", "2024-08-10"};
    QTest::newRow("yearly window opening before the start")
        << schedule(H::Yearly, at(2024, 6, 10)) << at(2024, 1, 1) << at(2026, 1, 1)
        << QStringList{"2024-06-10", "2025-06-10"};
    // Unlike in the monthly and yearly rows above, the start on 10 June isn't expected; the first
    // date is three months later.
    QTest::newRow("three-monthly window opening before the start")
        << schedule(H::Quarterly, at(2024, 6, 10)) << at(2024, 1, 1) << at(2024, 12, 31)
        << QStringList{"2024-09-10", "2024-12-10"};
    QTest::newRow("three-monthly searched months after the start")
        << schedule(H::Quarterly, at(2024, 1, 15)) << at(2024, 6, 20) << at(2024, 12, 31)
        << QStringList{"2024-07-15", "2024-10-15"};
    QTest::newRow("three-monthly searched in a month of the schedule")
        << schedule(H::Quarterly, at(2024, 1, 15)) << at(2024, 7, 10) << at(2024, 12, 31)
        << QStringList{"2024-07-15", "2024-10-15"};
    QTest::newRow("weekly from its own start")
        << schedule(H::Weekly, at(2024, 5, 1)) << at(2024, 5, 1) << at(2024, 5, 31)
        << QStringList{"2024-05-08", "2024-05-15", "2024-05-22", "2024-05-29"};
    // The nearest Friday, 3 May, isn't expected. The first date is 10 May, the first Friday at
    // least seven days after the start.
    QTest::newRow("weekly on a chosen Friday from its own start")
        << schedule(H::Weekly, at(2024, 5, 1), {}, {5}) << at(2024, 5, 1) << at(2024, 5, 31)
        << QStringList{"2024-05-10", "2024-05-17", "2024-05-24", "2024-05-31"};
    QTest::newRow("weekdays from their own start skip that day")
        << schedule(H::Weekdays, at(2024, 5, 6), {}, {1}) << at(2024, 5, 6) << at(2024, 5, 20)
        << QStringList{"2024-05-13", "2024-05-20"};
    // 9 May 2024 is a Thursday and so are both expected days, though the anchor is a Monday: with
    // no weekday chosen, the dates lie 7 and 14 days after the window's opening.
    QTest::newRow("weekdays without options are weekly")
        << schedule(H::Weekdays, at(2024, 5, 6)) << at(2024, 5, 9) << at(2024, 5, 23)
        << QStringList{"2024-05-16", "2024-05-23"};

    // Where it ends.
    QTest::newRow("end date earlier than the window")
        << schedule(H::Monthly, at(2024, 1, 1), at(2024, 3, 15)) << at(2024, 1, 1)
        << at(2024, 12, 31) << QStringList{"2024-01-01", "2024-02-01", "2024-03-01"};
    // 15 January is expected although the window opens at 14:30 that day, so the window's opening
    // has to be cut to midnight as well as the dates.
    QTest::newRow("times of day are dropped")
        << schedule(H::Monthly, at(2024, 1, 15, 14, 30)) << at(2024, 1, 15, 14, 30)
        << at(2024, 3, 15, 14, 30) << QStringList{"2024-01-15", "2024-02-15", "2024-03-15"};
    // The next date after 15 January is 15 February, past the window's end on the 20th.
    QTest::newRow("first date after the window")
        << schedule(H::Monthly, at(2024, 1, 15)) << at(2024, 1, 16) << at(2024, 1, 20)
        << QStringList{};
    QTest::newRow("no schedule") << schedule(H::None, at(2024, 1, 15)) << at(2024, 1, 1)
                                 << at(2025, 1, 1) << QStringList{};
    QTest::newRow("unknown type") << schedule(9, at(2024, 1, 15)) << at(2024, 1, 1)
                                  << at(2025, 1, 1) << QStringList{};
    QTest::newRow("window backwards") << schedule(H::Monthly, at(2024, 1, 15)) << at(2025, 1, 1)
                                      << at(2024, 1, 1) << QStringList{};
    QTest::newRow("no anchor") << schedule(H::Monthly, QDateTime()) << at(2024, 1, 1)
                               << at(2025, 1, 1) << QStringList{};
}

void TestScheduleHelper::generatesDates()
{
    QFETCH(QVariantMap, schedule);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(QStringList, days);
    const QList<QDateTime> dates = H::generateScheduleDates(schedule, from, to);
    QStringList got;
    for (const QDateTime& date : dates) {
        // The time is checked here because the text below keeps only the day. A failed QCOMPARE
        // returns from the test function, so a row ends at its first wrong time.
        QCOMPARE(date.time(), QTime(0, 0));
        got.append(date.date().toString(Qt::ISODate));
    }
    QCOMPARE(got, days);
}

QTEST_GUILESS_MAIN(TestScheduleHelper)
#include "tst_iclschedulehelper.moc"
