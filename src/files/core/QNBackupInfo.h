#pragma once

#include <QDateTime>
#include <QJsonObject>

#include <optional>

// One day's cloud-drive backup in the backup history: when it was made and how many inventory
// items it held (0 for a record made from a file name).
class QNBackupInfo {
public:
    QNBackupInfo(QDateTime ts, qint64 items);

    // {"ts": the date in the data file's form, "items": the count}.
    QJsonObject encode() const;
    // None unless both fields are there and read.
    static std::optional<QNBackupInfo> decode(const QJsonObject& object);

    QDateTime ts;
    qint64 items = 0;
};
