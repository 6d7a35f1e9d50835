#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>

class QThreadPool;

// Picture work of one view (decoding, scaling, turning a photo) run on a worker, of which the
// view takes the result of its latest request only: a new request or cancel() drops the result
// of the one before, and a request dropped before its turn is never run. So a result arrives for
// the selection still current, however fast the user moves on. Results arrive on the GUI thread,
// and never once the job, a child of its view, is gone. The work reads nothing the GUI thread
// changes: it gets copies (paths, sizes, implicitly shared pictures).
//
//     m_job->start<QImage>([path, box] { return ImageFileReader::read(path, box); },
//                          [this](const QImage& preview) { show(preview); });
class LatestImageJob : public QObject {
    Q_OBJECT

public:
    explicit LatestImageJob(QObject* parent = nullptr);

    template <typename Result>
    void start(std::function<Result()> work, std::function<void(const Result&)> done);
    // The running request gives no result.
    void cancel();
    // Whether the latest request has not given its result yet.
    bool isRunning() const { return m_running; }

    // Hands the value (a picture, or a struct of pictures) to a worker to be freed there: giving
    // a whole photo's pixels back to the system takes tens of milliseconds. The caller keeps no
    // reference, so the worker's is the last one.
    //
    //     LatestImageJob::release(std::exchange(m_picture, next));
    template <typename Value> static void release(Value value);

    // Where the work of every job runs: a pool of its own, two tasks at a time, as one whole
    // photo may take hundreds of megabytes to decode. Work still waiting for its turn when the
    // application quits is dropped.
    static QThreadPool* pool();

private:
    quint64 begin();
    bool finish(quint64 ticket);
    static void run(std::function<void()> task);

    // The latest ticket, read by the workers to skip work no one waits for any more.
    std::shared_ptr<std::atomic<quint64>> m_latest = std::make_shared<std::atomic<quint64>>(0);
    bool m_running = false;
};

template <typename Result>
void LatestImageJob::start(std::function<Result()> work, std::function<void(const Result&)> done)
{
    const quint64 ticket = begin();
    const std::shared_ptr<std::atomic<quint64>> latest = m_latest;
    const QPointer<LatestImageJob> self(this);
    QObject* application = QCoreApplication::instance();
    run([ticket, latest, self, application, work = std::move(work), done = std::move(done)] {
        if (latest->load() != ticket)
            return;
        Result result = work();
        QMetaObject::invokeMethod(
            application,
            [ticket, self, done, result = std::move(result)]() mutable {
                if (self && self->finish(ticket))
                    done(result);
                // A result no longer wanted is freed off the GUI thread too.
                release(std::move(result));
            },
            Qt::QueuedConnection);
    });
}

template <typename Value> void LatestImageJob::release(Value value)
{
    run([value = std::move(value)]() mutable {
        [[maybe_unused]] const Value gone = std::move(value);
    });
}
