/*
 * Builds the names of a day's backup archives and picks the one to write or to look up. Each name
 * starts from a local calendar day. targetFor() first asks WrittenBackups for an archive this
 * installation wrote that day, and otherwise walks the alternatives until a path is free.
 * archiveOf() starts with the same query but falls back to the plain day's name, without testing
 * whether anything lies there.
 */
#include "CloudDriveBackup.h"

#include "WrittenBackups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <filesystem>
#include <system_error>

namespace {

// The day's name, the machine's, and then numbered ones.
constexpr int kAlternatives = 100;

bool isTaken(const QString& path)
{
    // exists() follows links and is false for one whose target is gone, so the link itself is
    // tested too; otherwise its name would pass as free.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The archive this installation wrote on the day, when it is still as written and in the
// container's Backups folder.
QString ownArchive(const QString& container, QDate day)
{
    // The comparison below is of text, so doubled or trailing slashes from the container are
    // cleaned away first.
    const QString folder = QDir::cleanPath(CloudDriveBackup::backupsFolder(container));
    for (const QString& path : WrittenBackups::ofDay(day))
        if (QFileInfo(path).absolutePath() == folder && WrittenBackups::isOurs(path))
            return path;
    return {};
}

} // namespace

QString CloudDriveBackup::backupsFolder(const QString& container)
{
    if (container.isEmpty())
        return {};
    return container + QStringLiteral("/Documents/Backups");
}

QString CloudDriveBackup::makeBackupsFolder(const QString& container)
{
    const QString folder = backupsFolder(container);
    if (folder.isEmpty() || QFileInfo::exists(folder))
        return {};
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}

QString CloudDriveBackup::archiveName(const QDateTime& date, int alternative)
{
    const QDate day = date.toLocalTime().date();
    QString suffix;
    if (alternative > 0) {
        const QString machine = machineName();
        // Number 1 is never printed. Without a machine name, alternative 1 therefore counts as 2
        // and gives ".2"; otherwise it would repeat the plain day's name. With the machine "desk",
        // alternatives 1 and 2 give ".desk" and ".desk.2".
        const int number = machine.isEmpty() ? alternative + 1 : alternative;
        suffix = (machine.isEmpty() ? QString() : QLatin1Char('.') + machine) +
                 (number > 1 ? QStringLiteral(".%1").arg(number) : QString());
    }
    return QStringLiteral("stowbookBackup_%1_%2_%3%4.zip")
        .arg(day.day())
        .arg(day.month())
        .arg(day.year())
        .arg(suffix);
}

QString CloudDriveBackup::archivePath(const QString& container, const QString& name)
{
    if (container.isEmpty())
        return {};
    return backupsFolder(container) + QLatin1Char('/') + QFileInfo(name).fileName();
}

QString CloudDriveBackup::targetFor(const QString& container, const QDateTime& date,
                                    bool* replacesOwn)
{
    *replacesOwn = false;
    if (container.isEmpty())
        return {};
    const QString own = ownArchive(container, date.toLocalTime().date());
    if (!own.isEmpty()) {
        *replacesOwn = true;
        return own;
    }
    for (int alternative = 0; alternative < kAlternatives; ++alternative) {
        const QString path = archivePath(container, archiveName(date, alternative));
        if (!isTaken(path))
            return path;
    }
    return {};
}

QString CloudDriveBackup::archiveOf(const QString& container, const QDateTime& date)
{
    const QString own = ownArchive(container, date.toLocalTime().date());
    return own.isEmpty() ? archivePath(container, archiveName(date)) : own;
}

QString CloudDriveBackup::machineName()
{
    QString name = QSysInfo::machineHostName();
    // Dots must go as well, since they separate the parts of the suffix: "büro.local" becomes
    // "b-ro-local". A name with nothing usable ends up empty, and archiveName() then only numbers.
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-'))
            c = QLatin1Char('-');
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('-')))
        name.chop(1);
    return name;
}
