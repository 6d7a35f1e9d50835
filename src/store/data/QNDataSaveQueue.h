#pragma once

// The save machinery of QNData; included only by its source files.

#include "QNData.h"

#include <QFuture>
#include <QObject>
#include <QPromise>

struct QNData::SaveJob {
    QString path;
    QByteArray bytes;
    QString protect; // an unreadable data file at path, to keep aside before writing
    QString error;   // why the root record could not be converted
};

struct QNData::WriteOutcome {
    QString error;
    QString keptAs; // where the unreadable data file went
};

struct QNData::SaveQueue {
    SaveQueue();

    struct Pending {
        bool notify;
        std::shared_ptr<QPromise<QString>> promise;
    };
    struct InFlight {
        quint64 generation;
        SaveJob job;
        bool notify;
        std::shared_ptr<QPromise<QString>> promise;
        QFuture<WriteOutcome> write;
    };
    QList<Pending> pending;
    std::optional<InFlight> inFlight;
    quint64 nextGeneration = 1;
    // Lives on the GUI thread, where the writes report back.
    QObject context;
};
