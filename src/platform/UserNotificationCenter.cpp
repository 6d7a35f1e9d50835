/*
 * Chooses the centre that reminders go to: an installed one, else a desktop centre made on first
 * use. The desktop centre gets a state file and a function that delivers one reminder and answers
 * whether it was taken. With a session bus that function passes reminders to the D-Bus notifier;
 * without one it answers false.
 */
#include "UserNotificationCenter.h"

#include "DesktopNotificationCenter.h"
#include "FreedesktopNotifier.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStandardPaths>

namespace {

UserNotificationCenter* installed = nullptr;

// Both live as long as the application object, so the timer never outlives the event loop.
DesktopNotificationCenter* makeDesktopCenter()
{
    const QString stateFile = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                              QStringLiteral("/reminders.json");
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a desktop to show on, every reminder is refused and so shown in the window.
    if (!bus.isConnected()) {
        qInfo("No D-Bus session bus: event reminders are shown in the window only");
        return new DesktopNotificationCenter(
            stateFile,
            [](const UserNotification&, const DesktopNotificationCenter::Answer& answer) {
                answer(false);
            },
            QCoreApplication::instance());
    }
    // The application object owns the notifier too; should it be deleted before the centre, this
    // pointer turns null and the reminder is refused.
    QPointer<FreedesktopNotifier> notifier =
        new FreedesktopNotifier(bus, QCoreApplication::instance());
    return new DesktopNotificationCenter(
        stateFile,
        [notifier](const UserNotification& n, DesktopNotificationCenter::Answer answer) {
            if (notifier)
                notifier->notify(n, std::move(answer));
            else
                answer(false);
        },
        QCoreApplication::instance());
}

} // namespace

UserNotificationCenter& UserNotificationCenter::defaultCenter()
{
    if (installed)
        return *installed;
    // Turns null when the application object deletes the centre, so a later call makes a new one
    // instead of using a dangling pointer.
    static QPointer<DesktopNotificationCenter> desktop;
    if (!desktop)
        desktop = makeDesktopCenter();
    return *desktop;
}

void UserNotificationCenter::setDefaultCenter(UserNotificationCenter* center)
{
    installed = center;
}
