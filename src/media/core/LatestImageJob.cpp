#include "LatestImageJob.h"

#include <QThreadPool>

namespace {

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
    pool()->start(std::move(task));
}

QThreadPool* LatestImageJob::pool()
{
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setObjectName(QStringLiteral("Picture Loading Queue"));
        pool->setMaxThreadCount(workers);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, pool, [] {
            if (pool)
                pool->clear();
        });
    }
    return pool;
}
