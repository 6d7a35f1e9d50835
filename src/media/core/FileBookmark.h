#pragma once

#include <QByteArray>
#include <QString>

// A note of where a local file is, to find it again later: its absolute path with the device
// and inode numbers it had. Resolving gives the path back only while a file with the same device
// and inode is there, so a file put in its place is not taken for it. Nothing is mounted.
class FileBookmark {
public:
    // Empty when the path names no existing file.
    static QByteArray create(const QString& path);
    // Null when the data is no bookmark or the file is no longer there.
    static QString resolve(const QByteArray& bookmark);
};
