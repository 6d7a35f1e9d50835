#pragma once

#include <QDateTime>

#include <optional>

class QCalendar;

// Calendar operations on local dates, all in one Gregorian calendar for the process. The
// instance operations take the date they work on as their first argument; an invalid date gives
// an invalid result.
class NSDate {
public:
    NSDate() = delete;

    static const QCalendar& gregorianCalendar();

    // Components outside their range roll over (day 32 of January is 1 February, month 13 is
    // January of the next year), as the week bounds and the schedules rely on.
    static QDateTime dateWithYearMonthDay(int year, int month, int day);
    static QDateTime dateWithYearMonthDayHourMinute(int year, int month, int day, int hour,
                                                    int minute);
    static QDateTime dateWithYearMonth(int year, int month);

    // Years from the other date to the date, counted between the first days of their months,
    // rounded to two decimals; negative when the other date lies in a later month.
    static double yearsAfterDate(const QDateTime& date, const QDateTime& other);
    // Both ends inclusive, to the exact instant.
    static bool isBetweenDates(const QDateTime& date, const QDateTime& start, const QDateTime& end);
    // Whole calendar months from the other date's month to the date's month; never negative.
    static int monthsAfterDate(const QDateTime& date, const QDateTime& other);

    // Later than Clock::now(); a missing or invalid date is not in the future.
    static bool isInFuture(const std::optional<QDateTime>& date);

    static QDateTime dateFloor(const QDateTime& date);
    static QDateTime dateCeil(const QDateTime& date);
    // Weeks run from Sunday to Saturday.
    static QDateTime startOfWeek(const QDateTime& date);
    static QDateTime endOfWeek(const QDateTime& date);
    static QDateTime startOfMonth(const QDateTime& date);
    static QDateTime endOfMonth(const QDateTime& date);
    static QDateTime startOfYear(const QDateTime& date);
    static QDateTime endOfYear(const QDateTime& date);

    // Fixed numbers of seconds, not calendar days: across a daylight-saving change the clock
    // time shifts by the difference.
    static QDateTime previousDay(const QDateTime& date);
    static QDateTime nextDay(const QDateTime& date);
    static QDateTime previousWeek(const QDateTime& date);
    static QDateTime nextWeek(const QDateTime& date);

    // The date's day in the month that many months earlier or later, clamped to that month's
    // length, at 00:00:00; the time of day is dropped.
    static QDateTime previousMonth(const QDateTime& date, unsigned count = 1);
    static QDateTime nextMonth(const QDateTime& date, unsigned count = 1);

    // Sunday 1 to Saturday 7.
    static int weekday(QDate day);
    // The calendar day of the given components with the same rollover as dateWithYearMonthDay.
    static QDate dayFromComponents(int year, int month, int day);
    // The given day of a month (which rolls over into neighbouring years), or the month's last
    // day when the month is shorter.
    static QDate clampedDayOfMonth(int year, int month, int day);
    // The day at 00:00:00 local time (the first moment of the day where midnight is skipped).
    static QDateTime startOfDay(QDate day);
    // That wall-clock time of the day in local time; a time the clock skips at a daylight-saving
    // change counts on from the start of the day, as a clock that did not skip would.
    static QDateTime localDateTime(QDate day, QTime time);
    // The wall-clock time of day that localDateTime made the date from: its own, except just
    // after a skip, where it stands for the skipped time counted on from the start of the day
    // (on the day 02:00 jumps to 03:00, 03:30 gives 02:30). A time the clock really showed in
    // that stretch reads the same way: the instant cannot tell the two apart.
    static QTime wallClockTime(const QDateTime& date);
};
