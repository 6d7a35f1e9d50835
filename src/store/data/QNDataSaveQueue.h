#pragma once

// The save machinery of QNData; included only by its source files.

#include "QNData.h"
#include "StagedRemovals.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>

struct QNData::SaveJob {
    QString path;
    // Converted by the worker while the records are held; once it has the bytes, which share
    // nothing with the records, it writes them while the records change again.
    std::shared_ptr<const QNP_Model> model;
    QString protect;          // an unreadable data file at path, to keep aside before writing
    QString error;            // why the save cannot start
    FileFingerprint expected; // the data file as the store last saw it
    QString ownVersionFile;   // the user's version of an earlier refused save, to renew
    // The user chose their version over another program's change: that goes beside the data
    // file, and the bytes are written as the data file.
    bool overrule = false;
    // The attached files staged by deletes before the records were converted: once the bytes
    // are written, they leave the disk unless the converted records name them.
    QList<StagedRemovals::Entry> staged;
};

struct QNData::WriteOutcome {
    QString conversionError; // why the records could not be converted; nothing was written
    QSet<QString> named;     // the files the converted records refer to, when files are staged
    QString error;
    QString keptAs;          // where the unreadable data file went
    FileFingerprint written; // the data file as it is now, as far as this save knows
    bool changedElsewhere = false;
    QString ownVersionFile;
    QString ownVersionError;
    QString otherVersionFile; // where an overruling save put the other program's version
};

struct QNData::SaveQueue {
    SaveQueue();

    struct Pending {
        bool notify;
        std::shared_ptr<QPromise<SaveResult>> promise;
        bool overrule = false;
    };
    struct InFlight {
        quint64 generation;
        SaveJob job;
        bool notify;
        std::shared_ptr<QPromise<SaveResult>> promise;
        QFuture<WriteOutcome> write;
    };
    QList<Pending> pending;
    std::optional<InFlight> inFlight;
    quint64 nextGeneration = 1;
    // The save whose worker reads the records, and what waits for it to end.
    std::optional<quint64> recordsHeldBy;
    struct Waiting {
        QPointer<QObject> context;
        std::function<void()> then;
    };
    QList<Waiting> whenFree;
    // The worker keeping a checkpoint while it holds the records; the store waits for it.
    QFuture<void> checkpointing;
    // Lives on the GUI thread, where the writes report back.
    QObject context;
};
