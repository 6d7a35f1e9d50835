#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The cloud-drive archives this installation wrote, each as it was written (size and time of
// the last change), kept in the setting "cloudBackupsWritten". Other machines may sync the same
// folder: an archive that is not recorded here, or has changed since, is theirs, and is never
// replaced or deleted. Safe from any thread.
class WrittenBackups {
public:
    static constexpr const char* Key = "cloudBackupsWritten";

    // Records the archive at the path as it is now, as the backup of the day.
    static void note(const QString& path, QDate day);
    // Whether the file at the path is recorded and still as it was written.
    static bool isOurs(const QString& path);
    // The archives recorded for the day, whether or not they are still as written.
    static QStringList ofDay(QDate day);
    static void forget(const QString& path);
};
