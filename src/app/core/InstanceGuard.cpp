#include "InstanceGuard.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

const QByteArray kActivate = QByteArrayLiteral("activate\n");
const QByteArray kActivated = QByteArrayLiteral("activated\n");
// Between tries while the holder is still starting up or just ending.
constexpr int kRetryMs = 50;
// A peer that says nothing is dropped after this long.
constexpr int kSilentPeerMs = 5000;

// The same folder however it is spelt (links, "..", a trailing slash); a different folder,
// such as another user's or the test mode's, never meets it.
QString folderKey(const QString& documentsFolder)
{
    const QFileInfo info(documentsFolder);
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(info.absoluteFilePath());
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("stowbook-") + QString::fromLatin1(hash.toHex().left(16));
}

// Qt falls back to a private folder below /tmp where the session has none; the application's
// own data folder serves where even that cannot be made.
QString defaultRuntimeFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                             : runtime;
}

int msLeft(const QDeadlineTimer& deadline)
{
    return int(std::max<qint64>(deadline.remainingTime(), 0));
}

} // namespace

InstanceGuard::InstanceGuard(const QString& documentsFolder, const QString& runtimeFolder,
                             QObject* parent)
    : QObject(parent),
      m_serverName(QDir(runtimeFolder.isEmpty() ? defaultRuntimeFolder() : runtimeFolder)
                       .filePath(folderKey(documentsFolder))),
      m_lockFilePath(m_serverName + QStringLiteral(".lock")), m_lock(m_lockFilePath)
{
    // Only a dead holder makes a lock stale: the application holds it for as long as it runs.
    m_lock.setStaleLockTime(0);
}

InstanceGuard::~InstanceGuard() = default;

InstanceGuard::Claim InstanceGuard::claim()
{
    QDir().mkpath(QFileInfo(m_lockFilePath).path());
    const QDeadlineTimer deadline(m_answerTimeoutMs);
    // The holder may be between taking the lock and listening, or may end meanwhile: both the
    // lock and the socket are tried again until the time is up.
    while (true) {
        if (m_lock.tryLock(0)) {
            listen();
            return Claim::Serving;
        }
        if (m_lock.error() != QLockFile::LockFailedError) {
            qWarning("Cannot make the lock %s: another window may open the same inventory.",
                     qPrintable(m_lockFilePath));
            return Claim::Serving;
        }
        if (askHolderToComeToFront(deadline))
            return Claim::HandedOver;
        if (deadline.hasExpired())
            return Claim::NoAnswer;
        QThread::msleep(kRetryMs);
    }
}

void InstanceGuard::listen()
{
    // A holder that was killed leaves its socket file behind; the lock makes the name ours.
    QLocalServer::removeServer(m_serverName);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &InstanceGuard::acceptRequests);
    if (!m_server->listen(m_serverName))
        qWarning("A later start cannot reach this one at %s: %s", qPrintable(m_serverName),
                 qPrintable(m_server->errorString()));
}

void InstanceGuard::acceptRequests()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        QTimer::singleShot(kSilentPeerMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
    }
}

// The one request there is, once per connection, read no further than its length: anything
// else ends the connection unanswered.
void InstanceGuard::readRequest(QLocalSocket* socket)
{
    if (!socket->canReadLine() && socket->bytesAvailable() < kActivate.size())
        return;
    socket->disconnect(this);
    if (socket->read(kActivate.size()) != kActivate) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    emit activationRequested();
    socket->write(kActivated);
    socket->disconnectFromServer();
}

bool InstanceGuard::askHolderToComeToFront(const QDeadlineTimer& deadline) const
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(msLeft(deadline)))
        return false;
    socket.write(kActivate);
    if (!socket.waitForBytesWritten(msLeft(deadline)))
        return false;
    while (socket.bytesAvailable() < kActivated.size()) {
        if (!socket.waitForReadyRead(msLeft(deadline)))
            break;
    }
    return socket.read(kActivated.size()) == kActivated;
}
