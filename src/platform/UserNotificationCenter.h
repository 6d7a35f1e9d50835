#pragma once

#include "UserNotification.h"

#include <QList>
#include <QStringList>

#include <functional>

// Where reminders are scheduled and withdrawn. Used from the GUI thread only.
//
// Reminders come in groups, one per inventory: every group stays scheduled and is shown
// whichever inventory is open, while scheduling and withdrawing act on the current group, the
// one the last rebuild named.
class UserNotificationCenter {
public:
    virtual ~UserNotificationCenter() = default;

    // The installed centre, else the desktop's own, made on first use; it keeps its schedule
    // in "reminders.json" in the application's data folder.
    static UserNotificationCenter& defaultCenter();
    // Installs a centre in place of the desktop's (tests install a fake); nullptr goes back to
    // the desktop's. The centre is not owned and must outlive its installation.
    static void setDefaultCenter(UserNotificationCenter* center);

    // Reminders of the current group still to be shown, in the order they were scheduled.
    virtual QList<UserNotification> scheduledNotifications() const = 0;
    // Schedules a reminder of the current group in place of any with the same identifier.
    virtual void scheduleNotification(const UserNotification& notification) = 0;
    virtual void removeScheduledNotification(const QString& identifier) = 0;
    // Makes the given reminders the whole schedule of the group, as after a load, and makes it
    // the current group. The reminders of groups not among `groups` are withdrawn (an empty list
    // withdraws none); the others stay as they are. A reminder that is unchanged keeps its
    // progress (one already shown is not shown again); a new or changed one is not shown for a
    // delivery date already past.
    virtual void rebuildScheduledNotifications(const QString& group,
                                               const QList<UserNotification>& notifications,
                                               const QStringList& groups) = 0;

    // Reminders of every group that fell due but that the desktop did not take, so that the
    // window can show them instead; the desktop is asked again meanwhile.
    virtual QList<UserNotification> unshownNotifications() const = 0;
    // The window showed the reminder (identifier and group as in unshownNotifications()): it
    // counts as shown.
    virtual void markNotificationShown(const UserNotification& notification) = 0;
    // Called whenever a reminder joins the unshown ones; an empty function stops the calls.
    void setUnshownObserver(std::function<void()> observer)
    {
        m_unshownObserver = std::move(observer);
    }

protected:
    void tellUnshown() const
    {
        if (m_unshownObserver)
            m_unshownObserver();
    }

private:
    std::function<void()> m_unshownObserver;
};
