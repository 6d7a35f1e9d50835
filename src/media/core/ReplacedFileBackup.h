#pragma once

#include "StagedCopy.h"

#include <QString>

#include <optional>

class QNP_InventoryDocument;

// The file and thumbnail a document had before its file is replaced, kept as hidden copies
// inside the inventory's folder until the inventory is saved, so that a failed save can put
// them back: the data file on disk then still names files that are there. The copies go when
// the backup does.
class ReplacedFileBackup {
public:
    // Notes the document's files. GUI thread.
    ReplacedFileBackup(const QNP_InventoryDocument& document, const QString& folder);

    // Copies the files. Null on success, else the reason. Any thread.
    QString keep();
    // Removes the files the document has now, puts the kept ones back and points the record at
    // them again. GUI thread.
    void restore(QNP_InventoryDocument& document);

private:
    struct Kept {
        std::optional<QString> path; // as the record named it
        QString file;                // the regular file inside the folder it resolves to
        StagedCopy copy;
    };
    static void note(Kept& kept, const std::optional<QString>& path, const QString& folder);
    void putBack(Kept& kept, const std::optional<QString>& current);

    QString m_folder;
    Kept m_file;
    Kept m_thumbnail;
};
