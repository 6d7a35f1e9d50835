#pragma once

#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QIODevice;

// The desktop's print queues (CUPS). A PDF goes to a queue as one job, its bytes streamed to the
// queue in pieces, so that a long hand-over shows how far it is and can be stopped. A queue
// prints a job only once its document is whole: a job stopped or refused on the way is taken
// back, and nothing of it prints.
class PrintQueue {
public:
    // Job options as the queue names them ("media", "copies", "page-ranges", ...), name and
    // value.
    using Options = QList<QPair<QString, QString>>;
    struct Job {
        QString queue; // a queue's name, with or without "/instance"
        QString title;
        Options options;
    };
    enum class Outcome { Queued, Withdrawn, Refused };
    struct Result {
        Outcome outcome = Outcome::Refused;
        QString reason; // why the queue refused the job
    };
    using Progress = std::function<void(double fraction)>;

    // Hands the PDF read from document (open, read from where it stands to its end) to the
    // job's queue, progress after each piece. Once stop is set no further piece goes and the
    // job is withdrawn. Any thread.
    static Result submit(const Job& job, QIODevice& document, const Progress& progress = {},
                         const std::atomic_bool* stop = nullptr);

    // The queue's end of one hand-over.
    class Connection {
    public:
        virtual ~Connection() = default;
        // Each null when the queue took it, else the reason.
        virtual QString begin(const Job& job) = 0;
        virtual QString write(QByteArrayView piece) = 0;
        // The document is whole: the queue may print the job.
        virtual QString finish() = 0;
        // Takes back the job begun: nothing of it prints.
        virtual void withdraw() = 0;
    };
    // Test seam: hand-overs go to connections the factory makes instead of to CUPS; an empty
    // factory restores CUPS.
    using ConnectionFactory = std::function<std::unique_ptr<Connection>()>;
    static void setConnectionFactory(ConnectionFactory factory);
};
