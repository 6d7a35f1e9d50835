#include "CloudDriveBackup.h"

#include <QFileInfo>

QString CloudDriveBackup::backupsFolder(const QString& container)
{
    if (container.isEmpty())
        return {};
    return container + QStringLiteral("/Documents/Backups");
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
