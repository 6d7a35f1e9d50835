/*
 * Computes day, week, month and year bounds and moves dates by months. A date is split into
 * Gregorian components or reduced to its QDate, the arithmetic is done there, and the result
 * becomes local time again through startOfDay or localDateTime, which deal with times the clock
 * skips. Day and week steps bypass this and add seconds to the instant. The only state kept is the
 * calendar, made on first use.
 */
#include "NSDate.h"

#include "platform/Clock.h"

#include <QCalendar>

#include <cmath>

namespace {

constexpr qint64 secondsPerDay = 86400;
constexpr qint64 secondsPerWeek = 7 * secondsPerDay;
// Seconds of a mean tropical year.
constexpr double secondsPerYear = 31556926.0;

// Division in C++ truncates toward zero; taking one off an inexact negative quotient makes -1 / 12
// give -1, not 0. The callers need this for a remainder from 0 to b - 1.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

QCalendar::YearMonthDay parts(const QDateTime& date)
{
    return NSDate::gregorianCalendar().partsFromDate(date.date());
}

QDateTime endOf(QDate day)
{
    // The milliseconds are zero, so the bound is the start of the day's last second.
    return NSDate::localDateTime(day, QTime(23, 59, 59));
}

QDateTime movedByMonths(const QDateTime& date, qint64 months)
{
    if (!date.isValid())
        return {};
    const auto p = parts(date);
    const qint64 target = qint64(p.month) + months;
    // One is taken off so that December stays in its own year. January moved back by one gives
    // target 0, floorDiv(-1, 12) is -1, and the month becomes 0 + 12 = 12 of the year before.
    const qint64 yearShift = floorDiv(target - 1, 12);
    return NSDate::startOfDay(
        NSDate::clampedDayOfMonth(int(p.year + yearShift), int(target - 12 * yearShift), p.day));
}

} // namespace

const QCalendar& NSDate::gregorianCalendar()
{
    static const QCalendar calendar(QCalendar::System::Gregorian);
    return calendar;
}

QDate NSDate::dayFromComponents(int year, int month, int day)
{
    const qint64 yearShift = floorDiv(qint64(month) - 1, 12);
    const int normalMonth = int(month - 12 * yearShift);
    const QDate first(int(year + yearShift), normalMonth, 1, gregorianCalendar());
    // Days are counted on from the first because QDate rejects a day outside the month; day 0
    // gives the last day of the month before.
    return first.isValid() ? first.addDays(qint64(day) - 1) : QDate();
}

QDate NSDate::clampedDayOfMonth(int year, int month, int day)
{
    const QDate first = dayFromComponents(year, month, 1);
    if (!first.isValid())
        return {};
    // Read back from the date since the month may have rolled over: month 14 of 2023 is February
    // 2024, with 29 days.
    const auto p = gregorianCalendar().partsFromDate(first);
    const int length = gregorianCalendar().daysInMonth(p.month, p.year);
    return first.addDays(qBound(1, day, length) - 1);
}

int NSDate::weekday(QDate day)
{
    // Qt numbers Monday 1 to Sunday 7, so Sunday gives 7 % 7 + 1 = 1. An invalid day has number 0
    // and gives 1 as well, so callers must check validity first.
    return day.dayOfWeek(gregorianCalendar()) % 7 + 1;
}

QDateTime NSDate::localDateTime(QDate day, QTime time)
{
    if (!day.isValid() || !time.isValid())
        return {};
    const QDateTime exact(day, time, Qt::LocalTime);
    if (exact.isValid())
        return exact;
    // Where 02:00 jumps to 03:00, 02:30 is two and a half hours after midnight and lands on 03:30.
    return day.startOfDay().addMSecs(time.msecsSinceStartOfDay());
}

QTime NSDate::wallClockTime(const QDateTime& date)
{
    const QDateTime local = date.toLocalTime();
    const QDate day = local.date();
    const qint64 elapsed = day.startOfDay().msecsTo(local);
    // A day with a repeated hour can last 25 hours, more than a QTime can hold.
    if (elapsed < 0 || elapsed >= secondsPerDay * 1000)
        return local.time();
    const QTime counted = QTime::fromMSecsSinceStartOfDay(int(elapsed));
    // Only a skip earlier in the day makes the counted time lag behind the clock.
    if (counted >= local.time())
        return local.time();
    const QDateTime shown(day, counted, Qt::LocalTime);
    // A skipped time may come out invalid or moved, so both are tested. On that same day 04:30
    // counts as 03:30, which the clock did show, so 04:30 stays.
    const bool skipped = !shown.isValid() || shown.time() != counted;
    return skipped ? counted : local.time();
}

