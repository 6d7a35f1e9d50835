#include "QNP_Event.h"

#include "platform/Clock.h"
#include "platform/UserNotificationCenter.h"
#include "store/ICLScheduleHelper.h"
#include "store/mapping/RecordOfImpl.h"
#include "util/NSDate.h"

#include <algorithm>
#include <cmath>
#include <limits>

template class RecordOf<QNP_Event>;

const KeyTable<QNP_Event>& QNP_Event::keyTable()
{
    using R = QNP_Event;
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("itemID", "item_id", &R::itemID),
        field("name", "name", &R::name),
        field("desc", "desc", &R::desc),
        field("date", "date", &R::date),
        field("repeats", "repeats", &R::repeats),
        field("repeatPeriod", "repeat_period", &R::repeatPeriod),
        field("numRepeats", "num_repeats", &R::numRepeats),
        field("repeatDefID", "repeat_def_id", &R::repeatDefID),
        field("createNotification", "create_notif", &R::createNotification),
        field("acked", "acked", &R::acked),
        field("scheduleDay", "schedule_day", &R::scheduleDay),
        runtimeField("nextDate", &R::nextDate),
    });
    return table;
}

namespace {

const QString reminderTitle = QStringLiteral("Ashgrove Stowbook");

// A stored number as an integer, an absent one as 0.
int asInt(const std::optional<double>& number)
{
    if (!number || !std::isfinite(*number))
        return 0;
    return int(std::clamp(*number, double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

int scheduleTypeFor(int repeatType)
{
    switch (repeatType) {
    case QNP_Event::Yearly:
        return ICLScheduleHelper::Yearly;
    case QNP_Event::ThreeMonthly:
        return ICLScheduleHelper::Quarterly;
    default:
        return ICLScheduleHelper::Monthly;
    }
}

int repeatMonthsFor(int repeatType)
{
    switch (repeatType) {
    case QNP_Event::Monthly:
        return 1;
    case QNP_Event::Yearly:
        return 12;
    case QNP_Event::SixMonthly:
        return 6;
    case QNP_Event::ThreeMonthly:
        return 3;
    default:
        return 0;
    }
}

// The dates of the event's schedule anchored on `anchor`, from `from` to the same calendar day
// two years on.
QList<QDateTime> scheduleDates(const QDateTime& anchor, const QDateTime& from, int repeatType)
{
    const QDate day = from.date();
    const QDateTime end = NSDate::dateWithYearMonthDay(day.year() + 2, day.month(), day.day());
    const QVariantMap schedule{
        {QString::fromLatin1(ICLScheduleHelper::TypeKey), scheduleTypeFor(repeatType)},
        {QString::fromLatin1(ICLScheduleHelper::StartDateKey), anchor},
        {QString::fromLatin1(ICLScheduleHelper::EndDateKey), end},
        {QString::fromLatin1(ICLScheduleHelper::OptionsKey), QVariantList()},
    };
    return ICLScheduleHelper::generateScheduleDates(schedule, from, end);
}

// The reminder the event wants, if any. One without an ID could never be withdrawn and one
// without a date has no moment to be shown at, so neither is scheduled.
std::optional<UserNotification> reminderFor(const QNP_Event& event, const QString& itemName)
{
    if (!event.createNotification || !event.ID || event.ID->isEmpty() || !event.date)
        return std::nullopt;
    if (!event.repeats && event.acked)
        return std::nullopt;
    UserNotification n;
    n.identifier = *event.ID;
    n.title = reminderTitle;
    n.subtitle = itemName;
    n.informativeText = event.name.value_or(QString());
    n.deliveryDate = *event.date;
    n.deliveryRepeatMonths = event.repeats ? repeatMonthsFor(asInt(event.repeatPeriod)) : 0;
    return n;
}

// The day of month the schedule keeps: the stored one only while the date is on the last day of
// a shorter month, so that a date the user set by hand is never pulled to a stale day.
int ownDayOfMonth(const QNP_Event& event, QDate date)
{
    const int stored = asInt(event.scheduleDay);
    const bool onShortenedDay = date.day() == date.daysInMonth() && stored > date.day();
    return onShortenedDay && stored <= 31 ? stored : date.day();
}

// The instance moved to that day of its month (the month's last day when it is shorter), at
// the same wall-clock time.
QDateTime onDayOfMonth(const QDateTime& instance, int day)
{
    const QDate date = instance.date();
    const QDate moved = NSDate::clampedDayOfMonth(date.year(), date.month(), day);
    return moved == date ? instance : NSDate::localDateTime(moved, NSDate::wallClockTime(instance));
}

} // namespace

std::shared_ptr<QNP_Event> QNP_Event::deepCopy() const
{
    auto copy = std::make_shared<QNP_Event>();
    copy->ID = ID;
    copy->itemID = itemID;
    copy->name = name;
    copy->desc = desc;
    copy->date = date;
    copy->repeats = repeats;
    copy->repeatPeriod = repeatPeriod;
    copy->numRepeats = numRepeats;
    copy->repeatDefID = repeatDefID;
    copy->createNotification = createNotification;
    copy->scheduleDay = scheduleDay;
    return copy;
}

bool QNP_Event::hasScheduleChangedFromEvent(const QNP_Event& other) const
{
    const bool sameDate = date && other.date && *date == *other.date;
    return repeats != other.repeats || createNotification != other.createNotification ||
           asInt(repeatPeriod) != asInt(other.repeatPeriod) ||
           asInt(numRepeats) != asInt(other.numRepeats) || !sameDate;
}

void QNP_Event::scheduleSystemNotificationForItem(const QString& itemName) const
{
    withdrawSystemNotification();
    if (const auto reminder = reminderFor(*this, itemName))
        UserNotificationCenter::defaultCenter().scheduleNotification(*reminder);
}

bool QNP_Event::acknowledge(const QString& itemName)
{
    if (!repeats) {
        acked = !acked;
        scheduleSystemNotificationForItem(itemName);
        return true;
    }
    const auto found = getNextEventInstanceFromACKDate(date, asInt(repeatPeriod), repeats);
    if (!found)
        return false;
    // The instance is worked out from the acknowledged date, which may sit on a shortened day;
    // the schedule's own day comes back in the months that have it.
    const int ownDay =
        date ? ownDayOfMonth(*this, date->toLocalTime().date()) : found->date().day();
    const QDateTime next = onDayOfMonth(*found, ownDay);
    if (next.date().day() < ownDay)
        scheduleDay = ownDay;
    else
        scheduleDay.reset();
    nextDate = next;
    date = next;
    scheduleSystemNotificationForItem(itemName);
    return true;
}

void QNP_Event::withdrawSystemNotification() const
{
    if (ID)
        UserNotificationCenter::defaultCenter().removeScheduledNotification(*ID);
}

void QNP_Event::rebuildSystemNotifications(
    const QList<std::shared_ptr<QNP_Event>>& events,
    const std::function<QString(const QString& itemID)>& itemNameForID, const QString& inventory,
    const QStringList& inventories)
{
    QList<UserNotification> reminders;
    for (const auto& event : events) {
        if (!event)
            continue;
        const QString itemName = itemNameForID(event->itemID.value_or(QString()));
        if (const auto reminder = reminderFor(*event, itemName))
            reminders.append(*reminder);
    }
    UserNotificationCenter::defaultCenter().rebuildScheduledNotifications(inventory, reminders,
                                                                          inventories);
}

std::optional<QDateTime> QNP_Event::GetNextEventInstance()
{
    if (!repeats)
        return date;
    if (!date)
        date = Clock::now();
    return GetNextEventInstanceFromDate(date, asInt(repeatPeriod), true);
}

// Every period, the six- and three-monthly ones included, starts from the date's own day: it is
// the first instance of its schedule, at the start of that day. Working it out needs no other
// date of the schedule.
std::optional<QDateTime>
QNP_Event::GetNextEventInstanceFromDate(const std::optional<QDateTime>& date, int,
                                        bool isRepeatable)
{
    if (!isRepeatable)
        return date;
    const QDateTime first = NSDate::dateFloor(date ? *date : Clock::now());
    if (!first.isValid())
        return std::nullopt;
    return first;
}

std::optional<QDateTime>
QNP_Event::getNextEventInstanceFromACKDate(const std::optional<QDateTime>& date, int repeatType,
                                           bool isRepeatable)
{
    if (!isRepeatable)
        return date;
    const QDateTime acknowledged = date ? *date : Clock::now();
    // An instance moved past a skipped time goes back to the event's own time at the next one.
    const QTime wallClock = NSDate::wallClockTime(acknowledged);
    const QTime timeOfDay(wallClock.hour(), wallClock.minute());
    // The next calendar day, not 86,400 seconds on: on the day the clocks go back that would
    // still be the acknowledged day, and the event would not move.
    const QDateTime from = NSDate::localDateTime(acknowledged.date().addDays(1), timeOfDay);
    const QList<QDateTime> dates = scheduleDates(acknowledged, from, repeatType);
    // The six-monthly schedule is a monthly one: its next instance is the sixth.
    const qsizetype index = repeatType == SixMonthly ? 5 : 0;
    if (dates.size() <= index)
        return std::nullopt;
    return NSDate::localDateTime(dates[index].date(), timeOfDay);
}
