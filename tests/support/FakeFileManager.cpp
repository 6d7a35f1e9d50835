/*
 * Claims the file manager's name on the session bus, exports the object's slots there and records
 * each ShowItems call; the destructor takes these steps back.
 */
#include "FakeFileManager.h"

namespace {

const QString service = QStringLiteral("org.freedesktop.FileManager1");

} // namespace

// A connection of its own name for each fake: one that is going may still hold the name.
FakeFileManager::FakeFileManager()
{
    static int made = 0;
    // Leaves m_bus null, which tells the destructor that there is nothing to undo.
    if (!QDBusConnection::sessionBus().isConnected())
        return;
    m_connectionName = QStringLiteral("filemanager-%1").arg(++made);
    m_bus = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName));
    // The object is exported only once the name is won.
    m_registered = m_bus->registerService(service) &&
                   m_bus->registerObject(QStringLiteral("/org/freedesktop/FileManager1"), this,
                                         QDBusConnection::ExportAllSlots);
}

FakeFileManager::~FakeFileManager()
{
    if (!m_bus)
        return;
    m_bus->unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    m_bus->unregisterService(service);
    // A bus connection closes when its last QDBusConnection is gone, so this one goes before the
    // name is dropped.
    m_bus.reset();
    QDBusConnection::disconnectFromBus(m_connectionName);
}

void FakeFileManager::ShowItems(const QStringList& uris, const QString&)
{
    shownItems.append(uris);
    emit itemsShown();
}
