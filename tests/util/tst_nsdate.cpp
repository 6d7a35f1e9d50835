/*
 * Checks how NSDate makes dates, finds day, week, month and year bounds, moves by months and
 * measures or compares dates, all in local time. Qt Test pairs a test slot with the slot of the
 * same name ending in _data: that one fills a table, and the test runs once per row and fetches
 * the columns by name. Inputs and expectations are both built with at(), so they follow the zone
 * of the run. The clock change test has no table and walks the zone's own transitions instead. The
 * isInFuture test depends on the current time and therefore sets up a FakeClock.
 */
#include "support/FakeClock.h"

#include "util/NSDate.h"

#include <QTest>
#include <QTimeZone>

#include <functional>

// Runs once per time zone (see CMakeLists.txt): every bound and move is local wall-clock time.
class TestNSDate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void makesDates_data();
    void makesDates();
    void boundsAndMoves_data();
    void boundsAndMoves();
    void measures_data();
    void measures();
    void isBetweenDatesIncludesBothEnds_data();
    void isBetweenDatesIncludesBothEnds();
    void dayAndWeekStepsAreFixedSecondsAcrossClockChanges();
    void isInFuture_data();
    void isInFuture();
};

namespace {

// The time defaults to midnight, so an expected start of a day, month or year needs only its date.
// QDate does not roll over: day 32 would make an invalid date, so expectations must name the date
// that is really reached.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::LocalTime);
}

using Operation = std::function<QDateTime(const QDateTime&)>;

} // namespace

void TestNSDate::makesDates_data()
{
    QTest::addColumn<QDateTime>("made");
    QTest::addColumn<QDateTime>("expected");
    // NSDate is called while the table is being filled, so each row already carries the result and
    // makesDates() only compares.
    QTest::newRow("day") << NSDate::dateWithYearMonthDay(2024, 5, 6) << at(2024, 5, 6);
    QTest::newRow("day 32 rolls into the next month")
        << NSDate::dateWithYearMonthDay(2024, 1, 32) << at(2024, 2, 1);
    // Day 0 is the day before 1 March, and 2024 is a leap year, so the result is the 29th.
    QTest::newRow("day 0 is the last of the month before")
        << NSDate::dateWithYearMonthDay(2024, 3, 0) << at(2024, 2, 29);
    QTest::newRow("month 13 is January of the next year")
        << NSDate::dateWithYearMonthDay(2024, 13, 1) << at(2025, 1, 1);
    QTest::newRow("month 0 is December of the year before")
        << NSDate::dateWithYearMonthDay(2024, 0, 15) << at(2023, 12, 15);
    QTest::newRow("hour and minute")
        << NSDate::dateWithYearMonthDayHourMinute(2024, 5, 6, 9, 30) << at(2024, 5, 6, 9, 30);
    // 24:05 on 31 December is 00:05 on the day after, a carry that runs through day, month and
    // year at once.
    QTest::newRow("hour 24 rolls into the next day")
        << NSDate::dateWithYearMonthDayHourMinute(2024, 12, 31, 24, 5) << at(2025, 1, 1, 0, 5);
    QTest::newRow("month start") << NSDate::dateWithYearMonth(2024, 2) << at(2024, 2, 1);
}

void TestNSDate::makesDates()
{
    QFETCH(QDateTime, made);
    QFETCH(QDateTime, expected);
    QCOMPARE(made, expected);
}

