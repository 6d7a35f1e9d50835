#include "LatestImageJob.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThreadPool>

#include <deque>

namespace {

constexpr int workers = 2;

// The work waiting for one of the two turns, and how many of them are taken.
struct Turns {
    QMutex mutex;
    std::deque<std::function<void()>> waiting;
    int taken = 0;
};

Turns& turns()
{
    static Turns shared;
    return shared;
}

// Runs the task in Qt's global pool, then the next waiting one in its turn. Qt's own image
// conversions and scaling split a large picture among the global pool's threads, except when
// called from one of them: so a decode runs on one core, and the GUI thread's painting, which
// Qt splits the same way, never queues behind a photo's pieces.
void runInTurn(std::function<void()> task)
{
    QThreadPool::globalInstance()->start([task = std::move(task)]() mutable {
        task();
        // What the task holds is freed here, on the worker.
        task = nullptr;
        std::function<void()> next;
        {
            QMutexLocker lock(&turns().mutex);
            if (turns().waiting.empty()) {
                --turns().taken;
                return;
            }
            next = std::move(turns().waiting.front());
            turns().waiting.pop_front();
        }
        runInTurn(std::move(next));
    });
}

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
    static const bool dropWaitingAtQuit = [] {
        QCoreApplication* app = QCoreApplication::instance();
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] {
            QMutexLocker lock(&turns().mutex);
            turns().waiting.clear();
        });
        return true;
    }();
    Q_UNUSED(dropWaitingAtQuit);
    {
        QMutexLocker lock(&turns().mutex);
        if (turns().taken >= workers) {
            turns().waiting.push_back(std::move(task));
            return;
        }
        ++turns().taken;
    }
    runInTurn(std::move(task));
}

QThreadPool* LatestImageJob::pool()
{
    return QThreadPool::globalInstance();
}
