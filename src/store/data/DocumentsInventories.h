#pragma once

#include <QStringList>

// The inventories that the documents folder holds on disk, whatever the inventory list says:
// the primary data file and every folder, named as inventory IDs are, that holds a data file.
// Touches nothing shared; runs on a worker.
class DocumentsInventories {
public:
    // The folders of the inventories other than the primary one, by name; links are not
    // followed.
    static QStringList folders(const QString& documentsFolder);
    // The items of all of them together, as a backup of the folder holds them; a data file
    // that does not read counts none.
    static qint64 itemCount(const QString& documentsFolder);
};
