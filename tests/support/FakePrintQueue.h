#pragma once

#include "platform/PrintQueue.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QString>

#include <memory>
#include <optional>

// The print queues as a test sees them, in place of CUPS while it lives: each hand-over is kept,
// its job and the bytes sent, and whether the queue was left a whole job or had it taken back.
// The queue can refuse jobs, and can hold a hand-over after its first piece, as a long one is
// held, until release().
class FakePrintQueue {
public:
    struct Job {
        PrintQueue::Job job;
        QByteArray document;
        bool finished = false;  // the queue may print it
        bool withdrawn = false; // taken back: nothing of it prints
        std::optional<QString> option(const QString& name) const;
    };

    FakePrintQueue();
    ~FakePrintQueue();
    FakePrintQueue(const FakePrintQueue&) = delete;
    FakePrintQueue& operator=(const FakePrintQueue&) = delete;

    // Every job begun, in order.
    QList<Job> jobs() const;
    // Jobs are refused for this reason from their start.
    void refuse(const QString& reason);
    // Hand-overs stop after their first piece until release(), which lets every later one by.
    void holdAfterFirstPiece();
    // A hand-over is held within five seconds, the event loop running meanwhile.
    bool waitUntilHeld();
    void release();

private:
    class Connection;
    struct State {
        mutable QMutex mutex;
        QList<Job> jobs;
        QString refusal;
        bool hold = false;
        QSemaphore held;
        QSemaphore gate;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
