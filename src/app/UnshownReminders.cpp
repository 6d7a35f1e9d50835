/*
 * Collects the reminders the notification centre could not show and puts them in a message on the
 * window. Construction, a change of the application's state and the centre's observer all lead to
 * showWhenInFront(), which decides whether a message may appear now. A call refused because of the
 * lock is not repeated by itself, so whoever lifts the lock has to call again.
 */
#include "UnshownReminders.h"

#include "platform/UserNotificationCenter.h"
#include "ui/common/Dialogs.h"

#include <QGuiApplication>
#include <QLocale>
#include <QWidget>

namespace {

QString describe(const UserNotification& reminder)
{
    // Empty parts are dropped, so no stray colon appears: "Piano" and "Tuning" give "Piano:
    // Tuning", and "Piano" alone stays "Piano", each followed by the due date.
    QStringList parts;
    for (const QString& part : {reminder.subtitle, reminder.informativeText})
        if (!part.isEmpty())
            parts.append(part);
    const QString when = QLocale().toString(reminder.deliveryDate, QLocale::ShortFormat);
    return UnshownReminders::tr("%1 (due %2)").arg(parts.join(QStringLiteral(": ")), when);
}

} // namespace

UnshownReminders::UnshownReminders(QWidget* window, std::function<bool()> isLocked, QObject* parent)
    : QObject(parent), m_window(window), m_isLocked(std::move(isLocked)),
      m_inFront(QGuiApplication::applicationState() == Qt::ApplicationActive)
{
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                m_inFront = state == Qt::ApplicationActive;
                showWhenInFront();
            });
    // The centre may outlive this object, and this object the centre.
    UserNotificationCenter::defaultCenter().setUnshownObserver(
        [self = QPointer<UnshownReminders>(this)] {
            if (self)
                self->showWhenInFront();
        });
    showWhenInFront();
}

// The message waits for its OK; reminders refused meanwhile follow in a message of their own.
void UnshownReminders::showWhenInFront()
{
    // A locked window shows no item names.
    if (!m_inFront || m_showing || !m_window || (m_isLocked && m_isLocked()))
        return;
    // Events can call this method again while the message is open. The flag turns those calls
    // away, and the loop asks the centre again after each message to pick up what came in.
    m_showing = true;
    UserNotificationCenter& center = UserNotificationCenter::defaultCenter();
    for (QList<UserNotification> unshown = center.unshownNotifications(); !unshown.isEmpty();
         unshown = center.unshownNotifications()) {
        QStringList lines;
        for (const UserNotification& reminder : std::as_const(unshown))
            lines.append(describe(reminder));
        Dialogs::information(m_window, tr("Reminders the desktop could not show:"),
                             lines.join(QLatin1Char('\n')));
        // Marked only after the message has been closed, and from the list that was shown, so
        // later arrivals are not marked unseen.
        for (const UserNotification& reminder : std::as_const(unshown))
            center.markNotificationShown(reminder);
    }
    m_showing = false;
}
