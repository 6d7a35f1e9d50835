#pragma once

#include <QString>

#include <optional>

// Deletes, copies and moves of the files attached to documents. Only a regular file whose resolved
// path lies inside the inventory's folder, outside the other inventories' folders and under a
// name that is none of the application's own (OwnFiles), is touched, one file at a time and never
// a folder; for anything else the caller drops only the record's reference, and a warning names
// the path.
class AttachedFiles {
public:
    AttachedFiles() = delete;

    // Removes the file. A file already gone from the folder is passed over quietly; a removal
    // that fails is logged and otherwise ignored.
    static void remove(const std::optional<QString>& path, const QString& folder);
    // Moves the file into the staging folder (made when missing) under its own name, by a rename
    // that keeps it as it is on the disk; where it now is, or an empty text when it was not
    // moved: gone already, refused as remove() refuses it, or a file of that name is staged.
    static QString stage(const std::optional<QString>& path, const QString& folder,
                         const QString& stagingFolder);
    // Moves a staged file back to where it was, never over anything there; whether it went.
    static bool unstage(const QString& staged, const QString& original);
    // Copies the file to the target, which must lie inside the folder and not exist yet.
    // Whether the copy was made; a missing source or an existing target fails quietly.
    static bool copy(const std::optional<QString>& source, const QString& target,
                     const QString& folder);

    // Moves files by name from a folder of the application's own, such as a merge's staging
    // folder, into another under the same rule: only a regular file of the source folder, never
    // a link, and never over anything at the target. A rename keeps the file as it is on the
    // disk, so what was synced stays synced; across file systems the file is copied and synced
    // instead. The folders are resolved once, for the thousands of files of a merge.
    class FolderMove {
    public:
        FolderMove(const QString& sourceFolder, const QString& targetFolder);
        // Moves the file of that name, a single path component; whether it was moved. A
        // missing source or an existing target fails quietly.
        bool move(const QString& name) const;

    private:
        QString m_sourceFolder, m_targetFolder; // resolved; empty when they cannot be
    };
};
