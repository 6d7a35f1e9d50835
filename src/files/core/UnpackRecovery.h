#pragma once

#include <QString>
#include <QStringList>

// The staging folders that an unpacking over a folder leaves beside it when the process ends
// midway (".<folder>-unpack-XXXXXX"), and what becomes of them.
//
// A staging folder with a journal was cut off while its files were moving into place. The
// journal is written only once the whole archive is unpacked, verified and on disk, so while
// every staged file is still there the move is finished: that is the state the user asked for.
// When a staged file is missing or changed, or a file cannot be moved, the move is undone and
// every replaced file put back. When even that fails, the replaced files are kept in a visible
// folder beside the destination and the staging folder goes.
//
// A staging folder without a journal never moved a file (or had finished and was being
// removed) and is removed; one that still holds replaced files all the same, left by a version
// that wrote no journal, is kept like a failed undo.
class UnpackRecovery {
public:
    struct Outcome {
        // Ordered by how much the user must know.
        enum class Kind { Nothing, Finished, Undone, Kept } kind = Kind::Nothing;
        QString reason;      // why it was undone or kept; may be empty
        QString keptFolder;  // where the replaced files are, for Kept
        QStringList removed; // the staging folders removed
    };

    // Deals with every staging folder beside the destination that no running unpacking holds,
    // oldest first; the outcome is that of the one the user must know most about.
    static Outcome run(const QString& destination);

    // For the unpacking itself, which holds the folder's StagingLock. Removes the staging folder;
    // the journal goes first or last.
    enum class Journal { First, Last };
    static void removeStaging(const QString& staging, Journal journal);
    // Moves the replaced files out of the staging folder into a new folder beside the
    // destination and removes the rest. The folder they are in.
    static QString keepReplacedFiles(const QString& staging, const QString& destination);

private:
    static Outcome recover(const QString& staging, const QString& destination);
};
