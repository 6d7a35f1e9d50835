#include "media/core/LatestImageJob.h"

#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <array>
#include <atomic>
#include <memory>

namespace {

// Holds every thread of the pool until released, so that later requests wait their turn.
struct BusyWorkers {
    QSemaphore release;
    std::atomic<int> started{0};

    BusyWorkers()
    {
        for (int i = 0; i < LatestImageJob::pool()->maxThreadCount(); ++i)
            LatestImageJob::pool()->start([this] {
                ++started;
                release.acquire();
            });
        while (started < LatestImageJob::pool()->maxThreadCount())
            QThread::msleep(1);
    }
    void done()
    {
        release.release(LatestImageJob::pool()->maxThreadCount());
        LatestImageJob::pool()->waitForDone();
    }
};

void settle()
{
    LatestImageJob::pool()->waitForDone();
    QCoreApplication::processEvents();
    // What the results left to be freed.
    LatestImageJob::pool()->waitForDone();
}

// A value that notes the thread it is freed on, as a picture's pixels are.
using Noted = std::shared_ptr<int>;
Noted noted(std::shared_ptr<std::atomic<QThread*>> freedOn)
{
    return Noted(new int(0), [freedOn](int* value) {
        freedOn->store(QThread::currentThread());
        delete value;
    });
}

} // namespace

class TestLatestImageJob : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Photos decoding in every turn leave Qt's global pool free: the GUI thread's painting
    // hands it pieces of large fills and waits for them.
    void pictureWorkLeavesTheGlobalPoolToPainting()
    {
        QSemaphore held;
        std::atomic<int> started{0};
        std::array<LatestImageJob, 2> decoding;
        for (LatestImageJob& job : decoding)
            job.start<int>(
                [&] {
                    ++started;
                    held.acquire();
                    return 0;
                },
                [](const int&) {});
        QTRY_COMPARE(started.load(), 2);
        const int takenOfTheGlobalPool = QThreadPool::globalInstance()->activeThreadCount();
        held.release(2);
        settle();
        QCOMPARE(takenOfTheGlobalPool, 0);
    }

    void theLatestRequestGivesTheResult()
    {
        LatestImageJob job;
        QList<int> results;
        job.start<int>([] { return 1; }, [&](const int& r) { results << r; });
        job.start<int>([] { return 2; }, [&](const int& r) { results << r; });
        QVERIFY(job.isRunning());
        settle();
        QCOMPARE(results, QList<int>{2});
        QVERIFY(!job.isRunning());
    }

    // Requests dropped before their turn do not run at all.
    void droppedRequestsAreNotRun()
    {
        LatestImageJob job;
        std::atomic<int> runs{0};
        QList<int> results;
        BusyWorkers busy;
        for (int i = 1; i <= 3; ++i)
            job.start<int>(
                [&runs, i] {
                    ++runs;
                    return i;
                },
                [&](const int& r) { results << r; });
        busy.done();
        settle();
        QCOMPARE(runs.load(), 1);
        QCOMPARE(results, QList<int>{3});
    }

    // Large pictures are given back to the system off the GUI thread: released ones, and
    // results that arrive too late.
    void valuesAreFreedOnAWorker()
    {
        const auto released = std::make_shared<std::atomic<QThread*>>(nullptr);
        LatestImageJob::release(noted(released));
        const auto dropped = std::make_shared<std::atomic<QThread*>>(nullptr);
        LatestImageJob job;
        job.start<Noted>([dropped] { return noted(dropped); }, [](const Noted&) {});
        LatestImageJob::pool()->waitForDone(); // made, not yet handed over
        job.cancel();
        settle();
        QVERIFY(released->load() && released->load() != QThread::currentThread());
        QVERIFY(dropped->load() && dropped->load() != QThread::currentThread());
    }

    void cancelledOrGoneGivesNothing_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("cancelled") << false;
        QTest::newRow("the job deleted") << true;
    }

    void cancelledOrGoneGivesNothing()
    {
        QFETCH(bool, deleted);
        auto job = std::make_unique<LatestImageJob>();
        int results = 0;
        BusyWorkers busy;
        job->start<int>([] { return 1; }, [&](const int&) { ++results; });
        if (deleted)
            job.reset();
        else
            job->cancel();
        busy.done();
        settle();
        QCOMPARE(results, 0);
        if (job)
            QVERIFY(!job->isRunning());
    }
};

QTEST_GUILESS_MAIN(TestLatestImageJob)
#include "tst_latestimagejob.moc"
