#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Lists what goes into an archive. A new collector is made for every archive written.
class ZipUtilitiesEx {
public:
    // One file to be zipped: its path on disk and its entry name in the archive.
    struct ProcessedFilePath {
        QString filePathURL;
        std::optional<QString> fileName;
    };

    // Entry names never begin with the zipped folder's own name.
    bool includeRootDirectory = false;
    // Paths never listed, such as the archive being written.
    QStringList excludedPaths;

    // A folder gives its files; anything else (a missing folder too) becomes one entry named by
    // its last path component.
    QList<ProcessedFilePath> collectZipEntries(const QStringList& paths) const;
    // Every item below the folder that is not a folder, at any depth, hidden ones included,
    // named by its path relative to the folder with "/" separators; files on their way into an
    // inventory (OwnFiles::isStagedFile) are left out. Links to folders are not followed. A
    // folder that cannot be read gives nothing.
    QList<ProcessedFilePath> listFolderFiles(const QString& folder) const;

private:
    bool isExcluded(const QString& path) const;
};
