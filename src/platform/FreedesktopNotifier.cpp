/*
 * Sends reminders to the desktop's notification server and reports each outcome through a
 * callback. The constructor asks for the server's capabilities without waiting; the reply sets the
 * flag by which body() decides on escaping, so a reminder sent before it arrives is escaped. The
 * watchers belong to the notifier and use it as context, so an answer still out when it is
 * destroyed is not delivered.
 */
#include "FreedesktopNotifier.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

} // namespace

FreedesktopNotifier::FreedesktopNotifier(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus))
{
    const QDBusMessage ask =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<QStringList> reply = *w;
        // An error reply leaves the flag at true, so the text goes on being escaped.
        if (reply.isValid())
            m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
        w->deleteLater();
    });
}

void FreedesktopNotifier::notify(const UserNotification& notification,
                                 std::function<void(bool shown)> answer)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    // The argument types form the call's signature, hence 0u for the unsigned id. Zero replaces no
    // earlier notification, and -1 leaves the display time to the server.
    call << QCoreApplication::applicationName() << 0u << QString() << notification.title
         << body(notification) << QStringList() << QVariantMap() << -1;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, answer = std::move(answer)](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                if (w->isError() && !m_failureLogged) {
                    m_failureLogged = true;
                    qWarning("Event reminders cannot be shown: %s",
                             qPrintable(w->error().message()));
                }
                // Unlike the log entry, which is made once, the answer is given for each call.
                if (answer)
                    answer(!w->isError());
            });
}

// The desktop's notifications have a summary and a body only, so the subtitle leads the body.
QString FreedesktopNotifier::body(const UserNotification& notification) const
{
    // Empty parts are left out, so a reminder with just a subtitle gets one line and no stray line
    // break.
    QStringList lines;
    for (const QString& line : {notification.subtitle, notification.informativeText}) {
        if (!line.isEmpty())
            lines.append(m_bodyMarkup ? line.toHtmlEscaped() : line);
    }
    return lines.join(QLatin1Char('\n'));
}
