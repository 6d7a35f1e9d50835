#pragma once

#include "FileFingerprint.h"
#include "platform/OwnFiles.h"

#include <QStringList>

#include <memory>

class SBFilesModel;

// Owner of the inventory list "sbFiles.json" in the documents folder. One instance for the
// process; its list is read and changed on the GUI thread only. The static parts touch nothing
// shared, so that a load can run them off the GUI thread.
class FileModelStore {
public:
    static constexpr const char* applicationModelFileName = OwnFiles::InventoryListFileName;

    static FileModelStore* shared();

    // The list in memory (never null): empty until a load succeeds. Callers change its entries
    // and LastFile in place and then pass it to saveWithModel().
    std::shared_ptr<SBFilesModel> filesModel() const { return m_filesModel; }
    // The list in memory, as the file was when read (unknown: the file is not checked).
    void setFilesModel(std::shared_ptr<SBFilesModel> model, const FileFingerprint& read = {});

    // Reads the list from the documents folder, or makes and saves the default list when there
    // is none. Null on success, else the reason; on a failed read the list in memory stays.
    // Entries that had to be dropped are named in notes.
    QString loadModel(QStringList* notes = nullptr);
    // Writes the list (a null list writes nothing). Null on success, else the reason. When
    // another program wrote the file since it was read here, or it was never read here, the
    // changes made here since are merged onto that file's list (see SBFilesModel::mergeOnto)
    // and the list given becomes the merged one; a file that cannot be read then is left as it
    // is, with the reason.
    QString saveWithModel(const std::shared_ptr<SBFilesModel>& model);
    // Name of the entry whose ID is LastFile, or empty.
    QString currentFileName() const;
    // The same as the user reads it (see SBFileInfo::displayName).
    QString currentFileDisplayName() const;
    bool hasOnlyPrimaryModel() const;

    struct ReadResult {
        std::shared_ptr<SBFilesModel> model; // none when the file could not be read
        QString error;
        QStringList notes;
        FileFingerprint fingerprint; // of the file read or written
        // Set when the list had to be made anew (InventoryListRepair): what the user is told.
        QString repaired;
    };
    // The list in the documents folder. One that cannot be read, or that loses entries in
    // reading, or a missing one while other inventories' folders are there, is made anew from
    // the inventories on disk (InventoryListRepair); only a list read whole gets the copy of its
    // application version.
    static ReadResult readModel(const QString& documentsFolder);
    static QString writeModel(const SBFilesModel& model, const QString& documentsFolder,
                              FileFingerprint* written = nullptr);
    // The file ID of the inventory to open: LastFile when it names an entry of the list other
    // than the primary one, whatever the list's length, so that the inventory the title names
    // is the one read; else empty, for the primary one. A LastFile that is not a plain folder
    // name (letters, digits, hyphens) could point outside the documents folder; the primary
    // inventory is opened instead and note says why.
    static QString openFileID(const SBFilesModel& list, QString* note);

private:
    FileModelStore();
    // read receives the file's bytes.
    static ReadResult readListFile(const QString& path, QByteArray* read = nullptr);
    void remember(const SBFilesModel& list, const FileFingerprint& fingerprint);

    std::shared_ptr<SBFilesModel> m_filesModel;
    // The list as the file held it when last read or written here, and that file.
    std::shared_ptr<SBFilesModel> m_read;
    FileFingerprint m_fingerprint;
};
