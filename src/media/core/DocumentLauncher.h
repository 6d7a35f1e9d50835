#pragma once

#include <QString>

// Opens the files attached to documents with the desktop's default application. A document's
// path comes from the data file, which anything can have written, so only a regular file whose
// resolved path lies inside the inventory's folder is opened, and never one the desktop would
// run instead of show: an executable, a script or a desktop launcher. The file goes to the
// desktop as a file URL of its resolved path, never through a shell.
class DocumentLauncher {
public:
    // The resolved path of a file that may be opened; empty for any other.
    static QString openablePath(const QString& path, const QString& folder);
    // False when the file was refused or no application took it.
    static bool open(const QString& path, const QString& folder);
};
