/*
 * Turns a backup record into JSON and back; decoding is strict, so a missing or mistyped field
 * gives none rather than a half-filled record.
 */
#include "QNBackupInfo.h"

#include "util/DateForm.h"

#include <cmath>

QNBackupInfo::QNBackupInfo(QDateTime ts, qint64 items) : ts(std::move(ts)), items(items) {}

QJsonObject QNBackupInfo::encode() const
{
    return {{QStringLiteral("ts"), DateForm::format(ts)}, {QStringLiteral("items"), double(items)}};
}

std::optional<QNBackupInfo> QNBackupInfo::decode(const QJsonObject& object)
{
    const QJsonValue ts = object.value(QLatin1String("ts"));
    const QJsonValue items = object.value(QLatin1String("items"));
    if (!ts.isString() || !items.isDouble())
        return std::nullopt;
    const std::optional<QDateTime> date = DateForm::parse(ts.toString());
    const double count = items.toDouble();
    // A count such as 12.5 is refused, and so is one beyond 2^53, where a double no longer holds
    // every whole number.
    if (!date || count != std::floor(count) || std::abs(count) > 9007199254740992.0)
        return std::nullopt;
    return QNBackupInfo(*date, qint64(count));
}
