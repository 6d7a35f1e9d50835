#include "AttachedFiles.h"

#include "platform/SafePath.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The resolved path of a regular file inside the folder, else an empty text. A link is refused
// even when it leads to a file inside: removing or copying it would act on another file.
QString fileInside(const QString& path, const QString& folder)
{
    if (path.isEmpty() || QFileInfo(path).isSymLink())
        return {};
    return SafePath::regularFileInside(path, folder);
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
             "\"%s\"",
             action, qPrintable(path), qPrintable(folder));
}

} // namespace

void AttachedFiles::remove(const std::optional<QString>& path, const QString& folder)
{
    if (!path || path->isEmpty())
        return;
    const QString file = fileInside(*path, folder);
    if (file.isEmpty()) {
        if (!goneFromFolder(*path, folder))
            warnRefused("removed", *path, folder);
        return;
    }
    QFile target(file);
    if (!target.remove())
        qWarning("Attached file \"%s\" could not be removed: %s", qPrintable(file),
                 qPrintable(target.errorString()));
}

bool AttachedFiles::copy(const std::optional<QString>& source, const QString& target,
                         const QString& folder)
{
    return copy(source, folder, target, folder);
}

bool AttachedFiles::copy(const std::optional<QString>& source, const QString& sourceFolder,
                         const QString& target, const QString& targetFolder)
{
    if (!source || source->isEmpty())
        return false;
    const QString file = fileInside(*source, sourceFolder);
    if (file.isEmpty()) {
        if (!goneFromFolder(*source, sourceFolder))
            warnRefused("copied", *source, sourceFolder);
        return false;
    }
    if (!SafePath::isInside(target, targetFolder)) {
        warnRefused("copied to", target, targetFolder);
        return false;
    }
    // The file there stays as it is.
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
