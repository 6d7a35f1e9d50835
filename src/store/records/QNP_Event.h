#pragma once

#include "store/mapping/RecordOf.h"

#include <QDateTime>
#include <QString>

#include <functional>

// A dated event of an item, one-off or repeating ("events"). nextDate is worked out at run
// time and never stored.
class QNP_Event : public RecordOf<QNP_Event> {
public:
    static constexpr const char* ClassName = "QNP_Event";
    static const KeyTable<QNP_Event>& keyTable();

    // repeatPeriod values.
    enum RepeatPeriod { Monthly = 0, Yearly = 1, SixMonthly = 2, ThreeMonthly = 3 };

    // The stored fields that describe the event; acked stays off and nextDate absent.
    std::shared_ptr<QNP_Event> deepCopy() const;
    // Whether the reminder must be scheduled anew after this copy was edited into `other`.
    // Two events without a date count as changed.
    bool hasScheduleChangedFromEvent(const QNP_Event& other) const;

    // Withdraws the event's reminder and, when the event wants one, schedules it again with the
    // item's name (empty when no item is found) as its subtitle.
    void scheduleSystemNotificationForItem(const QString& itemName) const;
    // The user acknowledges the pending instance: a repeating event moves to its next instance
    // (with its time of day, on the schedule's own day of month) and its reminder with it; a
    // one-off event toggles acked, which withdraws its reminder or brings it back. A period
    // that names no schedule (a data file may hold any number) moves on monthly. False tells
    // that nothing changed: no next instance could be worked out.
    bool acknowledge(const QString& itemName);
    // Withdraws the event's reminder; for an event that leaves the inventory.
    void withdrawSystemNotification() const;
    // Makes the reminders of these events the whole schedule of the inventory, as after a load;
    // the reminders of the other inventories listed stay scheduled. The lookup gives an item's
    // name for its ID.
    static void
    rebuildSystemNotifications(const QList<std::shared_ptr<QNP_Event>>& events,
                               const std::function<QString(const QString& itemID)>& itemNameForID,
                               const QString& inventory, const QStringList& inventories);

    // The pending instance: the date of a one-off event, else the next instance from the date
    // (a repeating event without a date is given the present moment first).
    std::optional<QDateTime> GetNextEventInstance();
    // The first instance of the schedule, the start of the date's day (the present moment's for
    // a missing date): every period's schedule starts on its anchor's own day.
    static std::optional<QDateTime>
    GetNextEventInstanceFromDate(const std::optional<QDateTime>& date, int repeatType,
                                 bool isRepeatable);
    // The instance after the acknowledged one, on its day with the acknowledged wall-clock time;
    // where that day skips the time, counted on past the gap (02:30 becomes 03:30), and the
    // instance after that is back at the event's own time. The present moment stands for a
    // missing date.
    static std::optional<QDateTime>
    getNextEventInstanceFromACKDate(const std::optional<QDateTime>& date, int repeatType,
                                    bool isRepeatable);

    std::optional<QString> ID;
    std::optional<QString> itemID;
    std::optional<QString> name;
    std::optional<QString> desc;
    std::optional<QDateTime> date;
    bool repeats = false;
    std::optional<double> repeatPeriod;
    std::optional<double> numRepeats;
    std::optional<QString> repeatDefID;
    bool createNotification = false;
    bool acked = false;
    // The day of month a repeating schedule keeps while its date sits on the last day of a
    // shorter month (31 while the date is 28 February); absent when the date's own day is it.
    std::optional<double> scheduleDay;
    std::optional<QDateTime> nextDate;
};
