/*
 * Finds the staging folders left beside a destination and settles each one: the move is finished,
 * undone, or its replaced files are kept. For each folder, recover() takes the lock, reads the
 * journal and lets a StagedMove try to finish and, failing that, to roll back. The staging folder
 * is removed only after one of these has succeeded or the replaced files have been moved out of
 * it. The order in which the journal and the folders disappear matters, since a removal can itself
 * be cut off and be met again at the next run.
 */
#include "UnpackRecovery.h"

#include "MoveJournal.h"
#include "StagedMove.h"
#include "StagingLock.h"
#include "ZipIo.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(ZipBackups)
};

QString unpackedIn(const QString& staging)
{
    return staging + QStringLiteral("/new");
}

QString previousIn(const QString& staging)
{
    return staging + QStringLiteral("/old");
}

bool holdsFiles(const QString& folder)
{
    // Hidden and system files count too, for a replaced file may be either; empty folders do not.
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    return files.hasNext();
}

// The folder the unpacking works beside: links followed, as the unpacking follows them.
QString realFolder(const QString& destination)
{
    const QFileInfo info(destination);
    // A path that does not exist has no canonical form, so the cleaned absolute path stands in for
    // it.
    return info.isDir() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
}

} // namespace

UnpackRecovery::Outcome UnpackRecovery::run(const QString& destination)
{
    const QFileInfo folder(realFolder(destination));
    // For a destination named "Docs" the prefix is ".Docs-unpack-"; the leading dot is why hidden
    // folders are asked for below.
    const QString prefix = QLatin1Char('.') + folder.fileName() + QStringLiteral("-unpack-");
    const QFileInfoList leftovers = QDir(folder.absolutePath())
                                        .entryInfoList({prefix + QLatin1Char('*')},
                                                       QDir::Dirs | QDir::Hidden | QDir::NoSymLinks,
                                                       QDir::Time | QDir::Reversed);
    Outcome outcome;
    for (const QFileInfo& staging : leftovers) {
        const Outcome one = recover(staging.filePath(), folder.filePath());
        outcome.removed += one.removed;
        // On a tie the later, newer folder wins, so of two undone moves the newer one's reason is
        // reported. The removed folders are gathered from all of them.
        if (one.kind >= outcome.kind) {
            outcome.kind = one.kind;
            outcome.reason = one.reason;
            outcome.keptFolder = one.keptFolder;
        }
    }
    return outcome;
}

UnpackRecovery::Outcome UnpackRecovery::recover(const QString& staging, const QString& destination)
{
    const StagingLock lock(staging);
    // A folder that is locked or cannot be opened is left as it is and adds nothing to the
    // outcome.
    if (!lock.isHeld())
        return {};
    Outcome outcome;
    bool present = false;
    const std::optional<MoveJournal> journal = MoveJournal::read(staging, &present);
    if (!journal) {
        // Without a journal that reads, nothing tells which files were replaced or added, so
        // replaced files are handed to the user rather than put back.
        if (holdsFiles(previousIn(staging))) {
            outcome.kind = Outcome::Kind::Kept;
            if (present)
                outcome.reason = Messages::tr("its journal cannot be read");
            outcome.keptFolder = keepReplacedFiles(staging, destination);
            return outcome;
        }
        removeStaging(staging, Journal::First);
        outcome.removed.append(staging);
        return outcome;
    }

    StagedMove mover(unpackedIn(staging), previousIn(staging), destination);
    // Must come before finish(), which skips a file that is no longer staged and would take a lost
    // one for moved.
    if (!mover.isWhole(*journal)) {
        outcome.reason = Messages::tr("some of the backup's unpacked files are missing or changed");
    } else {
        outcome.reason = mover.finish(*journal);
        if (outcome.reason.isNull()) {
            removeStaging(staging, Journal::Last);
            outcome.kind = Outcome::Kind::Finished;
            outcome.removed.append(staging);
            return outcome;
        }
    }
    // Reached when files are missing and when finish() stopped partway; the journal covers both.
    // The earlier reason stays in the outcome unless the rollback fails too.
    const QString undoError = mover.rollBack(*journal);
    if (undoError.isNull()) {
        removeStaging(staging, Journal::First);
        outcome.kind = Outcome::Kind::Undone;
        outcome.removed.append(staging);
        return outcome;
    }
    outcome.kind = Outcome::Kind::Kept;
    outcome.reason = undoError;
    outcome.keptFolder = keepReplacedFiles(staging, destination);
    return outcome;
}

// The journal goes first once the move is undone, so that a removal cut off leaves nothing to
// finish; last once the move is done, so that one cut off finds everything in place.
void UnpackRecovery::removeStaging(const QString& staging, Journal journal)
{
    const QString journalFile = MoveJournal::pathIn(staging);
    if (journal == Journal::First)
        QFile::remove(journalFile);
    QDir(previousIn(staging)).removeRecursively();
    QDir(unpackedIn(staging)).removeRecursively();
    // Does nothing in the First order, where the journal is gone already.
    QFile::remove(journalFile);
    QDir(staging).removeRecursively();
    ZipIo::syncFolder(QFileInfo(staging).absolutePath());
}

QString UnpackRecovery::keepReplacedFiles(const QString& staging, const QString& destination)
{
    const QFileInfo folder(destination);
    const QString base = folder.absolutePath() + QLatin1Char('/') + folder.fileName() +
                         QStringLiteral("-before-restore-") +
                         Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = base;
    // exists() is false for a link that points nowhere, so links are asked about separately. The
    // names tried are the base, then "-2", "-3" and so on.
    for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n)
        kept = base + QStringLiteral("-%1").arg(n);
    // Never applied again, whatever else fails: a later restore may have replaced the files.
    QFile::remove(MoveJournal::pathIn(staging));
    // If the rename fails, the staging folder must stay, as it still holds the replaced files, and
    // their present place is returned.
    if (::rename(QFile::encodeName(previousIn(staging)).constData(),
                 QFile::encodeName(kept).constData()) != 0)
        return previousIn(staging);
    // The replaced files have left by now, so this removes only what remains of the staging
    // folder.
    removeStaging(staging, Journal::First);
    return kept;
}