// The function under test is itself a column, so one test body serves all bounds and moves.
void TestNSDate::boundsAndMoves_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QDateTime>("expected");

    // Qt Test checks that a value's type is exactly its column's type. Storing the functions as
    // Operation gives them that type; a bare function pointer or lambda in a row would stop the
    // run, which is also why the month moves below are wrapped in Operation(...).
    const Operation floor = NSDate::dateFloor, ceil = NSDate::dateCeil;
    const Operation startOfWeek = NSDate::startOfWeek, endOfWeek = NSDate::endOfWeek;
    const Operation startOfMonth = NSDate::startOfMonth, endOfMonth = NSDate::endOfMonth;
    const Operation startOfYear = NSDate::startOfYear, endOfYear = NSDate::endOfYear;
    // An Operation takes only a date, so the number of months is bound into the returned lambda by
    // value.
    auto next = [](unsigned n) {
        return [n](const QDateTime& d) { return NSDate::nextMonth(d, n); };
    };
    auto previous = [](unsigned n) {
        return [n](const QDateTime& d) { return NSDate::previousMonth(d, n); };
    };

    QTest::newRow("floor") << floor << at(2024, 5, 6, 15, 30, 12) << at(2024, 5, 6);
    // The end of a day is its last whole second. at() leaves the milliseconds at zero, so
    // 23:59:59.999 would not compare equal.
    QTest::newRow("ceil") << ceil << at(2024, 5, 6, 15, 30, 12) << at(2024, 5, 6, 23, 59, 59);
    // Weeks run from Sunday to Saturday. 5 May 2024 is a Sunday and so its own week start, while
    // Monday the 6th goes back one day.
    QTest::newRow("week of a Sunday starts that day")
        << startOfWeek << at(2024, 5, 5, 10) << at(2024, 5, 5);
    QTest::newRow("week of a Monday starts the Sunday before")
        << startOfWeek << at(2024, 5, 6, 10) << at(2024, 5, 5);
    QTest::newRow("week of a Sunday ends on Saturday")
        << endOfWeek << at(2024, 5, 5) << at(2024, 5, 11, 23, 59, 59);
    QTest::newRow("week of a Monday ends on Saturday")
        << endOfWeek << at(2024, 5, 6) << at(2024, 5, 11, 23, 59, 59);
    // 2 May 2024 is a Thursday, four days after Sunday 28 April.
    QTest::newRow("week start rolls into the month before")
        << startOfWeek << at(2024, 5, 2) << at(2024, 4, 28);
    QTest::newRow("week end rolls into the month after")
        << endOfWeek << at(2024, 4, 30) << at(2024, 5, 4, 23, 59, 59);
    QTest::newRow("week start rolls into the year before")
        << startOfWeek << at(2025, 1, 1) << at(2024, 12, 29);
    QTest::newRow("month start") << startOfMonth << at(2024, 2, 17, 8) << at(2024, 2, 1);
    QTest::newRow("leap February ends on the 29th")
        << endOfMonth << at(2024, 2, 1) << at(2024, 2, 29, 23, 59, 59);
    QTest::newRow("February ends on the 28th")
        << endOfMonth << at(2023, 2, 10) << at(2023, 2, 28, 23, 59, 59);
    // 2100 is divisible by 100 but not by 400, so February keeps 28 days.
    QTest::newRow("2100 is no leap year")
        << endOfMonth << at(2100, 2, 10) << at(2100, 2, 28, 23, 59, 59);
    QTest::newRow("year start") << startOfYear << at(2024, 7, 4, 12) << at(2024, 1, 1);
    QTest::newRow("year end") << endOfYear << at(2024, 7, 4, 12) << at(2024, 12, 31, 23, 59, 59);
    // A month move cuts the day to the length of the target month and sets the time to midnight:
    // 31 January 15:30 becomes 28 February 00:00.
    QTest::newRow("31 January plus one month")
        << Operation(next(1)) << at(2023, 1, 31, 15, 30) << at(2023, 2, 28);
    QTest::newRow("31 January plus one month, leap year")
        << Operation(next(1)) << at(2024, 1, 31, 15, 30) << at(2024, 2, 29);
    QTest::newRow("29 February plus twelve months")
        << Operation(next(12)) << at(2020, 2, 29) << at(2021, 2, 28);
    QTest::newRow("plus thirteen months across a year")
        << Operation(next(13)) << at(2023, 11, 30) << at(2024, 12, 30);
    QTest::newRow("plus no month drops the time")
        << Operation(next(0)) << at(2024, 5, 6, 9, 30) << at(2024, 5, 6);
    QTest::newRow("31 March minus one month")
        << Operation(previous(1)) << at(2024, 3, 31) << at(2024, 2, 29);
    QTest::newRow("minus one month across a year")
        << Operation(previous(1)) << at(2024, 1, 15, 23, 59) << at(2023, 12, 15);
    // 24 of the 25 months lead from May 2024 to May 2022 and the last one to April, which has 30
    // days, so the 31st becomes the 30th.
    QTest::newRow("minus 25 months")
        << Operation(previous(25)) << at(2024, 5, 31) << at(2022, 4, 30);
    // An invalid date must come back invalid. Two invalid QDateTime values compare equal, so
    // QCOMPARE can check this.
    QTest::newRow("no date stays no date") << Operation(next(1)) << QDateTime() << QDateTime();
    QTest::newRow("no date has no week") << endOfWeek << QDateTime() << QDateTime();
}

