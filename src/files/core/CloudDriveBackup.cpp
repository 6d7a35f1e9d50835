#include "CloudDriveBackup.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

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

QString CloudDriveBackup::archiveName(const QDateTime& date)
{
    const QDate day = date.toLocalTime().date();
    return QStringLiteral("stowbookBackup_%1_%2_%3.zip")
        .arg(day.day())
        .arg(day.month())
        .arg(day.year());
}

QString CloudDriveBackup::archivePath(const QString& container, const QString& name)
{
    if (container.isEmpty())
        return {};
    return backupsFolder(container) + QLatin1Char('/') + QFileInfo(name).fileName();
}
