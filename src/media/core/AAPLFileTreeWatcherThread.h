#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>

// Watches a folder and the folders below it from a thread of its own, and after a change runs
// the change handler on the GUI thread. Changes within one second come as one call. Changes
// made by this process are told too; a rescan they start is harmless.
class AAPLFileTreeWatcherThread : public QThread {
    Q_OBJECT

public:
    using ChangeHandler = std::function<void()>;

    // How long the thread's loop runs before it looks for a cancellation, in milliseconds.
    static constexpr int pollInterval = 250;
    // How long changes are gathered before the handler is called, in milliseconds.
    static constexpr int latency = 1000;

    AAPLFileTreeWatcherThread(const QString& path, ChangeHandler handler,
                              QObject* parent = nullptr);
    ~AAPLFileTreeWatcherThread() override;

    QStringList paths() const { return m_paths; }
    // Puts the handler on the GUI thread's queue, when one is set.
    void invokeChangeHandler();
    void detachChangeHandler();
    // Asks the thread to end; it ends at once, or within pollInterval when asked before its loop
    // ran.
    void cancel();

protected:
    void run() override;

private:
    QStringList m_paths;
    QMutex m_lock;
    ChangeHandler m_handler;
};
