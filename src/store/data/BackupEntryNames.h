#pragma once

#include "files/core/ZipBackups.h"

#include <QCoreApplication>
#include <QString>

class QNP_InventoryDocument;
class QNP_Model;

// What a file in a backup archive holds for the user: the document of an item or a location
// that it is the file or the thumbnail of, as the data file of its inventory in the same archive
// says. The restore and the merge add it to a refusal that names the entry by its file name,
// which is the document's ID.
class BackupEntryNames {
    Q_DECLARE_TR_FUNCTIONS(BackupEntryNames)

public:
    // A sentence such as: It is the file of the document "Scan" of the item "Piano". Null for an
    // entry that is no document's file, or when the data file cannot be read.
    static QString describe(const QString& entryName, const ZipBackups::EntryReader& readEntry);

private:
    static QString sentence(const QNP_Model& model, const QNP_InventoryDocument& document,
                            bool location, bool thumbnail);
};
