#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QDeadlineTimer;
class QLocalServer;
class QLocalSocket;

// One process serves a documents folder, so that two windows never save over each other. The
// first start takes a lock file named after the folder's canonical path and listens on a local
// socket beside it; a later start on the same folder finds the lock held, asks the holder
// through the socket to come to the front, and ends. A lock left by a process that died is
// taken over. Lock and socket live in the user's runtime folder, never in the documents folder,
// which backups zip whole.
class InstanceGuard : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        // This process serves the folder.
        Serving,
        // Another process serves it and has been asked to come to the front.
        HandedOver,
        // Another living process holds the folder but did not answer in time.
        NoAnswer,
    };
    static constexpr int AnswerTimeoutMs = 5000;

    // runtimeFolder holds the lock and the socket: the user's runtime folder when empty.
    explicit InstanceGuard(const QString& documentsFolder, const QString& runtimeFolder = {},
                           QObject* parent = nullptr);
    ~InstanceGuard() override;

    // Takes the folder for this process, or hands over to the process that has it. When no lock
    // can be made at all (an unusable runtime folder), this process serves unguarded rather than
    // keep the user from the inventory, and says so in the log.
    Claim claim();
    // How long a later start waits for the holder's answer, retries included.
    void setAnswerTimeout(int ms) { m_answerTimeoutMs = ms; }
    QString lockFilePath() const { return m_lockFilePath; }
    QString serverName() const { return m_serverName; }

signals:
    // A later start on the same folder asks this process to come to the front.
    void activationRequested();

private:
    void listen();
    void acceptRequests();
    void readRequest(QLocalSocket* socket);
    bool askHolderToComeToFront(const QDeadlineTimer& deadline) const;

    QString m_serverName;
    QString m_lockFilePath;
    int m_answerTimeoutMs = AnswerTimeoutMs;
    QLockFile m_lock;
    // Declared after the lock, so that it closes first: closing removes the socket file by name,
    // which must not hit the socket of a process that took the lock over meanwhile.
    std::unique_ptr<QLocalServer> m_server;
};
