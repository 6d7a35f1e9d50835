#pragma once

#include "UserNotificationCenter.h"

#include <QObject>
#include <QTimer>

#include <functional>

// Schedules reminders inside the application: a timer runs to the next one due and hands it to
// the presenter. The schedule and what has been shown are kept in a small file, so reminders
// that fell due while the application was closed are shown at the next start.
class DesktopNotificationCenter : public QObject, public UserNotificationCenter {
    Q_OBJECT

public:
    using Presenter = std::function<void(const UserNotification&)>;

    // Without a presenter (no desktop to show on) the schedule is still kept, but nothing is
    // shown and nothing counts as shown.
    DesktopNotificationCenter(QString stateFile, Presenter presenter, QObject* parent = nullptr);

    QList<UserNotification> scheduledNotifications() const override;
    void scheduleNotification(const UserNotification& notification) override;
    void removeScheduledNotification(const QString& identifier) override;
    void rebuildScheduledNotifications(const QList<UserNotification>& notifications) override;

    // Shows every reminder due by now, moves repeating ones on and sets the timer for the next.
    void deliverDueNotifications();

private:
    struct Entry {
        UserNotification notification;
        // When it is next shown; invalid once a one-off reminder has been shown.
        QDateTime due;
    };

    static QDateTime occurrenceAfter(const UserNotification& notification, const QDateTime& moment);
    static QDateTime firstDueFrom(const UserNotification& notification, const QDateTime& now);
    qsizetype indexOf(const QString& identifier) const;
    void changed();
    void arm();
    void load();
    void save() const;

    QString m_stateFile;
    Presenter m_presenter;
    QList<Entry> m_entries;
    QTimer m_timer;
};
