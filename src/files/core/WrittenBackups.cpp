/*
 * Keeps a list of archives as JSON in one user setting and tells whether a file still has the size
 * and modification time it had when it was noted. Each public method takes the same mutex and
 * loads the whole list afresh, so nothing is cached between calls. note and forget then write the
 * changed list back, while isOurs and ofDay only read it. The contents of the archives are not
 * looked at.
 */
#include "WrittenBackups.h"

#include "platform/UserDefaults.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

#include <algorithm>

namespace {

// Held from load to store: store replaces the complete list, so two overlapping calls could each
// lose the other's change. The helpers below do not lock, because a QMutex is not recursive.
QMutex recordMutex;

struct Record {
    QString path;
    QDate day;
    qint64 size = -1;
    qint64 modified = -1; // milliseconds since the epoch
};

// Size and time of the file at the path; none for anything but a regular file.
bool facts(const QString& path, qint64* size, qint64* modified)
{
    const QFileInfo info(path);
    // isFile follows a link to its target, so links are turned away first. The outputs stay
    // untouched on false.
    if (info.isSymLink() || !info.isFile())
        return false;
    *size = info.size();
    *modified = info.lastModified().toMSecsSinceEpoch();
    return true;
}

QList<Record> load()
{
    QList<Record> records;
    const QJsonArray list =
        QJsonDocument::fromJson(
            UserDefaults::stringForKey(QLatin1String(WrittenBackups::Key)).toUtf8())
            .array();
    for (const QJsonValue& value : list) {
        const QJsonObject object = value.toObject();
        // A missing size becomes -1, which no file has, so such a record never passes unchanged.
        Record record{object.value(QLatin1String("path")).toString(),
                      QDate::fromString(object.value(QLatin1String("day")).toString(), Qt::ISODate),
                      qint64(object.value(QLatin1String("size")).toDouble(-1)),
                      qint64(object.value(QLatin1String("modified")).toDouble(-1))};
        if (!record.path.isEmpty() && record.day.isValid())
            records.append(record);
    }
    return records;
}

void store(const QList<Record>& records)
{
    QJsonArray list;
    for (const Record& record : records)
        list.append(QJsonObject{{QStringLiteral("path"), record.path},
                                {QStringLiteral("day"), record.day.toString(Qt::ISODate)},
                                {QStringLiteral("size"), double(record.size)},
                                {QStringLiteral("modified"), double(record.modified)}});
    UserDefaults::setValue(QLatin1String(WrittenBackups::Key),
                           QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
}

bool unchanged(const Record& record)
{
    qint64 size = 0;
    qint64 modified = 0;
    return facts(record.path, &size, &modified) && size == record.size &&
           modified == record.modified;
}

} // namespace

void WrittenBackups::note(const QString& path, QDate day)
{
    QMutexLocker lock(&recordMutex);
    Record record{path, day};
    // On failure the stored list stays as it is, with any older record of this path.
    if (!facts(path, &record.size, &record.modified))
        return;
    QList<Record> records = load();
    // Records of archives that are gone are of no use any more.
    records.removeIf([&path](const Record& other) {
        return other.path == path || !QFileInfo(other.path).isFile();
    });
    records.append(record);
    store(records);
}

bool WrittenBackups::isOurs(const QString& path)
{
    QMutexLocker lock(&recordMutex);
    const QList<Record> records = load();
    return std::any_of(records.begin(), records.end(), [&path](const Record& record) {
        // The path is compared first, so only a matching record costs a look at the disk.
        return record.path == path && unchanged(record);
    });
}

QStringList WrittenBackups::ofDay(QDate day)
{
    QMutexLocker lock(&recordMutex);
    QStringList paths;
    for (const Record& record : load())
        if (record.day == day)
            paths.append(record.path);
    return paths;
}

void WrittenBackups::forget(const QString& path)
{
    QMutexLocker lock(&recordMutex);
    QList<Record> records = load();
    // The setting is written only if a record went; the archive itself is not touched.
    if (records.removeIf([&path](const Record& record) { return record.path == path; }) > 0)
        store(records);
}
