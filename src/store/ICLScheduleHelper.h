#pragma once

#include <QDateTime>
#include <QList>
#include <QVariantMap>

#include <optional>

// The dates of a repeating schedule inside a window. A schedule is a map with the keys below:
// the type (one of ScheduleType), the anchor date, the last day (a null value for none) and,
// for the weekday types, a list of weekday numbers 0 (Sunday) to 6 (Saturday). Every date
// returned is 00:00 local time of its day.
class ICLScheduleHelper {
public:
    ICLScheduleHelper() = delete;

    static constexpr const char* TypeKey = "Schedule.Type";
    static constexpr const char* StartDateKey = "Schedule.StartDate";
    static constexpr const char* EndDateKey = "Schedule.EndDate";
    static constexpr const char* OptionsKey = "Schedule.Options";

    enum ScheduleType {
        None = 0,
        Weekdays = 1,
        Weekly = 2,
        Fortnightly = 3,
        Monthly = 4,
        Quarterly = 5,
        Yearly = 6,
    };

    // Every date of the schedule from the from date to the to date (or the schedule's end when
    // that is earlier), both days included, ascending.
    static QList<QDateTime> generateScheduleDates(const QVariantMap& schedule,
                                                  const QDateTime& fromDate,
                                                  const QDateTime& toDate);
    // The first schedule date for a search date; none for a type outside 1 to 6. The end date
    // is not consulted.
    static std::optional<QDateTime> findStartingDateForSchedule(const QDateTime& searchDate,
                                                                int scheduleType,
                                                                const QDateTime& startDate,
                                                                const QDateTime& endDate,
                                                                const QList<int>& scheduleOptions);
    // The schedule date after the current one; none for a type outside 1 to 6. The end date is
    // not consulted.
    static std::optional<QDateTime> findNextDate(const QDateTime& currentDate, int scheduleType,
                                                 const QDateTime& startDate,
                                                 const QDateTime& endDate,
                                                 const QList<int>& scheduleOptions);
    // The first date and every following one up to the end date's day.
    static QList<QDateTime> buildScheduleDates(const QDateTime& firstDate, int scheduleType,
                                               const QDateTime& startDate, const QDateTime& endDate,
                                               const QList<int>& scheduleOptions);
};
