#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <functional>

// Writes a whole file so that a reader sees either the old or the new content, never a part:
// a temporary file beside the target, flushed to disk, renamed over it, then the folder synced.
class AtomicFileWriter {
public:
    // Null on success, otherwise the reason. The target's folder is created when missing.
    static QString write(const QString& path, const QByteArray& bytes);
    // The same, the file getting the permissions before any byte is written to it.
    static QString write(const QString& path, const QByteArray& bytes,
                         QFileDevice::Permissions permissions);
    // The same, failing with the reason alone ("Permission denied"), for a caller that names
    // the file in a message of its own.
    static QString writeGivingReason(const QString& path, const QByteArray& bytes);

    // The writing step of write() on an open device: every byte written, flushed and synced
    // to disk. Null on success, otherwise the system's reason ("No space left on device").
    static QString writeAll(QFileDevice& device, const QByteArray& bytes);

    // Test seam: called on the writing thread before each write; a non-null result ends the
    // write with that reason and leaves the target as it was. An empty function removes it.
    using Hook = std::function<QString(const QString& path)>;
    static void setHook(Hook hook);
};
