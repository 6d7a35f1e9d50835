#pragma once

// The save machinery of QNData; included only by its source files.

#include "QNData.h"
#include "StagedRemovals.h"

#include <QFuture>
#include <QObject>
#include <QPromise>

struct QNData::SaveJob {
    QString path;
    // The data file's bytes, made on the GUI thread; they share nothing with the records, so
    // the worker can write them while the records change.
    QByteArray bytes;
    QString protect;          // an unreadable data file at path, to keep aside before writing
    QString error;            // why the root record could not be converted
    FileFingerprint expected; // the data file as the store last saw it
    QString ownVersionFile;   // the user's version of an earlier refused save, to renew
    // The user chose their version over another program's change: that goes beside the data
    // file, and the bytes are written as the data file.
    bool overrule = false;
    // The attached files staged by deletes before the records were converted, and the names of
    // the files the converted records still refer to: once the bytes are written, the files
    // staged leave the disk unless named.
    QList<StagedRemovals::Entry> staged;
    QSet<QString> named;
};

struct QNData::WriteOutcome {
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
    // Lives on the GUI thread, where the writes report back.
    QObject context;
};
