/*
 * Computes the days of a repeating schedule within a window. generateScheduleDates reads the map,
 * narrows the window to the schedule's own start and end, and reduces the bounds to whole days;
 * findStartingDateForSchedule gives the first date, and buildScheduleDates repeats findNextDate
 * until the end is passed. The anchor date travels through all of them, because it fixes the
 * weekday, the fortnight's phase and the day of month.
 */
#include "ICLScheduleHelper.h"

#include "util/NSDate.h"

#include <QCalendar>

namespace {

QCalendar::YearMonthDay parts(QDate day)
{
    return NSDate::gregorianCalendar().partsFromDate(day);
}

// Days from weekday `from` on to weekday `to` (Sunday 1 to Saturday 7); `same` when they match.
int daysToWeekday(int from, int to, int same)
{
    // From Friday (6) to Monday (2) the difference is -4, and adding 7 gives 3 days.
    if (to > from)
        return to - from;
    return to == from ? same : to - from + 7;
}

// The smallest step from the given day to one of the option weekdays, 7 without options.
int daysToNextOption(QDate day, const QList<int>& options, int sameDay)
{
    const int weekday = NSDate::weekday(day);
    // Seven is also the largest step a weekday can need, so the minimum works with or without
    // options.
    int best = 7;
    for (int option : options)
        best = qMin(best, daysToWeekday(weekday, option + 1, sameDay));
    return best;
}

// The anchor's day of month in the month `months` after the given month.
QDate anchoredDay(const QCalendar::YearMonthDay& month, qint64 months, int anchorDay)
{
    // The sum can pass 12, as December plus 1 gives 13; the year rollover is left to
    // clampedDayOfMonth.
    return NSDate::clampedDayOfMonth(month.year, int(month.month + months), anchorDay);
}

std::optional<QDateTime> atMidnight(QDate day)
{
    if (!day.isValid())
        return std::nullopt;
    return NSDate::startOfDay(day);
}

QList<int> optionsOf(const QVariant& value)
{
    // A missing value leaves the list empty; Weekdays then steps by 7 days, and the weekly types
    // use the anchor's weekday.
    QList<int> options;
    for (const QVariant& option : value.toList())
        options.append(option.toInt());
    return options;
}

} // namespace

QList<QDateTime> ICLScheduleHelper::generateScheduleDates(const QVariantMap& schedule,
                                                          const QDateTime& fromDate,
                                                          const QDateTime& toDate)
{
    // A missing type reads as 0, which is None, so such a schedule has no dates.
    const int type = schedule.value(QString::fromLatin1(TypeKey)).toInt();
    const QDateTime start = schedule.value(QString::fromLatin1(StartDateKey)).toDateTime();
    if (type == None || !start.isValid() || !fromDate.isValid() || !toDate.isValid() ||
        fromDate > toDate)
        return {};
    QDateTime limit = toDate;
    const QDateTime end = schedule.value(QString::fromLatin1(EndDateKey)).toDateTime();
    if (end.isValid() && toDate > end)
        limit = end;
    // The search begins at the later of start and window begin. All bounds are cut to midnight, so
    // that the comparisons below work on whole days and a time of day can't drop the last one.
    const QDateTime search = NSDate::dateFloor(start >= fromDate ? start : fromDate);
    const QDateTime anchor = NSDate::dateFloor(start);
    const QDateTime last = NSDate::dateFloor(limit);
    const QList<int> options = optionsOf(schedule.value(QString::fromLatin1(OptionsKey)));
    const auto first = findStartingDateForSchedule(search, type, anchor, last, options);
    // The first date may already lie past the end, and buildScheduleDates would include it
    // unchecked.
    if (!first || *first > last)
        return {};
    return buildScheduleDates(*first, type, anchor, last, options);
}

