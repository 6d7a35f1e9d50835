#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

#include <memory>

// The desktop's file manager service on the session bus, on a connection of its own, so that
// a test sees what the application asks it to show and no real file manager opens. Run such
// tests on a private bus (OWN_BUS).
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    FakeFileManager();
    ~FakeFileManager() override;

    // False without a session bus, or when another file manager holds the name.
    bool isRegistered() const { return m_registered; }
    // The URIs of each ShowItems call.
    QList<QStringList> shownItems;

signals:
    void itemsShown();

public Q_SLOTS:
    void ShowItems(const QStringList& uris, const QString& startupId);

private:
    QString m_connectionName;
    std::unique_ptr<QDBusConnection> m_bus;
    bool m_registered = false;
};
