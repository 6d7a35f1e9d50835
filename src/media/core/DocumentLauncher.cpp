/*
 * Decides whether an attached file may be opened and hands it to the desktop. A path must first
 * resolve to a regular file inside the folder, then pass the check for runnable files. open() goes
 * on with the resolved path only, and an empty one stops it before the desktop is asked.
 */
#include "DocumentLauncher.h"

#include "platform/SafePath.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

namespace {

// Types a desktop starts rather than shows, whatever the file's permissions.
const char* const runnableTypes[] = {
    "application/x-desktop",   "application/x-executable",  "application/x-pie-executable",
    "application/x-sharedlib", "application/x-shellscript", "application/x-ms-dos-executable",
};

bool isRunnable(const QString& path)
{
    // The permission alone settles it: a picture marked executable is refused too.
    if (QFileInfo(path).isExecutable())
        return true;
    const QMimeDatabase types;
    // The default lookup takes name and content into account, the second the name alone; either
    // one giving a runnable type is enough. inherits() also matches types derived from a listed
    // one.
    const QMimeType byContent = types.mimeTypeForFile(path);
    const QMimeType byName = types.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    for (const char* runnable : runnableTypes)
        if (byContent.inherits(QLatin1String(runnable)) || byName.inherits(QLatin1String(runnable)))
            return true;
    return false;
}

} // namespace

QString DocumentLauncher::openablePath(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return {};
    const QString file = SafePath::regularFileInside(path, folder);
    if (file.isEmpty() || isRunnable(file))
        return {};
    return file;
}

bool DocumentLauncher::open(const QString& path, const QString& folder)
{
    const QString file = openablePath(path, folder);
    if (file.isEmpty()) {
        qWarning("Attached file not opened: \"%s\" is no document file inside the inventory "
                 "folder, or one that would run as a program",
                 qPrintable(path));
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}
