/*
 * Installs a factory whose connections all record into one State, shared with the fake through a
 * shared_ptr, so a connection that outlives the fake still has somewhere to write. A connection
 * adds its job in begin() and then updates that entry by index, under the mutex. Two semaphores
 * make the hold: held tells the test that a write has stopped, and gate lets the write go on.
 */
#include "FakePrintQueue.h"

#include <QMutexLocker>
#include <QTest>

class FakePrintQueue::Connection : public PrintQueue::Connection {
public:
    explicit Connection(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    QString begin(const PrintQueue::Job& job) override
    {
        QMutexLocker lock(&m_state->mutex);
        // Taken before the append, so it is the new job's place; it stays right because jobs are
        // never removed. The job is kept even when it is refused.
        m_index = m_state->jobs.size();
        m_state->jobs.append({job, {}});
        return m_state->refusal;
    }
    QString write(QByteArrayView piece) override
    {
        bool hold = false;
        {
            QMutexLocker lock(&m_state->mutex);
            Job& job = m_state->jobs[m_index];
            // Must be read before the append, while an empty document still marks the first piece.
            hold = m_state->hold && job.document.isEmpty();
            job.document.append(piece);
        }
        // Waits with the mutex unlocked; otherwise jobs() and release() would block on it and the
        // gate could never open.
        if (hold) {
            m_state->held.release();
            m_state->gate.acquire();
        }
        return {};
    }
    QString finish() override
    {
        QMutexLocker lock(&m_state->mutex);
        m_state->jobs[m_index].finished = true;
        return {};
    }
    void withdraw() override
    {
        QMutexLocker lock(&m_state->mutex);
        m_state->jobs[m_index].withdrawn = true;
    }

private:
    std::shared_ptr<State> m_state;
    qsizetype m_index = -1;
};

std::optional<QString> FakePrintQueue::Job::option(const QString& name) const
{
    for (const auto& [key, value] : job.options)
        if (key == name)
            return value;
    return std::nullopt;
}

FakePrintQueue::FakePrintQueue()
{
    PrintQueue::setConnectionFactory(
        [state = m_state] { return std::make_unique<Connection>(state); });
}

FakePrintQueue::~FakePrintQueue()
{
    // Frees a worker still waiting at the gate, which would otherwise stay blocked.
    release();
    PrintQueue::setConnectionFactory({});
}

QList<FakePrintQueue::Job> FakePrintQueue::jobs() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->jobs;
}

void FakePrintQueue::refuse(const QString& reason)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->refusal = reason;
}

void FakePrintQueue::holdAfterFirstPiece()
{
    QMutexLocker lock(&m_state->mutex);
    m_state->hold = true;
}

bool FakePrintQueue::waitUntilHeld()
{
    // Takes one permit, so two held hand-overs answer two calls.
    return QTest::qWaitFor([this] { return m_state->held.tryAcquire(); }, 5000);
}

void FakePrintQueue::release()
{
    QMutexLocker lock(&m_state->mutex);
    // Without a hold no permits are added, so a second call changes nothing.
    if (!m_state->hold)
        return;
    m_state->hold = false;
    m_state->gate.release(1000);
}
