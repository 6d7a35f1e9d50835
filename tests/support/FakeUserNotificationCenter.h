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

    // Keeps the current group's reminders only.
    void rebuildScheduledNotifications(const QString& group,
                                       const QList<UserNotification>& notifications,
                                       const QStringList& groups) override
    {
        m_group = group;
        m_groups = groups;
        m_scheduled = notifications;
    }

    QList<UserNotification> unshownNotifications() const override { return m_unshown; }

    void markNotificationShown(const UserNotification& notification) override
    {
        m_unshown.removeIf([&](const UserNotification& n) {
            return n.identifier == notification.identifier && n.group == notification.group;
        });
        m_markedShown.append(notification);
    }

    // As if the desktop had refused the reminder.
    void refuse(const UserNotification& notification)
    {
        m_unshown.append(notification);
        tellUnshown();
    }

    QString group() const { return m_group; }
    // The groups the last rebuild kept.
    QStringList groups() const { return m_groups; }
    QList<UserNotification> markedShown() const { return m_markedShown; }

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
    QList<UserNotification> m_unshown;
    QList<UserNotification> m_markedShown;
    QString m_group;
    QStringList m_groups;
};
