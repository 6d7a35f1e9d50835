#pragma once

// File access of the zip engine; included only by its source files. minizip reads and writes
// through these functions, so that every write is checked, archives are created owner-only
// without following links, and archives can be read from the application's resources too.

#include "ZipBackups.h"

#include <minizip/ioapi.h>

#include <QFile>
#include <QString>

namespace ZipIo {

// An archive being written: a descriptor opened by create(), handed to zipOpen2_64 as its
// "path". The first failure is kept in error, and every write after it is left out; minizip
// hears of none, so each of its calls is checked against error too.
struct ArchiveOut {
    int fd = -1;
    QString path;
    QString error;
};
zlib_filefunc64_def outFunctions();
// Creates the file owner-only (0600); it must not exist yet. Null on success, else the reason
// with the error number in *code.
QString create(ArchiveOut& out, const QString& path, int* code);

// An archive being read, opened by open() and handed to unzOpen2_64 as its "path".
struct ArchiveIn {
    QFile file;
    QString error;
};
zlib_filefunc64_def inFunctions();
QString open(ArchiveIn& in, const QString& path);
// Whether the archive is an empty one: only its end record, which names no entry. minizip
// opens none such.
bool isEmptyArchive(const QString& path);
// Why an empty archive is refused.
QString emptyArchiveText();

// Writes all bytes at the descriptor's position after asking the test seam. Null on success.
QString writeAll(int fd, const char* data, qint64 size, const QString& path);
// Makes a folder owner-only (0700) unless it exists. Null on success.
QString makeFolder(const QString& path);
// Makes a folder owner-only (0700); anything at the path fails it. Null on success.
QString makeNewFolder(const QString& path);
// Makes a finished rename in the folder durable.
void syncFolder(const QString& folder);
// Flushes the file system that holds the path, so that renames that follow find the data on
// disk after a crash.
void syncFileSystem(const QString& path);
// The free bytes of the file system that holds the folder (the test seam when one is set).
qint64 freeSpace(const QString& folder);

QString errnoText(int code);
// A size as the messages show it, e.g. "1.5 MB" (powers of 1024, in the user's locale).
QString sizeText(quint64 bytes);
QString writeFailure(const QString& path, const QString& reason);

void setWriteHook(ZipBackups::WriteHook hook);
void setFreeSpaceProbe(ZipBackups::FreeSpaceProbe probe);

} // namespace ZipIo
