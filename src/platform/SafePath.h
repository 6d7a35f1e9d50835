#pragma once

#include <QString>
#include <QStringView>

// Confines file operations to the folder they belong to. Every delete, copy, export and unpack
// asks here first, so that a path taken from a data file, an archive or the network can never
// reach outside its folder, whether through "..", an absolute path or a symbolic link.
class SafePath {
public:
    // The path resolved as the file system would resolve it: absolute, cleaned, and with the
    // links of its existing part followed. A path with a ".." below its existing part, or an
    // empty one, gives an empty text.
    static QString resolved(const QString& path);
    // Whether the resolved path lies strictly inside the resolved folder, compared component by
    // component (so "/a/bc" is not inside "/a/b").
    static bool isInside(const QString& path, const QString& folder);
    // The resolved path when it names an existing regular file (not a folder, device or link to
    // one outside) inside the folder; else an empty text.
    static QString regularFileInside(const QString& path, const QString& folder);
    // Whether an ID can serve as a file or folder name: letters, digits and hyphens only.
    static bool isPlainName(QStringView name);
};
