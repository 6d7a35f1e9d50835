#include "AAPLFileTreeWatcherThread.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileSystemWatcher>
#include <QMutexLocker>
#include <QTimer>

namespace {

// The folder and every folder below it, links not followed.
QStringList folderTree(const QString& root)
{
    QStringList folders{root};
    QDirIterator folder(root, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
    while (folder.hasNext())
        folders.append(folder.next());
    return folders;
}

} // namespace

AAPLFileTreeWatcherThread::AAPLFileTreeWatcherThread(const QString& path, ChangeHandler handler,
                                                     QObject* parent)
    : QThread(parent), m_paths{path}
{
    setObjectName(QStringLiteral("AAPLFileTreeWatcherThread"));
    QMutexLocker locker(&m_lock);
    m_handler = std::move(handler);
}

AAPLFileTreeWatcherThread::~AAPLFileTreeWatcherThread()
{
    cancel();
    wait();
}

void AAPLFileTreeWatcherThread::invokeChangeHandler()
{
    QMutexLocker locker(&m_lock);
    if (m_handler)
        QMetaObject::invokeMethod(QCoreApplication::instance(), m_handler, Qt::QueuedConnection);
}

void AAPLFileTreeWatcherThread::detachChangeHandler()
{
    QMutexLocker locker(&m_lock);
    m_handler = nullptr;
}

void AAPLFileTreeWatcherThread::cancel()
{
    requestInterruption();
    quit();
}

void AAPLFileTreeWatcherThread::run()
{
    QFileSystemWatcher watcher;
    const auto watchTree = [&watcher, this] {
        const QStringList folders = folderTree(m_paths.first());
        const QStringList watched = watcher.directories();
        for (const QString& folder : folders)
            if (!watched.contains(folder))
                watcher.addPath(folder);
    };
    watchTree();
    // The thread may start late, after the first scan: a folder already gone by then gives no
    // change to watch, so the collection is told at once.
    if (watcher.directories().isEmpty())
        invokeChangeHandler();
    QTimer batch;
    batch.setSingleShot(true);
    batch.setInterval(latency);
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &batch,
                     qOverload<>(&QTimer::start));
    QObject::connect(&batch, &QTimer::timeout, &batch, [this, &watchTree] {
        // New folders are watched from now on; gone ones drop out of the watcher by themselves.
        watchTree();
        invokeChangeHandler();
    });
    // A cancellation asked for before the loop ran is seen by the poll.
    QTimer poll;
    poll.setInterval(pollInterval);
    QObject::connect(&poll, &QTimer::timeout, &poll, [this] {
        if (isInterruptionRequested())
            quit();
    });
    poll.start();
    if (!isInterruptionRequested())
        exec();
}
