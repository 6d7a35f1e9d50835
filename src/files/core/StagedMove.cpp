#include "StagedMove.h"

#include "ZipIo.h"
#include "platform/SafePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(ZipBackups)
};

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString parentOf(const QString& relative)
{
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relative.left(slash);
}

// What lies at the path, without following a link: 0 for nothing.
mode_t kindAt(const QString& path)
{
    struct stat info {};
    if (::lstat(encoded(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & S_IFMT;
}

} // namespace

StagedMove::StagedMove(QString unpacked, QString previous, QString destination)
    : m_unpacked(std::move(unpacked)), m_previous(std::move(previous)),
      m_destination(std::move(destination))
{
}

QString StagedMove::check(const QList<ArchiveUnpacker::Entry>& entries)
{
    for (const ArchiveUnpacker::Entry& entry : entries) {
        if (entry.name.isEmpty())
            continue;
        const QString target = m_destination + QLatin1Char('/') + entry.name;
        if (!SafePath::isInside(target, m_destination))
            return Messages::tr("The entry \"%1\" would be written outside the folder \"%2\".")
                .arg(entry.name, QDir::toNativeSeparators(m_destination));
        const QString folders = checkFolders(parentOf(entry.name));
        if (!folders.isNull())
            return folders;
        const mode_t kind = kindAt(target);
        if (kind == S_IFLNK)
            return Messages::tr("\"%1\" is a symbolic link; nothing is written through it.")
                .arg(QDir::toNativeSeparators(target));
        if (kind != 0 && kind != (entry.folder ? S_IFDIR : S_IFREG))
            return Messages::tr("\"%1\" is in the way of the entry \"%2\".")
                .arg(QDir::toNativeSeparators(target), entry.name);
    }
    return {};
}

// Every folder on the way must be a real folder or not there yet.
QString StagedMove::checkFolders(const QString& relative)
{
    if (relative.isEmpty() || m_checkedFolders.contains(relative))
        return {};
    const QString outer = checkFolders(parentOf(relative));
    if (!outer.isNull())
        return outer;
    const QString path = m_destination + QLatin1Char('/') + relative;
    const mode_t kind = kindAt(path);
    if (kind == S_IFLNK)
        return Messages::tr("\"%1\" is a symbolic link; nothing is written through it.")
            .arg(QDir::toNativeSeparators(path));
    if (kind != 0 && kind != S_IFDIR)
        return Messages::tr("\"%1\" is not a folder.").arg(QDir::toNativeSeparators(path));
    m_checkedFolders.insert(relative);
    return {};
}

QString StagedMove::run(const QList<ArchiveUnpacker::Entry>& entries, bool* keepPrevious)
{
    *keepPrevious = false;
    const QString previous = ZipIo::makeFolder(m_previous);
    if (!previous.isNull())
        return previous;
    for (const ArchiveUnpacker::Entry& entry : entries) {
        if (entry.name.isEmpty())
            continue;
        QString error =
            makeFolders(m_destination, entry.folder ? entry.name : parentOf(entry.name), true);
        if (error.isNull() && !entry.folder) {
            const QString target = m_destination + QLatin1Char('/') + entry.name;
            if (kindAt(target) != 0) {
                error = makeFolders(m_previous, parentOf(entry.name), false);
                if (error.isNull())
                    error = move(target, m_previous + QLatin1Char('/') + entry.name);
            }
            if (error.isNull())
                error = move(m_unpacked + QLatin1Char('/') + entry.name, target);
        }
        if (!error.isNull()) {
            if (!undo()) {
                *keepPrevious = true;
                error += QLatin1Char(' ') +
                         Messages::tr(
                             "Not every replaced file could be put back; they are kept in \"%1\".")
                             .arg(QDir::toNativeSeparators(m_previous));
            }
            return error;
        }
    }
    ZipIo::syncFileSystem(m_destination);
    return {};
}

QString StagedMove::makeFolders(const QString& root, const QString& relative, bool record)
{
    if (relative.isEmpty())
        return {};
    QString path = root;
    for (const QString& part : relative.split(QLatin1Char('/'))) {
        path += QLatin1Char('/') + part;
        if (kindAt(path) == S_IFDIR)
            continue;
        const QString error = ZipIo::makeFolder(path);
        if (!error.isNull())
            return error;
        if (record)
            m_steps.append({Step::MadeFolder, {}, path});
    }
    return {};
}

QString StagedMove::move(const QString& from, const QString& to)
{
    if (::rename(encoded(from).constData(), encoded(to).constData()) != 0)
        return Messages::tr("Unable to move \"%1\" into place: %2")
            .arg(QDir::toNativeSeparators(to), ZipIo::errnoText(errno));
    m_steps.append({Step::Moved, from, to});
    return {};
}

bool StagedMove::undo()
{
    bool whole = true;
    while (!m_steps.isEmpty()) {
        const Step step = m_steps.takeLast();
        const bool undone = step.kind == Step::Moved ? ::rename(encoded(step.to).constData(),
                                                                encoded(step.from).constData()) == 0
                                                     : ::rmdir(encoded(step.to).constData()) == 0;
        whole = whole && undone;
    }
    return whole;
}
