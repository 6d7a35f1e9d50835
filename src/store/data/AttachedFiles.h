#pragma once

#include <QString>

#include <optional>

// Deletes and copies of the files attached to documents. Only a regular file whose resolved
// path lies inside the inventory's folder is touched, one file at a time and never a folder;
// for anything else the caller drops only the record's reference, and a warning names the path.
class AttachedFiles {
public:
    AttachedFiles() = delete;

    // Removes the file. A file already gone from the folder is passed over quietly; a removal
    // that fails is logged and otherwise ignored.
    static void remove(const std::optional<QString>& path, const QString& folder);
    // Copies the file to the target, which must lie inside the folder and not exist yet.
    // Whether the copy was made; a missing source or an existing target fails quietly.
    static bool copy(const std::optional<QString>& source, const QString& target,
                     const QString& folder);
    // The same from a source that must be a regular file inside its own folder.
    static bool copy(const std::optional<QString>& source, const QString& sourceFolder,
                     const QString& target, const QString& targetFolder);
};
