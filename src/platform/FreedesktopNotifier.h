#pragma once

#include "UserNotification.h"

#include <QDBusConnection>
#include <QObject>

#include <functional>

// Shows a reminder through the desktop's notification server
// (org.freedesktop.Notifications). Every call is asynchronous: the server's introspection and
// replies never hold up the window.
class FreedesktopNotifier : public QObject {
    Q_OBJECT

public:
    explicit FreedesktopNotifier(QDBusConnection bus, QObject* parent = nullptr);

    // Answers true once the server took the reminder, false when there is no server or it
    // refused; the first failure is also logged.
    void notify(const UserNotification& notification, std::function<void(bool shown)> answer);

private:
    QString body(const UserNotification& notification) const;

    QDBusConnection m_bus;
    // Servers that read markup in the body show user text only once it is escaped; most do, so
    // that is assumed until the server says otherwise.
    bool m_bodyMarkup = true;
    bool m_failureLogged = false;
};
