#include "ZipUtilitiesEx.h"

#include "platform/OwnFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

QList<ZipUtilitiesEx::ProcessedFilePath>
ZipUtilitiesEx::collectZipEntries(const QStringList& paths) const
{
    QList<ProcessedFilePath> entries;
    for (const QString& path : paths) {
        if (QFileInfo(path).isDir())
            entries.append(listFolderFiles(path));
        else if (!isExcluded(path))
            entries.append({path, QFileInfo(path).fileName()});
    }
    return entries;
}

QList<ZipUtilitiesEx::ProcessedFilePath>
ZipUtilitiesEx::listFolderFiles(const QString& folder) const
{
    QList<ProcessedFilePath> entries;
    const QDir root(folder);
    const QString prefix = includeRootDirectory ? root.dirName() + QLatin1Char('/') : QString();
    // System includes dangling links, pipes and sockets, which the writer then skips with a
    // warning instead of leaving them out unnoticed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // A file on its way into an inventory belongs to no backup: a restore would only leave
        // it behind.
        if ((info.isDir() && !info.isSymLink()) || OwnFiles::isStagedFile(info.fileName()) ||
            isExcluded(path))
            continue;
        entries.append({path, prefix + root.relativeFilePath(path)});
    }
    return entries;
}

bool ZipUtilitiesEx::isExcluded(const QString& path) const
{
    const QString clean = cleanAbsolute(path);
    const QString canonical = QFileInfo(path).canonicalFilePath();
    for (const QString& excluded : excludedPaths) {
        if (clean == cleanAbsolute(excluded))
            return true;
        const QString excludedCanonical = QFileInfo(excluded).canonicalFilePath();
        if (!canonical.isEmpty() && canonical == excludedCanonical)
            return true;
    }
    return false;
}
