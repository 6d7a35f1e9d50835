#include "MailComposer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QVariantMap>

#include <fcntl.h>
#include <unistd.h>

namespace {

MailComposer* g_shared = nullptr;

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kEmailInterface = QStringLiteral("org.freedesktop.portal.Email");

} // namespace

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

void MailComposer::compose(const QString& subject, const QString& attachmentPath)
{
    if (!composeThroughPortal(subject, attachmentPath))
        composeThroughXdgEmail(subject, attachmentPath);
}

// The portal takes the attachment as an open file, so a sandboxed mail client can read it.
bool MailComposer::composeThroughPortal(const QString& subject, const QString& attachmentPath)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    qDBusRegisterMetaType<QList<QDBusUnixFileDescriptor>>();
    const int fd = ::open(QFile::encodeName(attachmentPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    QDBusUnixFileDescriptor attachment(fd); // keeps a duplicate
    ::close(fd);
    QVariantMap options;
    options.insert(QStringLiteral("subject"), subject);
    options.insert(QStringLiteral("attachment_fds"),
                   QVariant::fromValue(QList<QDBusUnixFileDescriptor>{attachment}));
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kEmailInterface,
                                                       QStringLiteral("ComposeEmail"));
    call << QString() << options;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [this, watcher, subject, attachmentPath] {
                         watcher->deleteLater();
                         if (watcher->isError())
                             composeThroughXdgEmail(subject, attachmentPath);
                     });
    return true;
}

bool MailComposer::composeThroughXdgEmail(const QString& subject, const QString& attachmentPath)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, {QStringLiteral("--subject"), subject,
                                             QStringLiteral("--attach"), attachmentPath});
}
