#pragma once

#include <QString>

// What a backup came to. Callers test the kind, never the text, which is in the user's
// language.
struct BackupResult {
    enum class Kind {
        Done,             // every file went into the archive
        DoneWithWarnings, // the archive is stored, but files were left out (the text says so)
        Failed            // nothing was stored; the text says why
    };
    Kind kind = Kind::Failed;
    QString text; // empty when done

    static BackupResult done() { return {Kind::Done, {}}; }
    static BackupResult withWarnings(const QString& text) { return {Kind::DoneWithWarnings, text}; }
    static BackupResult failed(const QString& reason) { return {Kind::Failed, reason}; }
    // Whether the archive was stored, whole or not: a record for the backup history.
    bool isStored() const { return kind != Kind::Failed; }
    bool operator==(const BackupResult&) const = default;
};
