#pragma once

#include <QString>

#include <stdexcept>

// Raised by a backup to a file: "Backup Warning" when the archive was written but files were
// left out (its reason contains "Backup completed with warnings"), "Backup Error" when the
// archive could not be written. The command that started the backup catches it and shows it.
class BackupException : public std::runtime_error {
public:
    static constexpr const char* WarningName = "Backup Warning";
    static constexpr const char* ErrorName = "Backup Error";

    BackupException(QString name, QString reason)
        : std::runtime_error(reason.toStdString()), m_name(std::move(name)),
          m_reason(std::move(reason))
    {
    }

    const QString& name() const { return m_name; }
    const QString& reason() const { return m_reason; }
    bool isWarning() const { return m_name == QLatin1String(WarningName); }

private:
    QString m_name;
    QString m_reason;
};
