/*
 * Opens a new message with an attachment in the user's mail program, first through the desktop
 * portal, then through xdg-email if that fails. A portal attempt has two stages: the reply to the
 * call names the request object or reports an error, and a Response signal on that object later
 * brings the result. Both end in PortalMailRequest::answer, which runs the stored callback. That
 * callback uses the composer, so the composer must outlive a pending request. Done may run before
 * compose returns or later from the event loop.
 */
#include "MailComposer.h"

#include "UrlOpener.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrl>
#include <QVariantMap>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Not owned: whoever sets it keeps the composer alive until another one or null is set.
MailComposer* g_shared = nullptr;

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kEmailInterface = QStringLiteral("org.freedesktop.portal.Email");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// The portal's request objects are named after the caller and a token it chose.
QString requestPath(const QDBusConnection& bus, const QString& token)
{
    // A connection named ":1.42" with the token "stowbook7" gives a path ending in
    // "/request/1_42/stowbook7".
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return kPortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

} // namespace

// Waits for the portal's answer to one message: 0 started, 1 the user cancelled it, 2 the
// portal could not start it.
class PortalMailRequest : public QObject {
    Q_OBJECT

public:
    explicit PortalMailRequest(std::function<void(uint)> answered) : m_answered(std::move(answered))
    {
    }

    void listen(QDBusConnection bus, const QString& path)
    {
        // Called once with the predicted path and again with the one in the reply. When they
        // agree, the existing subscription stays, so the signal is not connected twice.
        if (path == m_path)
            return;
        if (!m_path.isEmpty())
            bus.disconnect(kPortalService, m_path, kRequestInterface, QStringLiteral("Response"),
                           this, SLOT(response(uint, QVariantMap)));
        m_path = path;
        bus.connect(kPortalService, path, kRequestInterface, QStringLiteral("Response"), this,
                    SLOT(response(uint, QVariantMap)));
    }

    void answer(uint code)
    {
        // Emptying the member first means a second answer finds no callback, so the result is
        // reported once. Deletion is deferred because this may be running inside the object's own
        // slot.
        auto answered = std::exchange(m_answered, {});
        deleteLater();
        if (answered)
            answered(code);
    }

public Q_SLOTS:
    void response(uint code, const QVariantMap&) { answer(code); }

private:
    std::function<void(uint)> m_answered;
    QString m_path;
};

MailComposer::~MailComposer() = default;

MailComposer& MailComposer::shared()
{
    static MailComposer desktop;
    return g_shared ? *g_shared : desktop;
}

void MailComposer::setShared(MailComposer* composer)
{
    g_shared = composer;
}

void MailComposer::compose(const QString& subject, const QString& attachmentPath, Done done)
{
    // True means the portal attempt now holds done and will call it; on false it was not kept, so
    // it is called below.
    if (composeThroughPortal(subject, attachmentPath, done))
        return;
    const bool started = composeThroughXdgEmail(subject, attachmentPath);
    if (done)
        done(started);
}

// The portal takes the attachment as an open file, so a sandboxed mail client can read it.
bool MailComposer::composeThroughPortal(const QString& subject, const QString& attachmentPath,
                                        const Done& done)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // Without the registration QtDBus cannot marshal the descriptor list inside the options.
    qDBusRegisterMetaType<QList<QDBusUnixFileDescriptor>>();
    const int fd = ::open(QFile::encodeName(attachmentPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    QDBusUnixFileDescriptor attachment(fd); // keeps a duplicate
    ::close(fd);

    auto* request = new PortalMailRequest([this, subject, attachmentPath, done](uint code) {
        // Just code 2 leads to xdg-email. A message the user cancelled (1) counts as started, so
        // no second mail window opens after it.
        const bool started = code != 2 || composeThroughXdgEmail(subject, attachmentPath);
        if (done)
            done(started);
    });
    const QString token = QStringLiteral("stowbook%1").arg(QRandomGenerator::global()->generate());
    // Subscribed before the call is sent, so a Response that comes ahead of the method's reply is
    // not missed.
    request->listen(bus, requestPath(bus, token));

    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("subject"), subject);
    options.insert(QStringLiteral("attachment_fds"),
                   QVariant::fromValue(QList<QDBusUnixFileDescriptor>{attachment}));
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kEmailInterface,
                                                       QStringLiteral("ComposeEmail"));
    call << QString() << options;
    // As a child of the request, the watcher goes with it if the Response arrives first and ends
    // the request.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), request);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, request, [request, watcher, bus] {
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        watcher->deleteLater();
        if (reply.isError())
            request->answer(2);
        else // a portal older than the handle token names the request itself
            request->listen(bus, reply.value().path());
    });
    // The outcome is not known yet; true says that it will come through the callback.
    return true;
}

bool MailComposer::composeThroughXdgEmail(const QString& subject, const QString& attachmentPath)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    // startDetached tells only whether the program was launched, not whether a message opened, so
    // a missing mail handler has to be noticed beforehand.
    if (program.isEmpty() || !UrlOpener::hasHandler(QUrl(QStringLiteral("mailto:"))))
        return false;
    return QProcess::startDetached(program, {QStringLiteral("--subject"), subject,
                                             QStringLiteral("--attach"), attachmentPath});
}

#include "MailComposer.moc"
