/*
 * Walks a folder tree and gives its entries as sorted relative paths, with a description of each
 * in of() and bare paths in files(). Both use the same iterator settings, so they see the same
 * entries.
 */
#include "FolderSnapshot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

QString describe(const QFileInfo& info, bool withPermissions)
{
    // Links come first because isDir() follows them: a link to a folder would otherwise read as a
    // folder.
    if (info.isSymLink())
        return QStringLiteral("link -> ") + info.symLinkTarget();
    if (info.isDir())
        return QStringLiteral("folder");
    QFile file(info.filePath());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (file.open(QIODevice::ReadOnly))
        hash.addData(&file);
    const QString content = QString::fromLatin1(hash.result().toHex());
    if (!withPermissions)
        return QStringLiteral("file ") + content;
    // The mask keeps Qt's user, group and other bits, one hex digit each, so a file with mode 644
    // prints as "0644".
    return QStringLiteral("file %1 %2")
        .arg(int(info.permissions() & 0x0fff), 4, 16, QLatin1Char('0'))
        .arg(content);
}

QDirIterator everything(const QString& folder)
{
    // Hidden and System bring in dot files and broken links. Links are not followed, so a link to
    // a parent folder cannot make the walk endless.
    return QDirIterator(folder,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
}

} // namespace

QStringList FolderSnapshot::of(const QString& folder, bool withPermissions)
{
    QStringList lines;
    const QDir root(folder);
    QDirIterator it = everything(folder);
    while (it.hasNext()) {
        it.next();
        lines.append(root.relativeFilePath(it.filePath()) + QStringLiteral(": ") +
                     describe(it.fileInfo(), withPermissions));
    }
    // The iterator promises no order, so equal trees compare equal only after sorting.
    lines.sort();
    return lines;
}

QStringList FolderSnapshot::files(const QString& folder)
{
    QStringList paths;
    const QDir root(folder);
    QDirIterator it = everything(folder);
    while (it.hasNext()) {
        it.next();
        // isFile() is true for a link to a file as well, hence the second test.
        if (it.fileInfo().isFile() && !it.fileInfo().isSymLink())
            paths.append(root.relativeFilePath(it.filePath()));
    }
    paths.sort();
    return paths;
}
