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
    // Tells whether the desktop took the reminder; may be called at once or later.
    using Answer = std::function<void(bool shown)>;
    using Presenter = std::function<void(const UserNotification&, Answer)>;

    // A reminder the desktop refused is offered to it again after this long.
    static constexpr qint64 retryAfterMs = 5 * 60 * 1000;

    // Without a presenter the schedule is still kept, but nothing is shown and nothing counts
    // as shown.
    DesktopNotificationCenter(QString stateFile, Presenter presenter, QObject* parent = nullptr);

    QList<UserNotification> scheduledNotifications() const override;
    void scheduleNotification(const UserNotification& notification) override;
    void removeScheduledNotification(const QString& identifier) override;
    void rebuildScheduledNotifications(const QString& group,
                                       const QList<UserNotification>& notifications,
                                       const QStringList& groups) override;
    QList<UserNotification> unshownNotifications() const override;
    void markNotificationShown(const UserNotification& notification) override;

    // Hands every reminder due by now to the presenter and sets the timer for the next.
    void deliverDueNotifications();

private:
    struct Entry {
        UserNotification notification;
        // When it is next shown; invalid once a one-off reminder has been shown.
        QDateTime due;
        // The rest lives for the run only. Handed to the presenter, its answer still out:
        bool delivering = false;
        // Refused by the desktop and not yet shown in the window.
        bool unshown = false;
        // When a refused reminder is offered to the desktop again.
        QDateTime retryAt;
    };

    static QDateTime occurrenceAfter(const UserNotification& notification, const QDateTime& moment);
    static QDateTime firstDueFrom(const UserNotification& notification, const QDateTime& now);
    static bool isDue(const Entry& entry, const QDateTime& now);
    void present(const UserNotification& notification, const QDateTime& due);
    void answered(const UserNotification& notification, const QDateTime& due, bool shown);
    void countAsShown(Entry& entry);
    qsizetype indexOf(const QString& group, const QString& identifier) const;
    void changed();
    void arm();
    void load();
    void save() const;

    QString m_stateFile;
    Presenter m_presenter;
    QList<Entry> m_entries;
    QString m_group;
    bool m_tellingUnshown = false;
    QTimer m_timer;
};