QDateTime NSDate::startOfDay(QDate day)
{
    return day.isValid() ? day.startOfDay() : QDateTime();
}

QDateTime NSDate::dateWithYearMonthDay(int year, int month, int day)
{
    return startOfDay(dayFromComponents(year, month, day));
}

QDateTime NSDate::dateWithYearMonthDayHourMinute(int year, int month, int day, int hour, int minute)
{
    // One count of minutes lets either part run over: 25:00 is 1500 minutes, so 01:00 on the next
    // day.
    const qint64 minutes = qint64(hour) * 60 + minute;
    const qint64 days = floorDiv(minutes, 24 * 60);
    const int minuteOfDay = int(minutes - days * 24 * 60);
    const QDate date = dayFromComponents(year, month, day);
    if (!date.isValid())
        return {};
    return localDateTime(date.addDays(days), QTime(minuteOfDay / 60, minuteOfDay % 60));
}

QDateTime NSDate::dateWithYearMonth(int year, int month)
{
    return dateWithYearMonthDay(year, month, 1);
}

double NSDate::yearsAfterDate(const QDateTime& date, const QDateTime& other)
{
    const auto mine = parts(date);
    const auto theirs = parts(other);
    const QDateTime from = dateWithYearMonth(theirs.year, theirs.month);
    const QDateTime to = dateWithYearMonth(mine.year, mine.month);
    if (!from.isValid() || !to.isValid())
        return 0;
    // January 2020 to January 2021 is 366 days, about 100.2 hundredths, which rounds to 1 year.
    const double hundredths = double(from.secsTo(to)) / secondsPerYear * 100;
    return double(std::round(float(hundredths))) * 0.01;
}

bool NSDate::isBetweenDates(const QDateTime& date, const QDateTime& start, const QDateTime& end)
{
    return !(date < start) && !(date > end);
}

int NSDate::monthsAfterDate(const QDateTime& date, const QDateTime& other)
{
    const auto mine = parts(date);
    const auto theirs = parts(other);
    const int months = 12 * (mine.year - theirs.year) + (mine.month - theirs.month);
    return qMax(0, months);
}

bool NSDate::isInFuture(const std::optional<QDateTime>& date)
{
    return date && date->isValid() && *date > Clock::now();
}

QDateTime NSDate::dateFloor(const QDateTime& date)
{
    return startOfDay(date.date());
}

QDateTime NSDate::dateCeil(const QDateTime& date)
{
    return endOf(date.date());
}

QDateTime NSDate::startOfWeek(const QDateTime& date)
{
    const QDate day = date.date();
    // Wednesday is 4, so 1 - 4 goes back three days to Sunday.
    return day.isValid() ? startOfDay(day.addDays(1 - weekday(day))) : QDateTime();
}

QDateTime NSDate::endOfWeek(const QDateTime& date)
{
    const QDate day = date.date();
    return day.isValid() ? endOf(day.addDays(7 - weekday(day))) : QDateTime();
}

QDateTime NSDate::startOfMonth(const QDateTime& date)
{
    const auto p = parts(date);
    return p.isValid() ? dateWithYearMonth(p.year, p.month) : QDateTime();
}

QDateTime NSDate::endOfMonth(const QDateTime& date)
{
    const auto p = parts(date);
    if (!p.isValid())
        return {};
    return endOf(QDate(p.year, p.month, gregorianCalendar().daysInMonth(p.month, p.year),
                       gregorianCalendar()));
}

QDateTime NSDate::startOfYear(const QDateTime& date)
{
    const auto p = parts(date);
    return p.isValid() ? dateWithYearMonthDay(p.year, 1, 1) : QDateTime();
}

QDateTime NSDate::endOfYear(const QDateTime& date)
{
    const auto p = parts(date);
    return p.isValid() ? endOf(QDate(p.year, 12, 31, gregorianCalendar())) : QDateTime();
}

QDateTime NSDate::previousDay(const QDateTime& date)
{
    return date.addSecs(-secondsPerDay);
}

QDateTime NSDate::nextDay(const QDateTime& date)
{
    return date.addSecs(secondsPerDay);
}

QDateTime NSDate::previousWeek(const QDateTime& date)
{
    return date.addSecs(-secondsPerWeek);
}

QDateTime NSDate::nextWeek(const QDateTime& date)
{
    return date.addSecs(secondsPerWeek);
}

QDateTime NSDate::previousMonth(const QDateTime& date, unsigned count)
{
    // Widened before the minus sign, as negating the unsigned count would wrap to a large positive
    // number.
    return movedByMonths(date, -qint64(count));
}

QDateTime NSDate::nextMonth(const QDateTime& date, unsigned count)
{
    return movedByMonths(date, qint64(count));
}
