#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// The desktop's print queues (CUPS): a print file, finished before it is handed over, goes to
// a queue as one job, so that a print stopped while it is made sends nothing at all.
class PrintQueue {
public:
    // Job options as the queue names them ("media", "copies", "sides", ...), name and value.
    using Options = QList<QPair<QString, QString>>;
    struct Job {
        QString queue; // a queue's name, with or without "/instance"
        QString file;
        QString title;
        Options options;
    };

    // Null when the queue took the job, else the reason. Any thread.
    static QString submit(const Job& job);
    // Test seam: jobs go to the function instead of a queue; an empty one restores the queues.
    using Submitter = std::function<QString(const Job&)>;
    static void setSubmitter(Submitter submitter);
};
