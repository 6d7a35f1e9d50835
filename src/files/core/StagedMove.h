#pragma once

// Moves an unpacked tree from its staging folder into the destination, all or nothing; used by
// the unpacking and by the clean-up of an unpacking cut off, only.

#include "ArchiveUnpacker.h"
#include "MoveJournal.h"
#include "ZipBackups.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class StagedMove {
public:
    using Entries = QList<ArchiveUnpacker::Entry>;

    // Files come from unpacked; files they replace go to previous, until the move is done.
    StagedMove(QString unpacked, QString previous, QString destination);

    // Null when every entry can be moved without writing outside the destination or through a
    // link already there; else the reason.
    QString check(const Entries& entries);
    // Writes the journal into journalFolder, then moves. Null once every entry is in place; else
    // the reason, with every step undone. When undoing fails too, *undone is false: the replaced
    // files are still in the previous folder.
    QString run(const Entries& entries, const QString& journalFolder, bool* undone);

    // For a move that was cut off, as its journal describes it. Whether every file is still
    // staged or already in place, with the size it was unpacked with.
    bool isWhole(const MoveJournal& journal) const;
    // Moves what is still staged into place. Null on success, else the reason.
    QString finish(const MoveJournal& journal);
    // Puts every replaced file back and takes away what the move added. Null once the
    // destination is as it was before the move, else the reason.
    QString rollBack(const MoveJournal& journal);

    static void setMoveHook(ZipBackups::MoveHook hook);

private:
    struct Step {
        enum Kind { MadeFolder, Moved } kind;
        QString from;
        QString to;
    };

    QString checkFolders(const QString& relative);
    void noteNewFolder(const QString& relative);
    MoveJournal journalOf(const Entries& entries) const;
    QString makeFolders(const QString& root, const QString& relative, bool record);
    QString place(const QString& name);
    QString move(const QString& from, const QString& to);
    QString putBack(const MoveJournal::Entry& entry);
    bool undo();

    QString m_unpacked;
    QString m_previous;
    QString m_destination;
    QSet<QString> m_checkedFolders;
    QStringList m_newFolders;
    QSet<QString> m_replaced;
    QList<Step> m_steps;
};
