#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

// The companion-device service as the shell starts and stops it. Until the exchange with the
// companion application is built it publishes nothing and accepts no connection; it keeps the
// communication log that the log sheet reads.
class SBBonjourServer : public QObject {
    Q_OBJECT

public:
    explicit SBBonjourServer(QObject* parent = nullptr);

    void startBroadCasting();
    void stopBroadcasting();
    bool isBroadcasting() const { return m_broadcasting; }
    // The log lines, each ending with a line break; none before the service first started.
    // The log sheet may empty the list; the service goes on appending to the same one.
    std::shared_ptr<QStringList> commLogArray() const { return m_commLog; }

private:
    bool m_broadcasting = false;
    std::shared_ptr<QStringList> m_commLog;
};