void TestNSDate::boundsAndMoves()
{
    QFETCH(Operation, operation);
    QFETCH(QDateTime, date);
    QFETCH(QDateTime, expected);
    QCOMPARE(operation(date), expected);
}

void TestNSDate::measures_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QDateTime>("other");
    QTest::addColumn<double>("years");
    QTest::addColumn<int>("months");
    // Day and hour are ignored: 1 March 2021 is less than a year after 15 March 2020, yet the
    // result is a full year and 12 months.
    QTest::newRow("only months count") << at(2021, 3, 1) << at(2020, 3, 15, 18) << 1.0 << 12;
    QTest::newRow("half a year") << at(2021, 1, 1) << at(2020, 7, 1) << 0.5 << 6;
    // Years turn negative when the first date is the earlier one, but months stop at 0.
    QTest::newRow("half a year back") << at(2020, 7, 1) << at(2021, 1, 1) << -0.5 << 0;
    QTest::newRow("eleven months round to two decimals")
        << at(2020, 12, 31) << at(2020, 1, 1) << 0.92 << 11;
    QTest::newRow("ten years of mean length") << at(2020, 1, 1) << at(2010, 1, 1) << 10.0 << 120;
    QTest::newRow("same month") << at(2024, 5, 31, 23) << at(2024, 5, 1) << 0.0 << 0;
    QTest::newRow("across a year end") << at(2021, 1, 2) << at(2020, 12, 30) << 0.08 << 1;
    // The value fits the time between the month starts over a mean year: 1 January to 1 March is
    // 59 days, and 59 / 365.25 gives 0.16. Two twelfths would round to 0.17.
    QTest::newRow("earlier in the year") << at(2021, 1, 10) << at(2021, 3, 10) << -0.16 << 0;
}

void TestNSDate::measures()
{
    QFETCH(QDateTime, date);
    QFETCH(QDateTime, other);
    QFETCH(double, years);
    QFETCH(int, months);
    // QCOMPARE on doubles allows a small relative difference. Against 0.0 that shrinks to nothing,
    // so the same-month row needs an exact zero.
    QCOMPARE(NSDate::yearsAfterDate(date, other), years);
    QCOMPARE(NSDate::monthsAfterDate(date, other), months);
}

void TestNSDate::isBetweenDatesIncludesBothEnds_data()
{
    const QDateTime start = at(2024, 3, 1, 12), end = at(2024, 3, 31, 12);
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<bool>("between");
    QTest::newRow("at the start") << start << start << end << true;
    QTest::newRow("at the end") << end << start << end << true;
    QTest::newRow("inside") << at(2024, 3, 15) << start << end << true;
    // A millisecond is the finest step QDateTime holds, so this row and the next pin both ends
    // exactly.
    QTest::newRow("a moment before the start") << start.addMSecs(-1) << start << end << false;
    QTest::newRow("a moment after the end") << end.addMSecs(1) << start << end << false;
    // Swapped ends are not put in order; no date is both after 31 March and before 1 March.
    QTest::newRow("ends swapped") << at(2024, 3, 15) << end << start << false;
}

