/*
 * Sends reminders over the session bus to a fake notification server in the same process and
 * checks what arrives. The fake has its own bus connection, named "server", while the notifier
 * uses the usual session connection, so the calls pass through the bus as they would between two
 * programs. The notifier first asks what the server can do, which decides whether the body is
 * escaped, then sends the reminder and reports through a callback whether it was taken. Replies
 * need a running event loop, hence the waiting comparisons.
 */
#include "platform/FreedesktopNotifier.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QRegularExpression>
#include <QTest>

// A notification server of our own on the session bus (the tests run under a private bus).
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // What one Notify call carried, without the icon and the hints, which no test looks at.
    struct Call {
        QString appName;
        uint replacesId;
        QString summary;
        QString body;
        QStringList actions;
        int timeout;
    };

    QStringList capabilities;
    // Lets a test wait until the notifier has asked, since the question comes over the bus some
    // time after the notifier was built.
    int capabilityQuestions = 0;
    QList<Call> calls;

public Q_SLOTS:
    QStringList GetCapabilities()
    {
        ++capabilityQuestions;
        return capabilities;
    }

    // Qt finds the slot by its parameter types, so the unnamed icon and hints must keep their
    // places or the call would not arrive here.
    uint Notify(const QString& appName, uint replacesId, const QString&, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap&, int timeout)
    {
        calls.append({appName, replacesId, summary, body, actions, timeout});
        // The call is appended first, so the ids begin at 1; 0 means no notification in this
        // protocol.
        return uint(calls.size());
    }
};

class TestFreedesktopNotifier : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void sendsTitleAndBody_data();
    void sendsTitleAndBody();
    void answersWhetherTheServerTookIt();

private:
    std::unique_ptr<FakeNotificationServer> m_server;
    std::unique_ptr<QDBusConnection> m_serverBus;
};

namespace {

const QString serverName = QStringLiteral("org.freedesktop.Notifications");

UserNotification reminder(const QString& subtitle, const QString& text)
{
    return {QStringLiteral("E1"), QStringLiteral("Ashgrove Stowbook"), subtitle, text, {}, 0};
}

} // namespace

void TestFreedesktopNotifier::init()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("no session bus (run the tests under dbus-run-session)");
    // A connection of its own, under a name, can give up the service name later without touching
    // the connection the notifier uses.
    m_serverBus = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("server")));
    m_server = std::make_unique<FakeNotificationServer>();
    // The name can have one owner only. With a real server on the bus, the reminders would go
    // there and pop up on the desktop.
    if (!m_serverBus->registerService(serverName))
        QSKIP("a notification server already runs on this bus");
    QVERIFY(m_serverBus->registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                                        m_server.get(), QDBusConnection::ExportAllSlots));
}

void TestFreedesktopNotifier::cleanup()
{
    // There is no connection to take down if init() skipped before making one.
    if (m_serverBus) {
        m_serverBus->unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        m_serverBus->unregisterService(serverName);
        m_serverBus.reset();
        // Connecting under a name still in use gives back the old connection, so it is closed here
        // for the next init() to start with a new one.
        QDBusConnection::disconnectFromBus(QStringLiteral("server"));
    }
    m_server.reset();
}

void TestFreedesktopNotifier::sendsTitleAndBody_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("body");
    // The rows differ in one capability, body-markup: only a server that announces it reads the
    // body as markup.
    const QStringList markup{"body", "body-markup"}, plain{"body"};
    QTest::newRow("item and event") << markup << "Lawn mower"
                                    << "Blade service"
                                    << "Lawn mower\nBlade service";
    // An empty subtitle must not leave an empty first line in the body.
    QTest::newRow("no item") << markup << ""
                             << "Blade service"
                             << "Blade service";
    QTest::newRow("markup escaped") << markup << "Tom & Jerry's <b>"
                                    << "Service <1>"
                                    << "Tom &amp; Jerry's &lt;b&gt;\nService &lt;1&gt;";
    // A server without markup would show the escapes as they are, so "&" has to arrive as "&" and
    // not as "&amp;".
    QTest::newRow("plain server gets plain text") << plain << "Tom & Jerry"
                                                  << "Service <1>"
                                                  << "Tom & Jerry\nService <1>";
}

void TestFreedesktopNotifier::sendsTitleAndBody()
{
    QFETCH(QStringList, capabilities);
    QFETCH(QString, subtitle);
    QFETCH(QString, text);
    QFETCH(QString, body);
    // Set before the notifier is built, because it asks for the capabilities without waiting for a
    // first reminder.
    m_server->capabilities = capabilities;
    QCoreApplication::setApplicationName(QStringLiteral("stowbook-test"));

    FreedesktopNotifier notifier(QDBusConnection::sessionBus());
    // The count shows only that the question reached the server. The reply may still be on its
    // way, and a reminder sent now could be written for the wrong kind of server.
    QTRY_COMPARE(m_server->capabilityQuestions, 1);
    // The server answered before it answers this round trip, so the answer is in once the
    // queued replies are handled.
    const QDBusMessage ping = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        serverName, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"),
        QStringLiteral("Ping")));
    QCOMPARE(ping.type(), QDBusMessage::ReplyMessage);
    QCoreApplication::processEvents();

    // No callback is given here; the notifier has to send the reminder all the same.
    notifier.notify(reminder(subtitle, text), {});
    QTRY_COMPARE(m_server->calls.size(), 1);
    const auto& call = m_server->calls.first();
    QCOMPARE(call.appName, QStringLiteral("stowbook-test"));
    // Zero asks for a new notification instead of replacing one on the screen, so reminders do not
    // push each other out.
    QCOMPARE(call.replacesId, 0u);
    QCOMPARE(call.summary, QStringLiteral("Ashgrove Stowbook"));
    QCOMPARE(call.body, body);
    QCOMPARE(call.actions, QStringList());
    // A timeout of -1 leaves it to the server how long the notification stays.
    QCOMPARE(call.timeout, -1);
}

// A reminder counts as shown only once the server took it: a bus without a notification server
// refuses it.
void TestFreedesktopNotifier::answersWhetherTheServerTookIt()
{
    FreedesktopNotifier notifier(QDBusConnection::sessionBus());
    QList<bool> answers;
    const auto answer = [&](bool shown) { answers.append(shown); };
    notifier.notify(reminder(QStringLiteral("Boiler"), QStringLiteral("Service")), answer);
    QTRY_COMPARE(answers, QList<bool>{true});

    // The fake object still exists, but nobody owns the service name any more, so the bus itself
    // answers the next call with an error.
    QVERIFY(m_serverBus->unregisterService(serverName));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Event reminders cannot be shown"));
    notifier.notify(reminder(QStringLiteral("Boiler"), QStringLiteral("Service")), answer);
    QTRY_COMPARE(answers, (QList<bool>{true, false}));
    // The refused reminder never reached the fake, so the count stays at the one call from before.
    QCOMPARE(m_server->calls.size(), 1);
}

QTEST_GUILESS_MAIN(TestFreedesktopNotifier)
#include "tst_freedesktopnotifier.moc"
