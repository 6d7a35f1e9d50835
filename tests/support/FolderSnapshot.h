#pragma once

#include <QString>
#include <QStringList>

// The state of a folder tree as sorted lines, one per entry below it: the relative path with
// its kind, and for a file a hash of its content (and its permissions, unless left out), for a
// link its target. Two equal snapshots mean nothing in the tree changed.
class FolderSnapshot {
public:
    static QStringList of(const QString& folder, bool withPermissions = true);
    // Relative paths of the regular files only, sorted.
    static QStringList files(const QString& folder);
};
