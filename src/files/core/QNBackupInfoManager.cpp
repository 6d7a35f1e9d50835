/*
 * Keeps the backup records in memory and, as compact JSON text, in the settings, and removes the
 * archives of records that fall off the end of the list. The constructor loads the stored list;
 * after that a finished backup enters through update(), which merges, sorts, purges and stores in
 * that order. The purge and the due check both rely on the newest record being first, so an
 * unsorted list given to setBackupHistory() needs sortHistory() before either of them runs.
 */
#include "QNBackupInfoManager.h"

#include "CloudDriveBackup.h"
#include "WrittenBackups.h"
#include "platform/Clock.h"
#include "platform/CloudDrive.h"
#include "platform/SafePath.h"
#include "platform/UserDefaults.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

constexpr double kSecondsPerDay = 86400.0;

// The whole history, or none when any part of the text does not read.
std::optional<QList<QNBackupInfo>> decodeHistory(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isArray())
        return std::nullopt;
    QList<QNBackupInfo> history;
    for (const QJsonValue& value : document.array()) {
        // A value that is not an object becomes an empty one here, which decode() refuses, and the
        // whole history with it.
        const std::optional<QNBackupInfo> record = QNBackupInfo::decode(value.toObject());
        if (!record)
            return std::nullopt;
        history.append(*record);
    }
    return history;
}

} // namespace

QNBackupInfoManager* QNBackupInfoManager::shared()
{
    static QNBackupInfoManager manager;
    return &manager;
}

QNBackupInfoManager::QNBackupInfoManager()
{
    loadAll();
}

void QNBackupInfoManager::loadAll()
{
    const QVariant stored = UserDefaults::value(QLatin1String(HistoryKey));
    if (!stored.isValid() || !stored.canConvert<QString>())
        return;
    m_backupHistory = decodeHistory(stored.toString()).value_or(QList<QNBackupInfo>());
    sortHistory();
}

void QNBackupInfoManager::sortHistory()
{
    std::stable_sort(m_backupHistory.begin(), m_backupHistory.end(),
                     [](const QNBackupInfo& a, const QNBackupInfo& b) { return a.ts > b.ts; });
}

void QNBackupInfoManager::update(const QDateTime& date, qint64 items)
{
    // Days are compared in local time, so backups at 00:10 and 23:50 of one local day share a
    // record even where their UTC dates differ.
    const QDate day = date.toLocalTime().date();
    const auto sameDay = std::find_if(
        m_backupHistory.begin(), m_backupHistory.end(),
        [&day](const QNBackupInfo& record) { return record.ts.toLocalTime().date() == day; });
    if (sameDay != m_backupHistory.end())
        *sameDay = QNBackupInfo(date, items);
    else
        m_backupHistory.append(QNBackupInfo(date, items));
    // The sort must come before the purge, which cuts by position and takes whatever lies past
    // MAX_BACKUPS for the oldest.
    sortHistory();
    purgeOldBackups();
    store();
}

void QNBackupInfoManager::store() const
{
    QJsonArray records;
    for (const QNBackupInfo& record : m_backupHistory)
        records.append(record.encode());
    UserDefaults::setValue(
        QLatin1String(HistoryKey),
        QString::fromUtf8(QJsonDocument(records).toJson(QJsonDocument::Compact)));
}

bool QNBackupInfoManager::backupTimerCheck() const
{
    if (!UserDefaults::boolForKey(QLatin1String(EnabledKey)))
        return false;
    if (m_backupHistory.isEmpty())
        return true;
    const qint64 frequency = UserDefaults::contains(QLatin1String(FrequencyKey))
                                 ? UserDefaults::integerForKey(QLatin1String(FrequencyKey))
                                 : DefaultFrequencyDays;
    const double ageDays =
        double(m_backupHistory.first().ts.msecsTo(Clock::now())) / 1000.0 / kSecondsPerDay;
    // With a frequency of 30, an age of exactly 30.0 days is not due yet, but 30.1 is.
    return ageDays > double(frequency);
}

void QNBackupInfoManager::purgeOldBackups()
{
    if (m_backupHistory.size() <= MAX_BACKUPS)
        return;
    // Copied before the list is cut, since the records are still needed to find their archives; of
    // 32 records, those at positions 30 and 31 go.
    const QList<QNBackupInfo> dropped = m_backupHistory.mid(MAX_BACKUPS);
    m_backupHistory.remove(MAX_BACKUPS, m_backupHistory.size() - MAX_BACKUPS);
    for (const QNBackupInfo& record : dropped)
        deleteBackupFile(record);
}

void QNBackupInfoManager::deleteBackupFile(const QNBackupInfo& record) const
{
    const QString container = CloudDrive::container();
    // Without a container nothing is removed or forgotten, though the purge has already dropped
    // the record.
    if (container.isEmpty())
        return;
    const QStringList written = WrittenBackups::ofDay(record.ts.toLocalTime().date());
    // A day from before this installation recorded what it wrote has the day's name.
    const QStringList files = written.isEmpty()
                                  ? QStringList{CloudDriveBackup::archivePath(
                                        container, CloudDriveBackup::archiveName(record.ts))}
                                  : written;
    for (const QString& file : files) {
        // A link is never followed: whatever it points to is not this day's archive. One that
        // changed since it was written here is another machine's now.
        if (!QFileInfo(file).isSymLink() &&
            !SafePath::regularFileInside(file, CloudDriveBackup::backupsFolder(container))
                 .isEmpty() &&
            (written.isEmpty() || WrittenBackups::isOurs(file)))
            QFile::remove(file);
        // Reached for each path, also when the checks above left the file in place.
        WrittenBackups::forget(file);
    }
}
