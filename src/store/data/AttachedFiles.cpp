#include "AttachedFiles.h"

#include "platform/OwnFiles.h"
#include "platform/SafePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace {

// Whether the resolved path, inside the folder, can be an attached file of it: not named as one
// of the application's own files, and not in another inventory's folder (a subfolder of the
// primary inventory's folder that holds a data file).
bool isAttachmentPath(const QString& resolved, const QString& folder)
{
    const QString root = SafePath::resolved(folder) + QLatin1Char('/');
    if (root.size() < 2 || !resolved.startsWith(root))
        return false;
    const QStringView relative = QStringView(resolved).sliced(root.size());
    if (OwnFiles::isOwnName(relative.sliced(relative.lastIndexOf(u'/') + 1)))
        return false;
    const qsizetype slash = relative.indexOf(u'/');
    return slash < 0 ||
           !QFileInfo::exists(root + relative.first(slash).toString() + QLatin1Char('/') +
                              QLatin1String(OwnFiles::DataFileName));
}

// The resolved path of an attached regular file of the folder, else an empty text. A link is
// refused even when it leads to a file inside: removing or copying it would act on another file.
QString fileInside(const QString& path, const QString& folder)
{
    if (path.isEmpty() || QFileInfo(path).isSymLink())
        return {};
    const QString file = SafePath::regularFileInside(path, folder);
    return isAttachmentPath(file, folder) ? file : QString();
}

// Nothing stands at the path, and it lies inside the folder: a file that is simply gone.
bool goneFromFolder(const QString& path, const QString& folder)
{
    const QFileInfo info(path);
    return !info.exists() && !info.isSymLink() && SafePath::isInside(path, folder);
}

void warnRefused(const char* action, const QString& path, const QString& folder)
{
    qWarning("Attached file not %s: \"%s\" is not a regular file inside the inventory folder "
             "\"%s\" that can be an attachment",
             action, qPrintable(path), qPrintable(folder));
}

// The resolved attached file that the path names, else an empty text: with a warning that the
// action was refused, unless the file is simply gone.
QString attachedFile(const std::optional<QString>& path, const QString& folder, const char* action)
{
    if (!path || path->isEmpty())
        return {};
    const QString file = fileInside(*path, folder);
    if (file.isEmpty() && !goneFromFolder(*path, folder))
        warnRefused(action, *path, folder);
    return file;
}

// The file there stays as it is.
bool copyUnlessThere(const QString& file, const QString& target)
{
    const QFileInfo existing(target);
    if (existing.exists() || existing.isSymLink())
        return false;
    QFile from(file);
    if (!from.copy(target)) {
        qWarning("Attached file \"%s\" could not be copied to \"%s\": %s", qPrintable(file),
                 qPrintable(target), qPrintable(from.errorString()));
        return false;
    }
    return true;
}

// Never over what is at the target. Where a rename cannot be made (another file system, or one
// that cannot refuse to replace), the file is copied as a copy is made elsewhere.
bool moveUnlessThere(const QString& file, const QString& target)
{
    if (::renameat2(AT_FDCWD, QFile::encodeName(file).constData(), AT_FDCWD,
                    QFile::encodeName(target).constData(), RENAME_NOREPLACE) == 0)
        return true;
    return errno != EEXIST && copyUnlessThere(file, target);
}

} // namespace

void AttachedFiles::remove(const std::optional<QString>& path, const QString& folder)
{
    const QString file = attachedFile(path, folder, "removed");
    if (file.isEmpty())
        return;
    QFile target(file);
    if (!target.remove())
        qWarning("Attached file \"%s\" could not be removed: %s", qPrintable(file),
                 qPrintable(target.errorString()));
}

QString AttachedFiles::stage(const std::optional<QString>& path, const QString& folder,
                             const QString& stagingFolder)
{
    const QString file = attachedFile(path, folder, "removed");
    if (file.isEmpty())
        return {};
    if (!QDir().mkpath(stagingFolder)) {
        qWarning("Attached file \"%s\" not removed: the folder \"%s\" cannot be made",
                 qPrintable(file), qPrintable(stagingFolder));
        return {};
    }
    const QString staged = stagingFolder + QLatin1Char('/') + QFileInfo(file).fileName();
    if (::renameat2(AT_FDCWD, QFile::encodeName(file).constData(), AT_FDCWD,
                    QFile::encodeName(staged).constData(), RENAME_NOREPLACE) != 0) {
        qWarning("Attached file \"%s\" not removed: it cannot be moved to \"%s\": %s",
                 qPrintable(file), qPrintable(staged), strerror(errno));
        return {};
    }
    return staged;
}

bool AttachedFiles::unstage(const QString& staged, const QString& original)
{
    const QFileInfo info(staged);
    return !info.isSymLink() && info.isFile() && moveUnlessThere(staged, original);
}

bool AttachedFiles::copy(const std::optional<QString>& source, const QString& target,
                         const QString& folder)
{
    const QString file = attachedFile(source, folder, "copied");
    if (file.isEmpty())
        return false;
    if (!SafePath::isInside(target, folder) ||
        !isAttachmentPath(SafePath::resolved(target), folder)) {
        warnRefused("copied to", target, folder);
        return false;
    }
    return copyUnlessThere(file, target);
}

AttachedFiles::FolderMove::FolderMove(const QString& sourceFolder, const QString& targetFolder)
    : m_sourceFolder(SafePath::resolved(sourceFolder)),
      m_targetFolder(SafePath::resolved(targetFolder))
{
}

// A single component below a resolved folder lies inside it; only the file itself can be a link.
// The application's own files are never moved, neither out of an unpacked backup nor over the
// open inventory's.
bool AttachedFiles::FolderMove::move(const QString& name) const
{
    const bool single = !name.contains(QLatin1Char('/')) && !OwnFiles::isOwnName(name);
    if (!single || m_sourceFolder.isEmpty() || m_targetFolder.isEmpty()) {
        warnRefused("moved", name, m_sourceFolder);
        return false;
    }
    const QString source = m_sourceFolder + QLatin1Char('/') + name;
    const QFileInfo info(source);
    if (info.isSymLink() || !info.isFile()) {
        if (info.exists() || info.isSymLink())
            warnRefused("moved", source, m_sourceFolder);
        return false;
    }
    return moveUnlessThere(source, m_targetFolder + QLatin1Char('/') + name);
}
