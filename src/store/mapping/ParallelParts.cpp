#include "ParallelParts.h"

#include "StoreThreads.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

constexpr qsizetype kRecordsPerPart = 4096;
constexpr int kMostParts = 16;

} // namespace

int ParallelParts::partsFor(qsizetype records)
{
    const int threads = std::max(1, QThread::idealThreadCount());
    return int(
        std::clamp<qsizetype>(records / kRecordsPerPart, 1, std::min(2 * threads, kMostParts)));
}

void ParallelParts::run(int parts, const std::function<void(int part)>& work)
{
    // A helper that starts after the last part was taken finds nothing left and never touches
    // work, which lives only as long as this call.
    struct Shared {
        std::atomic<int> next = 0;
        QSemaphore done;
        const std::function<void(int)>* work = nullptr;
    };
    const auto shared = std::make_shared<Shared>();
    shared->work = &work;
    const auto takeParts = [parts](Shared& state) {
        for (int part = state.next++; part < parts; part = state.next++) {
            (*state.work)(part);
            state.done.release();
        }
    };
    QThreadPool& pool = StoreThreads::pool();
    const int helping = std::min(parts - 1, pool.maxThreadCount());
    for (int i = 0; i < helping; ++i)
        pool.start([shared, takeParts] { takeParts(*shared); });
    takeParts(*shared);
    shared->done.acquire(parts);
}
