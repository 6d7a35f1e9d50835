/*
 * Reads and writes settings in an INI file through a QSettings object made for each access, so the
 * path is looked up afresh every time. The typed readers go through value() and leave the
 * conversion to QVariant, which turns a missing key into false, 0 or an empty list.
 */
#include "UserDefaults.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

QSettings settings()
{
    // QSettings cannot be copied; the returned temporary is built directly in the caller's place.
    return QSettings(UserDefaults::filePath(), QSettings::IniFormat);
}

} // namespace

QString UserDefaults::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/settings.conf");
}

bool UserDefaults::contains(const QString& key)
{
    return settings().contains(key);
}

QVariant UserDefaults::value(const QString& key, const QVariant& fallback)
{
    return settings().value(key, fallback);
}

bool UserDefaults::boolForKey(const QString& key)
{
    return value(key).toBool();
}

bool UserDefaults::boolForKeyOrWrite(const QString& key, bool initial)
{
    // A stored false counts as present, so it is returned and not overwritten by the initial
    // value.
    if (contains(key))
        return boolForKey(key);
    setValue(key, initial);
    return initial;
}

qint64 UserDefaults::integerForKey(const QString& key)
{
    return value(key).toLongLong();
}

QString UserDefaults::stringForKey(const QString& key)
{
    const QVariant v = value(key);
    return v.isValid() ? v.toString() : QString();
}

QStringList UserDefaults::stringListForKey(const QString& key)
{
    // The settings file keeps a one-element list as a plain text; toStringList() reads it back.
    return value(key).toStringList();
}

void UserDefaults::setValue(const QString& key, const QVariant& value)
{
    QSettings s = settings();
    s.setValue(key, value);
    s.sync();
}

void UserDefaults::removeObjectForKey(const QString& key)
{
    QSettings s = settings();
    s.remove(key);
    s.sync();
}
