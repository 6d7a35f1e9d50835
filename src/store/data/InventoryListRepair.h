#pragma once

#include "FileFingerprint.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class SBFilesModel;

// Makes the inventory list anew from the inventories on disk, when "sbFiles.json" cannot be
// read, lost entries in reading, or is missing while other inventories' folders are there. A
// damaged list is never written over: it is kept aside, as an unreadable data file is, and the
// new list names every inventory on disk (the primary one and every folder named as a file ID
// that holds a data file), by the name the damaged list still gives it, else by a name saying
// it was found. Touches nothing shared; runs on the loader's worker.
class InventoryListRepair {
public:
    struct Outcome {
        std::shared_ptr<SBFilesModel> list; // the list made anew
        FileFingerprint written;            // unknown when it was not written
        // What the user is told: what happened, and which inventories the list names now.
        QString note;
    };

    // The list file at path could not be read, for the reason given; damaged holds its bytes
    // (empty when it is missing). Moves it aside, then writes the new list in its place; when it
    // cannot be moved, the new list is only returned, and the file stays as it is.
    static Outcome repair(const QString& documentsFolder, const QString& path,
                          const QByteArray& damaged, const QString& reason);

private:
    static QString keptAside(const QString& path, QString* error);
};
