/*
 * Resolves paths to their real location and compares them as lists of components. A path need not
 * exist: its existing part is made canonical and the missing names are put back on. An empty
 * result means it could not be resolved, which the folder checks answer with a no.
 */
#include "SafePath.h"

#include <QDir>
#include <QFileInfo>

QString SafePath::resolved(const QString& path)
{
    if (path.isEmpty())
        return {};
    QString existing = QDir::cleanPath(QDir(path).absolutePath());
    QStringList rest;
    // Walk up to the deepest part that exists; its links are followed by the canonical path.
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        // A link that leads nowhere could still be written through, to wherever it points.
        if (info.isSymLink() || info.fileName().isEmpty() || info.fileName() == QLatin1String(".."))
            return {};
        // With only "/a" existing, "/a/b/c" leaves "b", "c" here in path order, and the walk ends
        // at "/a".
        rest.prepend(info.fileName());
        const QString parent = info.path();
        if (parent == existing)
            return {};
        existing = parent;
    }
    QString base = QFileInfo(existing).canonicalFilePath();
    if (base.isEmpty())
        return {};
    for (const QString& part : std::as_const(rest))
        base += (base.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + part;
    return base;
}

bool SafePath::isInside(const QString& path, const QString& folder)
{
    const QString target = resolved(path);
    const QString root = resolved(folder);
    if (target.isEmpty() || root.isEmpty())
        return false;
    const QStringList targetParts = target.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList rootParts = root.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Equal counts fail too, so a folder is not inside itself: for "/a/b", with two parts, a
    // target needs at least three.
    if (targetParts.size() <= rootParts.size())
        return false;
    for (qsizetype i = 0; i < rootParts.size(); ++i)
        if (targetParts.at(i) != rootParts.at(i))
            return false;
    return true;
}

QString SafePath::regularFileInside(const QString& path, const QString& folder)
{
    if (!isInside(path, folder))
        return {};
    const QString target = resolved(path);
    const QFileInfo info(target);
    if (!info.isFile())
        return {};
    return target;
}

bool SafePath::isPlainName(QStringView name)
{
    if (name.isEmpty())
        return false;
    // Only ASCII passes, so an accented letter, a dot or a slash fails the whole name.
    for (const QChar c : name) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                           (c >= u'0' && c <= u'9') || c == u'-';
        if (!plain)
            return false;
    }
    return true;
}