void TestNSDate::isBetweenDatesIncludesBothEnds()
{
    QFETCH(QDateTime, date);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(bool, between);
    QCOMPARE(NSDate::isBetweenDates(date, start, end), between);
}

// Noon of the day before each clock change of 2024: a day or week step lasts exactly its
// seconds, so the wall-clock time moves by the change, while a month move stays on 00:00.
void TestNSDate::dayAndWeekStepsAreFixedSecondsAcrossClockChanges()
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const auto changes = zone.transitions(at(2024, 1, 1), at(2024, 12, 31));
    // Without a transition the loop would not run and the test would pass unchecked, so it reports
    // a skip.
    if (changes.isEmpty())
        QSKIP("the local zone has no clock change in 2024");
    for (const auto& change : changes) {
        // Only the date is kept from this value; the time is set to noon below, so that the next
        // 24 hours contain the change.
        const QDateTime noonBefore = change.atUtc.toLocalTime().addDays(-1);
        const QDateTime before = QDateTime(noonBefore.date(), QTime(12, 0), Qt::LocalTime);
        // Offset after the change minus offset before it, in seconds. Where clocks go forward an
        // hour this is 3600, and noon plus 86400 seconds reads 13:00.
        const int shift = change.offsetFromUtc - zone.offsetFromUtc(before);
        // With a shift of zero, the time checks below could not tell fixed seconds from a kept
        // wall-clock time.
        QVERIFY(shift != 0);

        const QDateTime dayOn = NSDate::nextDay(before);
        QCOMPARE(before.secsTo(dayOn), 86400);
        QCOMPARE(dayOn.time(), QTime(12, 0).addSecs(shift));
        QCOMPARE(NSDate::previousDay(dayOn), before);

        const QDateTime weekOn = NSDate::nextWeek(before);
        QCOMPARE(before.secsTo(weekOn), 7 * 86400);
        QCOMPARE(weekOn.time(), QTime(12, 0).addSecs(shift));
        QCOMPARE(NSDate::previousWeek(weekOn), before);

        const QDateTime monthOn = NSDate::nextMonth(before);
        QCOMPARE(monthOn.time(), QTime(0, 0));
        // QDate::addMonths() cuts the day to the month's length too, so this also holds for a
        // 31st.
        QCOMPARE(monthOn.date(), before.date().addMonths(1));
    }
}

void TestNSDate::isInFuture_data()
{
    QTest::addColumn<std::optional<QDateTime>>("date");
    QTest::addColumn<bool>("expected");
    // Must be the same instant as the FakeClock in isInFuture(), or the row for now would no
    // longer test equality, which counts as not in the future.
    const QDateTime now = at(2024, 6, 1, 12);
    QTest::newRow("a second later") << std::optional<QDateTime>(now.addSecs(1)) << true;
    QTest::newRow("now") << std::optional<QDateTime>(now) << false;
    QTest::newRow("earlier") << std::optional<QDateTime>(now.addDays(-1)) << false;
    QTest::newRow("missing") << std::optional<QDateTime>() << false;
    QTest::newRow("invalid") << std::optional<QDateTime>(QDateTime()) << false;
}

void TestNSDate::isInFuture()
{
    QFETCH(std::optional<QDateTime>, date);
    QFETCH(bool, expected);
    // Has to exist before NSDate is asked, since the rows are fixed dates in 2024 and the real
    // time would decide otherwise.
    FakeClock clock(at(2024, 6, 1, 12));
    QCOMPARE(NSDate::isInFuture(date), expected);
}

QTEST_GUILESS_MAIN(TestNSDate)
#include "tst_nsdate.moc"
