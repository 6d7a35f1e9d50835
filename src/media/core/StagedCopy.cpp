/*
 * Brings a file or a picture into a folder in two steps, with m_path as the link between them.
 * copy() or writePng() fills a temporary file in that folder, syncs it and leaves its path in
 * m_path; place() then renames it and clears m_path. While m_path is set, this object owns the
 * file on disk: discard(), the next copy or the destructor removes it. removeLeftovers() stands
 * apart and sweeps up staged files by their names.
 */
#include "StagedCopy.h"

#include "platform/OwnFiles.h"
#include "platform/SafePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

struct Messages {
    Q_DECLARE_TR_FUNCTIONS(StagedCopy)
};

// Large enough for full-speed reads, small enough that a big file never sits in memory.
constexpr qint64 chunkSize = 1024 * 1024;

constexpr QFileDevice::Permissions storedPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
    QFileDevice::ReadOther;

QString pipe(QFile& from, QFile& to)
{
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    for (;;) {
        // A file of 2.5 MiB takes reads of at most 1 MiB each, until a read of 0 bytes marks its
        // end. The null string returned then means success to the callers, which test isNull().
        const qint64 read = from.read(chunk.data(), chunkSize);
        if (read < 0)
            return from.errorString();
        if (read == 0)
            return {};
        if (to.write(chunk.constData(), read) != read)
            return to.errorString();
    }
}

QString stagedTemplate(const QString& folder)
{
    return folder + QLatin1Char('/') + QLatin1String(OwnFiles::StagedCopyPrefix) +
           QStringLiteral("XXXXXX");
}

// The staged files directly in the folder; links are not followed, nor removed.
void removeStagedFiles(const QString& folder, QStringList* removed)
{
    const QFileInfoList files =
        QDir(folder).entryInfoList({QLatin1String(OwnFiles::StagedCopyPrefix) + u'*',
                                    QLatin1String(OwnFiles::BulkThumbnailPrefix) + u'*'},
                                   QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    // The wildcard only narrows the listing; isStagedFile() has the last word on a name before
    // anything is deleted.
    for (const QFileInfo& file : files)
        if (OwnFiles::isStagedFile(file.fileName()) && QFile::remove(file.filePath()))
            removed->append(file.filePath());
}

} // namespace

QStringList StagedCopy::removeLeftovers(const QString& documentsFolder)
{
    QStringList removed;
    removeStagedFiles(documentsFolder, &removed);
    const QFileInfoList inventories =
        QDir(documentsFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& inventory : inventories)
        removeStagedFiles(inventory.filePath(), &removed);
    return removed;
}

StagedCopy::~StagedCopy()
{
    discard();
}

QString StagedCopy::copy(const QString& source, const QString& folder)
{
    discard();
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return from.errorString();
    QTemporaryFile to(stagedTemplate(folder));
    // Otherwise the file would be deleted when this function returns; from here on m_path decides
    // its fate.
    to.setAutoRemove(false);
    if (!to.open())
        return to.errorString();
    // Noted before any data is written, so that discard() finds the file when a later step fails.
    m_path = to.fileName();
    QString error = pipe(from, to);
    if (error.isNull() && !to.setPermissions(storedPermissions))
        error = to.errorString();
    // QTemporaryFile creates its file for the owner alone, hence the permissions set before the
    // sync. flush() must come before fsync(), which knows nothing of bytes still in Qt's buffer.
    if (error.isNull() && (!to.flush() || ::fsync(to.handle()) != 0))
        error = to.errorString();
    to.close();
    if (!error.isNull())
        discard();
    return error;
}

QString StagedCopy::writePng(const QImage& picture, const QString& folder)
{
    discard();
    QTemporaryFile to(stagedTemplate(folder));
    to.setAutoRemove(false);
    if (!to.open())
        return to.errorString();
    m_path = to.fileName();
    QImageWriter writer(&to, "png");
    QString error;
    if (!writer.write(picture))
        error = writer.errorString();
    else if (!to.setPermissions(storedPermissions) || !to.flush() || ::fsync(to.handle()) != 0)
        error = to.errorString();
    to.close();
    if (!error.isNull())
        discard();
    return error;
}

QString StagedCopy::place(const QString& target, const QString& folder, bool replace)
{
    if (m_path.isEmpty())
        return Messages::tr("nothing was copied");
    if (!SafePath::isInside(target, folder))
        return Messages::tr("the target lies outside the inventory folder");
    if (replace) {
        // rename() puts the new file in the place of an existing target in one step, while
        // QFile::rename() below refuses a target that exists.
        if (std::rename(QFile::encodeName(m_path).constData(),
                        QFile::encodeName(target).constData()) != 0)
            return QString::fromLocal8Bit(std::strerror(errno));
    } else {
        QFile staged(m_path);
        if (!staged.rename(target))
            return staged.errorString();
    }
    // Reached on success only: after a failure the path stays, so that place() can be tried again
    // or the file removed.
    m_path.clear();
    return {};
}

void StagedCopy::discard()
{
    if (!m_path.isEmpty())
        QFile::remove(m_path);
    m_path.clear();
}
