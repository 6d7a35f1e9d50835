#pragma once

#include <QString>
#include <QStringList>

// The state of a folder tree as sorted lines, one per entry below it: the relative path with
// its kind, and for a file its permissions and a hash of its content, for a link its target.
// Two equal snapshots mean nothing in the tree changed.
class FolderSnapshot {
public:
    static QStringList of(const QString& folder);
    // Relative paths of the regular files only, sorted.
    static QStringList files(const QString& folder);
};
