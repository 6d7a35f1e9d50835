#pragma once

#include "UserNotification.h"

#include <QList>

// Where reminders are scheduled and withdrawn. Used from the GUI thread only.
class UserNotificationCenter {
public:
    virtual ~UserNotificationCenter() = default;

    // The installed centre, else the desktop's own, made on first use; it keeps its schedule
    // in "reminders.json" in the application's data folder.
    static UserNotificationCenter& defaultCenter();
    // Installs a centre in place of the desktop's (tests install a fake); nullptr goes back to
    // the desktop's. The centre is not owned and must outlive its installation.
    static void setDefaultCenter(UserNotificationCenter* center);

    // Reminders still to be shown, in the order they were scheduled.
    virtual QList<UserNotification> scheduledNotifications() const = 0;
    // Schedules a reminder in place of any with the same identifier.
    virtual void scheduleNotification(const UserNotification& notification) = 0;
    virtual void removeScheduledNotification(const QString& identifier) = 0;
    // Makes the given reminders the whole schedule, as after a load. A reminder that is
    // unchanged keeps its progress (one already shown is not shown again); a new or changed one
    // is not shown for a delivery date already past.
    virtual void rebuildScheduledNotifications(const QList<UserNotification>& notifications) = 0;
};
