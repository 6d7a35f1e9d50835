/*
 * Asks the desktop's file manager over the session bus to select a file, and opens the containing
 * folder when the bus is not connected or the call returns an error. With a bus the outcome
 * reaches done later, through the watcher; without one, done runs before showItem returns.
 */
#include "FileManagerLink.h"

#include "UrlOpener.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString service = QStringLiteral("org.freedesktop.FileManager1");
const QString objectPath = QStringLiteral("/org/freedesktop/FileManager1");

using Shown = FileManagerLink::Shown;

void openFolder(const QString& path, const std::function<void(Shown)>& done)
{
    const bool opened = UrlOpener::open(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    if (done)
        done(opened ? Shown::FolderOpened : Shown::NotShown);
}

} // namespace

void FileManagerLink::showItem(const QString& path, std::function<void(Shown)> done)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder(path, done);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, objectPath, service, QStringLiteral("ShowItems"));
    // The service takes URIs, not paths, so a file named "a b.txt" is sent ending in "a%20b.txt".
    call << QStringList{QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())
                            .toString(QUrl::FullyEncoded)}
         << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    // The watcher is its own context and deletes itself here, so no caller has to hold it.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [path, done](QDBusPendingCallWatcher* w) {
                         w->deleteLater();
                         if (w->isError())
                             openFolder(path, done);
                         else if (done)
                             done(Shown::Selected);
                     });
}
