#pragma once

// Moves an unpacked tree from its staging folder into the destination, all or nothing; used by
// the unpacking only.

#include "ArchiveUnpacker.h"

#include <QList>
#include <QSet>
#include <QString>

class StagedMove {
public:
    // Files come from unpacked; files they replace go to previous, until the move is done.
    StagedMove(QString unpacked, QString previous, QString destination);

    // Null when every entry can be moved without writing outside the destination or through a
    // link already there; else the reason.
    QString check(const QList<ArchiveUnpacker::Entry>& entries);
    // Null once every entry is in place; else the reason, with every step undone. When undoing
    // fails too, *keepPrevious is set: the replaced files are still in the previous folder.
    QString run(const QList<ArchiveUnpacker::Entry>& entries, bool* keepPrevious);

private:
    struct Step {
        enum Kind { MadeFolder, Moved } kind;
        QString from;
        QString to;
    };

    QString checkFolders(const QString& relative);
    QString makeFolders(const QString& root, const QString& relative, bool record);
    QString move(const QString& from, const QString& to);
    bool undo();

    QString m_unpacked;
    QString m_previous;
    QString m_destination;
    QSet<QString> m_checkedFolders;
    QList<Step> m_steps;
};
