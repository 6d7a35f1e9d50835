#pragma once

#include "platform/UserNotificationCenter.h"

// Stands in for the desktop's reminders for the life of the object: it keeps what is scheduled
// and shows nothing.
class FakeUserNotificationCenter : public UserNotificationCenter {
public:
    FakeUserNotificationCenter() { UserNotificationCenter::setDefaultCenter(this); }
    ~FakeUserNotificationCenter() override { UserNotificationCenter::setDefaultCenter(nullptr); }
    FakeUserNotificationCenter(const FakeUserNotificationCenter&) = delete;
    FakeUserNotificationCenter& operator=(const FakeUserNotificationCenter&) = delete;

    QList<UserNotification> scheduledNotifications() const override { return m_scheduled; }

    void scheduleNotification(const UserNotification& notification) override
    {
        removeScheduledNotification(notification.identifier);
        m_scheduled.append(notification);
    }

    void removeScheduledNotification(const QString& identifier) override
    {
        m_scheduled.removeIf([&](const UserNotification& n) { return n.identifier == identifier; });
    }

    void rebuildScheduledNotifications(const QList<UserNotification>& notifications) override
    {
        m_scheduled = notifications;
    }

    // The scheduled reminder with that identifier, or none.
    std::optional<UserNotification> find(const QString& identifier) const
    {
        for (const UserNotification& n : m_scheduled) {
            if (n.identifier == identifier)
                return n;
        }
        return std::nullopt;
    }

private:
    QList<UserNotification> m_scheduled;
};