std::optional<QDateTime>
ICLScheduleHelper::findStartingDateForSchedule(const QDateTime& searchDate, int scheduleType,
                                               const QDateTime& startDate, const QDateTime&,
                                               const QList<int>& scheduleOptions)
{
    const QDate search = searchDate.date();
    const QDate anchor = startDate.date();
    if (!search.isValid() || !anchor.isValid())
        return std::nullopt;
    // Compares full date-times, so both arguments must be cut to midnight for the same day to
    // match.
    const bool atStart = searchDate == startDate;
    const auto s = parts(search);
    const auto a = parts(anchor);
    switch (scheduleType) {
    // On the anchor day a matching weekday counts as 7 days off, so the series starts after it; on
    // a later search day it counts as 0 and is taken.
    case Weekdays:
        return atMidnight(
            search.addDays(daysToNextOption(search, scheduleOptions, atStart ? 7 : 0)));
    case Weekly:
    case Fortnightly: {
        const int period = scheduleType == Weekly ? 7 : 14;
        // Only the first option counts for the weekly types.
        const int target =
            scheduleOptions.isEmpty() ? NSDate::weekday(anchor) : scheduleOptions.first() + 1;
        // Both days move forward to the target weekday, so n below is a multiple of 7.
        const QDate alignedAnchor =
            anchor.addDays(daysToWeekday(NSDate::weekday(anchor), target, 0));
        const QDate alignedSearch =
            search.addDays(daysToWeekday(NSDate::weekday(search), target, 0));
        const qint64 n = alignedAnchor.daysTo(alignedSearch);
        // The remainder is 0 for whole periods and 7 for an odd week of a fortnight, so adding it
        // reaches the next due day: n = 21 gives 28, and n = 28 stays.
        return atMidnight(alignedAnchor.addDays(atStart ? period : n + n % period));
    }
    case Monthly: {
        // The anchor's day is tried in the search month first. With anchor 31 January and search
        // 10 February it is clamped to the month's last day; a day already past moves to the next
        // month.
        const QDate candidate = anchoredDay(s, 0, a.day);
        return atMidnight(candidate < search ? anchoredDay(s, 1, a.day) : candidate);
    }
    case Yearly: {
        const QDate candidate = NSDate::clampedDayOfMonth(s.year, a.month, a.day);
        return atMidnight(candidate < search ? NSDate::clampedDayOfMonth(s.year + 1, a.month, a.day)
                                             : candidate);
    }
    case Quarterly: {
        // Whole calendar months between anchor and search, ignoring the days. With anchor 20
        // November and search 25 February it is 3, so one step; 20 February is before the search
        // day, so a second step gives 20 May.
        const qint64 k = 12 * qint64(s.year - a.year) + (s.month - a.month);
        if (k <= 1)
            return atMidnight(anchoredDay(a, 3, a.day));
        // Further on, the first quarter step of the anchor on or after the search day.
        qint64 steps = k / 3;
        if (anchoredDay(a, 3 * steps, a.day) < search)
            ++steps;
        return atMidnight(anchoredDay(a, 3 * steps, a.day));
    }
    default:
        return std::nullopt;
    }
}

std::optional<QDateTime> ICLScheduleHelper::findNextDate(const QDateTime& currentDate,
                                                         int scheduleType,
                                                         const QDateTime& startDate,
                                                         const QDateTime&,
                                                         const QList<int>& scheduleOptions)
{
    const QDate current = currentDate.date();
    const QDate anchor = startDate.date();
    if (!current.isValid() || !anchor.isValid())
        return std::nullopt;
    const auto c = parts(current);
    // The day comes from the anchor, not from the current date: after 31 January and 28 February
    // the next monthly date is 31 March, where the current day would stay at 28.
    const int anchorDay = parts(anchor).day;
    switch (scheduleType) {
    case Weekdays:
        return atMidnight(current.addDays(daysToNextOption(current, scheduleOptions, 7)));
    case Weekly:
        return atMidnight(current.addDays(7));
    case Fortnightly:
        return atMidnight(current.addDays(14));
    case Monthly:
        return atMidnight(anchoredDay(c, 1, anchorDay));
    case Quarterly:
        return atMidnight(anchoredDay(c, 3, anchorDay));
    case Yearly:
        return atMidnight(anchoredDay(c, 12, anchorDay));
    default:
        return std::nullopt;
    }
}

QList<QDateTime> ICLScheduleHelper::buildScheduleDates(const QDateTime& firstDate, int scheduleType,
                                                       const QDateTime& startDate,
                                                       const QDateTime& endDate,
                                                       const QList<int>& scheduleOptions)
{
    // The first date is taken as it is, so the caller must have checked it against the end.
    QList<QDateTime> dates{firstDate};
    for (;;) {
        const auto next =
            findNextDate(dates.last(), scheduleType, startDate, endDate, scheduleOptions);
        // Every step moves on by at least a day; the check only guards the loop's end.
        if (!next || *next <= dates.last() || *next > endDate)
            return dates;
        dates.append(*next);
    }
}
