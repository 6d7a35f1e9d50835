#include "LatestImageJob.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace {

// One whole photo may take hundreds of megabytes to decode: two at a time.
constexpr int workers = 2;

} // namespace

LatestImageJob::LatestImageJob(QObject* parent) : QObject(parent) {}

void LatestImageJob::cancel()
{
    m_latest->fetch_add(1);
    m_running = false;
}

quint64 LatestImageJob::begin()
{
    m_running = true;
    return m_latest->fetch_add(1) + 1;
}

bool LatestImageJob::finish(quint64 ticket)
{
    if (ticket != m_latest->load())
        return false;
    m_running = false;
    return true;
}

void LatestImageJob::run(std::function<void()> task)
{
    pool()->start([task = std::move(task)]() mutable {
        task();
        // What the task holds is freed here, on the worker.
        task = nullptr;
    });
}

// A pool of its own, not Qt's global one: the GUI thread's painting hands pieces of large fills
// to the global pool and waits for them, so a photo decoding in each of its threads (both, on a
// two-core machine) would stop the window from painting until a decode ends.
QThreadPool* LatestImageJob::pool()
{
    static QThreadPool* shared = [] {
        QCoreApplication* app = QCoreApplication::instance();
        auto* created = new QThreadPool(app);
        created->setMaxThreadCount(workers);
        created->setObjectName(QStringLiteral("Pictures"));
        // Work still waiting for its turn is dropped at quit.
        if (app)
            QObject::connect(app, &QCoreApplication::aboutToQuit, created, &QThreadPool::clear);
        return created;
    }();
    return shared;
}
