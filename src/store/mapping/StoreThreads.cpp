/*
 * Makes the store's own thread pool on first use and hands out that same pool afterwards.
 */
#include "StoreThreads.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

QThreadPool& StoreThreads::pool()
{
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;
        // With 8 cores this gives 6 threads; with 2 or fewer the pool still gets 1.
        made->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 2));
        return made;
    }();
    return *pool;
}
