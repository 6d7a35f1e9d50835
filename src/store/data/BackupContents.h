#pragma once

#include "files/core/ZipBackups.h"

#include <QCoreApplication>
#include <QSet>
#include <QString>
#include <QStringList>

// What a backup holds, of the files of an archive: at its top the inventory list and the copies
// of it each version kept, and for each inventory in it (the one at the top, and one in each
// folder named by a file ID) its data file with the copies set aside beside it, the files they
// name and the thumbnails of those. A restore unpacks these alone, so that nothing else an
// archive carries lands in the documents folder.
//
// A file counts as named wherever a data file names it, under a key this version reads or not,
// so that the files of records of a newer version stay with them. An inventory whose data file
// is no JSON keeps every file beside it, as nothing tells which are its own.
class BackupContents {
    Q_DECLARE_TR_FUNCTIONS(BackupContents)

public:
    // The files of the archive, by their checked names, that the backup holds.
    static QSet<QString> select(const QStringList& files, const ZipBackups::EntryReader& readEntry);
    // A sentence naming the files left out, the first few by name; empty for none.
    static QString leftOutText(const QStringList& leftOut);
};
